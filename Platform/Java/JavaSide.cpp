/*
 * Passes requests to a replaceable JavaSide, and event codes back to one handler, at once or
 * through the main thread's tasks.
 */
#include "Platform/Java/JavaSide.h"

#include "Platform/Base/MainThread.h"

namespace platform::java {
namespace {

void (*eventHandler)(int code) = nullptr;

// Holds a plain JavaSide from the first use, so side() works before any install().
std::unique_ptr<JavaSide>& installed() {
    static auto& side = *new std::unique_ptr<JavaSide>(std::make_unique<JavaSide>());
    return side;
}

}  // namespace

JavaSide& side() {
    return *installed();
}

void install(std::unique_ptr<JavaSide> side) {
    installed() = std::move(side);
}

void setEventHandler(void (*handler)(int code)) {
    eventHandler = handler;
}

void raiseEvent(int code) {
    if (eventHandler) eventHandler(code);
}

void postEvent(int code) {
    // The handler is looked up when the task runs, not when it is posted.
    postToMainThread([code] { raiseEvent(code); });
}

Language deviceLanguage() {
    const std::string code = side().text(Text::DeviceLanguage);
    // An empty code counts as English; "zh-TW" gives Chinese and "fr" Other.
    if (code.empty() || code.starts_with("en")) return Language::English;
    return code.starts_with("zh") ? Language::Chinese : Language::Other;
}

bool openWebAddress(const std::string& url) {
    return (url.starts_with("http://") || url.starts_with("https://")) && side().openUrl(url);
}

}  // namespace platform::java
