/*
 * Finds the first fault in an account form's entries and puts up an OK box for a text key. The
 * faults come back as keys too, so a caller can hand one straight to the box.
 */
#include "Classes/Public/Screen/AccountChecks.h"

#include "Classes/Engine/Tools/localTools.h"
#include "Classes/Public/Tips/TipsBox.h"
#include "Platform/Scene/Stage.h"

std::optional<std::string> registrationFault(const std::string& address, const std::string& password,
                                             const std::string& confirmation) {
    constexpr std::size_t kShortestPassword = 6;
    constexpr std::size_t kLongestPassword = 16;
    if (address.empty() || password.empty() || confirmation.empty()) return "STR_LOGIN_INFO_NULL";
    if (!localTools::isMailAddress(address)) return "STR_LOGIN_EMAIL_ERROR";
    // The two bounds test different fields, but the equality test below makes them hold for both:
    // 17 characters against a confirmation of 16 pass here and come back as DIFFERENT.
    if (password.size() < kShortestPassword || confirmation.size() > kLongestPassword)
        return "STR_LOGIN_PASSWORD_SHORT";
    if (password != confirmation) return "STR_LOGIN_PASSWORD_DIFFERENT";
    if (!localTools::isPasswordFomatRight(password)) return "STR_LOGIN_PASSWORD_CHARACTER";
    return {};
}

void showFormBox(platform::Node* screen, const std::string& textKey, std::function<void()> onOk) {
    const auto box = TipsBox::create(TipsBoxType::Ok, "", textKey, std::move(onOk), {});
    box->setFadeToOpacity(0);
    box->setActionStartPostion(platform::visibleSize().center());
    screen->addChild(box);
}
