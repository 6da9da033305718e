#include "Classes/Client/UserInfo.h"

#include "Platform/Base/Clock.h"

namespace {

constexpr int kHandsOfARegular = 50;
constexpr int kHandsOfAReturner = 15;
constexpr int kLoginsOfAReturner = 5;
constexpr std::int32_t kTrialMs = 22 * 60 * 60 * 1000;

}  // namespace

UserInfo* UserInfo::getInstance() {
    static auto& user = *new UserInfo;
    return &user;
}

bool UserInfo::IsShowGooglePlayHomePage() const {
    if (ratingAwarded_) return false;
    // Only the low 32 bits of the install time are stored, so the difference is taken modulo 2^32.
    const auto elapsedMs = static_cast<std::int32_t>(platform::clock::milliseconds() - installTime_);
    return handsPlayed_ >= kHandsOfARegular ||
           (handsPlayed_ >= kHandsOfAReturner && logins_ >= kLoginsOfAReturner) || elapsedMs >= kTrialMs;
}
