// The desktop program: the client in a window.

#include <cstdio>
#include <cstdlib>

#include "Classes/AppDelegate.h"
#include "Desktop/EventLoop.h"
#include "Desktop/Host/DesktopJavaSide.h"
#include "Desktop/Options/Options.h"
#include "Platform/Audio/Audio.h"
#include "Platform/Base/MainThread.h"
#include "Platform/Net/Http.h"
#include "Platform/Scene/Stage.h"
#include "Platform/Storage/Credentials.h"

using namespace platform;

namespace {

int fail(const std::string& why) {
    std::fprintf(stderr, "poker: %s\n", why.c_str());
    return EXIT_FAILURE;
}

}  // namespace

int main(int argc, char** argv) {
    // Comes first because it chooses the data folder, and because it can end the process before a
    // window opens.
    applyCommandLine("poker", "Texas Hold'em in a window. ./run starts it with the practice server.", argc,
                     argv);
    // Installed before the application is created, so that the launch already finds the desktop's
    // versions.
    java::install<DesktopJavaSide>();
    audio::useSoundCard();
    credentials::useSystemKeyring();

    std::string problem;
    const auto surface =
        Surface::openWindow(AppDelegate::kDesignSize, AppDelegate::kSurfaceAttributes, problem);
    if (!surface) return fail(problem);
    Stage::get().setFrameSize(AppDelegate::kDesignSize);

    // Declared after the surface and therefore destroyed before it, while the window still exists.
    AppDelegate application;
    if (!application.onLaunch()) return fail("the launch failed");
    surface->setTitle(Stage::get().title());
    runEventLoop(application, *surface);
    // Reached only when the event loop returns; the failures above leave main() without these two
    // steps.
    http::cancelAll();
    finishBackgroundWork();  // no decode is waited for, only the writes under way
    return EXIT_SUCCESS;
}
