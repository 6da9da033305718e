/*
 * Launches the client against a practice server in the same process and offers the waiting and
 * tapping steps the tests are written in. The constructor installs the server's poller, the wait
 * for background work and the service host before it launches the client, which needs them from
 * its start. After that, time passes through sleep and until, and settle is the usual pause
 * between a step and a check.
 */
#include "Tests/Play/Play.h"

#include <cstdio>
#include <cstdlib>

#include "Classes/Engine/Settings.h"
#include "Classes/Network/Connection/pkg_decode.h"
#include "Platform/Base/Clock.h"
#include "Platform/Base/MainThread.h"
#include "Platform/Widgets/Bars.h"
#include "Tests/Support/WebServer.h"

using namespace platform;

namespace {

// The poller is not removed with its Play, so it goes through this pointer, which the destructor
// clears. One Play at a time: a second would take the pointer over.
practice::PracticeServer* polledServer = nullptr;

Size frameSize() {
    Size size{1136, 640};
    // What cannot be read keeps its default: "1600" alone gives 1600 x 640.
    if (const char* text = std::getenv("POKER_SIZE")) std::sscanf(text, "%fx%f", &size.width, &size.height);
    return size;
}

}  // namespace

Play::Play(std::uint32_t seed, std::optional<Size> frame) : server(host_, seed, clock::milliseconds) {
    polledServer = &server;
    addPoller([] {
        if (polledServer) polledServer->poll();
    });
    waitForBackgroundWith([] { test::waitForBackgroundWork(); });
    setServiceHost(host_);
    launch(frame.value_or(frameSize()));
}

Play::~Play() {
    polledServer = nullptr;
}

void Play::loginAsGuest(DailyAward award) {
    server.user().loginAwardWaits = award == DailyAward::Waiting;
    waitScreen(SceneId::Login);
    tap("login_bt_gl");
    settle();
    if (find("Bt_confirm")) tap("Bt_confirm");
    waitScreen(SceneId::Lobby);
    settle();
}

void Play::expectRequest(const std::string& request, const std::function<void()>& step) {
    // Counted before the step, so that earlier requests of the same name do not end the wait.
    const std::size_t before = server.received(request).size();
    step();
    until([&] { return server.received(request).size() > before; }, "the request " + request);
}

void Play::settle() {
    constexpr double kAnimations = 0.6;
    sleep(kAnimations);
    until([&] { return server.allSent(); }, "the server to send everything");
    // The last replies may have started animations of their own.
    sleep(kAnimations);
}

void Play::loseNext(const std::string& name) {
    server.filterOutgoing([name, lost = false](practice::Received& package) mutable {
        // Packages of another name, or without an object as body, pass untouched and do not use up
        // the one loss.
        if (lost || package.name != name || !package.body.isObject()) return true;
        package.body["padding"] = std::string(pkg_decode::kLongestPart + (1 << 20), 'p');
        lost = true;
        return true;
    });
}

void Play::answerBox(const std::string& text, const std::string& button) {
    constexpr double kOpening = 0.3;
    wait(button);
    sleep(kOpening);
    // Checked before the tap, so that a wrong box is reported instead of being closed.
    if (!shows(text)) throw std::runtime_error("the box does not say: " + text);
    tap(button);
    settle();
}

void Play::slideTo(const std::string& path, float percent) {
    const auto& slider = dynamic_cast<const Slider&>(node(path));
    const Vec2 knob = slider.knobPosition();
    const Vec2 start = slider.localToWorld(knob);
    // On a slider 200 points long, 25 percent is x = 50. The knob's own y is kept, so the drag
    // runs along the slider.
    dragFrom(start, slider.localToWorld({slider.size().width * percent / 100, knob.y}) - start);
}

void Play::snap(const std::string& name) {
    if (const char* folder = std::getenv("POKER_SHOTS")) shot(std::string(folder) + "/" + name + ".png");
}
