/*
 * Turns game events into named calls with text arguments and sends them to the analytics service
 * on the Java side. Everything passes through report(), which logs a call that no service takes.
 * setLogin() decides whether there is an account, and setSex() and setLevel() depend on it, so
 * they must come after it; the other reports go out regardless.
 */
#include "Classes/Bridges/TalkingDataDelegate.h"

#include "Classes/Client/UserInfo.h"
#include "Classes/Engine/ConfigSystem/ConfigSystem.h"
#include "Platform/Base/Log.h"
#include "Platform/Java/JavaSide.h"

using namespace platform;
using std::to_string;

namespace {

// These numbers are sent to the service as text, so changing one changes what is reported.
enum AccountType { kAnonymous = 0, kRegistered = 1, kFacebook = 11 };
enum Gender { kUnknownGender = 0, kMale = 1, kFemale = 2 };

// Shared by the whole process and set anew by each setLogin(), so a refused login also turns it
// off again.
bool hasAccount = false;

bool report(const char* call, std::vector<std::string> arguments) {
    const bool isTaken = java::side().reportToAnalytics({call, std::move(arguments)});
    if (!isTaken) log("No analytics service takes %s", call);
    return isTaken;
}

// Any login kind other than Account and Facebook is reported as anonymous.
AccountType accountTypeOf(LoginKind loginKind) {
    if (loginKind == LoginKind::Account) return kRegistered;
    return loginKind == LoginKind::Facebook ? kFacebook : kAnonymous;
}

const char* wordFor(bool flag) {
    return flag ? "true" : "false";
}

}  // namespace

void TalkingDataDelegate::setLogin(const std::string& accountId, const std::string& name, int kind) {
    hasAccount = report("TDCCAccount::setAccount", {accountId});
    if (!hasAccount) return;
    report("TDCCAccount::setAccountName", {name});
    report("TDCCAccount::setAccountType", {to_string(accountTypeOf(LoginKind{kind}))});
}

void TalkingDataDelegate::setSex(int gender) {
    // Any other number is reported as unknown: 7 is sent as "0".
    if (gender != kMale && gender != kFemale) gender = kUnknownGender;
    if (hasAccount) report("TDCCAccount::setGender", {to_string(gender)});
}

void TalkingDataDelegate::setLevel(int level) {
    if (hasAccount) report("TDCCAccount::setLevel", {to_string(level)});
}

void TalkingDataDelegate::onPurchase(const std::string& item, int count, double price) {
    // to_string() writes a double with six decimals, so a price of 4.99 is sent as "4.990000".
    report("TDCCItem::onPurchase", {item, to_string(count), to_string(price)});
}

void TalkingDataDelegate::onUse(const std::string& item, int count) {
    report("TDCCItem::onUse", {item, to_string(count)});
}

void TalkingDataDelegate::onReward(double amount, const std::string& reason) {
    report("TDCCVirtualCurrency::onReward", {to_string(amount), reason});
}

void TalkingDataDelegate::onBegin(const std::string& mission) {
    report("TDCCMission::onBegin", {mission});
}

void TalkingDataDelegate::onCompleted(const std::string& mission) {
    report("TDCCMission::onCompleted", {mission});
}

void TalkingDataDelegate::onFailed(const std::string& mission, const std::string& cause) {
    report("TDCCMission::onFailed", {mission, cause});
}

void TalkingDataDelegate::onEvent(const std::string& eventId,
                                  const std::map<std::string, std::string>& values) {
    // Flattens the event into one list: the id, then each key followed by its value, in the map's
    // key order. {"FollowSign": "true"} becomes id, "FollowSign", "true".
    std::vector<std::string> arguments{eventId};
    for (const auto& [key, value] : values) arguments.insert(arguments.end(), {key, value});
    report("TDCCTalkingDataGA::onEvent", std::move(arguments));
}

void TalkingDataDelegate::onSetFollowTrack(bool allowed) {
    onEvent("Modify Follow sign", {{"FollowSign", wordFor(allowed)}});
}

void TalkingDataDelegate::onSetInviteTrack(bool allowed) {
    onEvent("Modify Invite sign", {{"InviteSign", wordFor(allowed)}});
}

void TalkingDataDelegate::onSetSeePhotoTrack(int audience) {
    // The default for each number that is neither of the two below.
    const char* word = "anyone";
    if (audience == kPhotosForNoOne) word = "no one";
    if (audience == kPhotosForFriends) word = "only friends";
    onEvent("Modify SeePhoto Sign", {{"SeePhotoSign", word}});
}
