/*
 * Builds the one Settings object on first use and derives the service addresses in it from a
 * single host name.
 */
#include "Classes/Engine/Settings.h"

namespace {

constexpr char kDefaultHost[] = "127.0.0.1";

void useHost(Settings& target, const std::string& host) {
    const std::string webOrigin = "http://" + host + ":8080";
    target.noticeHost = host;
    target.gameHost = host;
    target.trackingUrl = webOrigin + "//TessivaTracking/tracking/add.do";  // the service wants both slashes
    target.geocodingOrigin = webOrigin;
}

}  // namespace

Settings& settings() {
    // Allocated once and never deleted, so the reference stays valid even while other statics are
    // destroyed at exit.
    static auto& instance = []() -> Settings& {
        auto& defaults = *new Settings;
        useHost(defaults, kDefaultHost);
        defaults.signingText = POKER_SIGNING_TEXT;
        defaults.saveKeyA = POKER_SAVE_KEY_A;
        defaults.saveKeyB = POKER_SAVE_KEY_B;
        return defaults;
    }();
    return instance;
}

void setServiceHost(const std::string& host) {
    useHost(settings(), host);
}

std::string noticeUrl(int language) {
    // Built on each call, so a host set later by setServiceHost counts at once.
    return "http://" + settings().noticeHost +
           ":8080/tessiva/notice/qryNotice.do?language=" + std::to_string(language);
}
