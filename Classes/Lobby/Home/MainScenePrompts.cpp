// What the lobby offers unasked. The login award comes first and the free chips after it; the rating prompt
// opens only when neither is waiting.

#include "Classes/Bridges/PlatformUtils.h"
#include "Classes/Client/LandProtocol.h"
#include "Classes/Client/PreferenceKeys.h"
#include "Classes/Client/UserInfo.h"
#include "Classes/Engine/SoundSystem/SoundSystem.h"
#include "Classes/Engine/TextSystem/Texts.h"
#include "Classes/Engine/TextSystem/XmlText.h"
#include "Classes/Engine/Tips.h"
#include "Classes/Engine/Tools/localTools.h"
#include "Classes/Lobby/Home/AlmsLayer.h"
#include "Classes/Lobby/Home/MainScene.h"
#include "Classes/Public/Screen/Busy.h"
#include "Classes/Shop/Rewards/LoginAwardLayer.h"
#include "Classes/TableComponents/Chat/QuickChat.h"
#include "Platform/Base/Log.h"
#include "Platform/Storage/Preferences.h"

using namespace platform;

namespace {

constexpr int kAlmsMaskZ = 4;
constexpr int kNoLoginDay = -1;

// Null when today's award has been taken.
const LoginAward* waitingLoginAward() {
    const LoginAward* award = LandProtocol::getInstance()->getLoginAward();
    return award && award->isCanRecive ? award : nullptr;
}

void endRatingPrompt() {
    UserInfo::getInstance()->setGooglePlayCommentAward(true);
    preferences::setBool(kRatingAwardKey, true);
}

void rateApp() {
    OpenGooglePlayMarket();
    LandProtocol::getInstance()->sendGetGooglePlayCommentAward();
    endRatingPrompt();
}

}  // namespace

void MainScene::showGooglePlayComment() {
    const UserInfo* user = UserInfo::getInstance();
    if (!user->IsShowGooglePlayHomePage() || waitingLoginAward() || user->getIsObtainAlms()) return;
    tips().CallTips(TipsBoxType::YesNo, "", "STR_EVALUATION_TEXT", rateApp, endRatingPrompt);
}

void MainScene::showLoginAward() {
    const LoginAward* award = waitingLoginAward();
    if (award && award->loginDay != kNoLoginDay) LoginAwardLayer::callShowLayer();
}

bool MainScene::isReceveLoginAward() const {
    return waitingLoginAward() || childByName<LoginAwardLayer>("LoginAwardLayer");
}

void MainScene::offerAlmsWhenDue() {
    UserInfo* user = UserInfo::getInstance();
    if (!user->getIsObtainAlms() || isReceveLoginAward()) return;
    showAlms();
    user->setIsObtainAlms(false);
}

void MainScene::showAlms() {
    const UserInfo* user = UserInfo::getInstance();
    const std::string offer =
        formatText("STR_ALMS_TEXT", user->getAlmsTime(), localTools::itoStr(user->getAlmsNumber()));
    const auto popup = AlmsLayer::create(offer, user->getAlmsNumber());
    if (!popup) return;
    addChild(popup, 0, "showAlms");
    playSound("Sound/sfx_ui_levelup.ogg");
}

// The mask marks the request as this lobby's own, even when a spinner shows already.
void MainScene::receiveAlms() {
    addBusyMask(this, kAlmsMaskZ);
    showBusy(this);
    LandProtocol::getInstance()->sendObtainAlms();
}

void MainScene::receiveAlmsSuc() {
    const bool wasAskedFor = childByName(kBusyMaskName) != nullptr;
    hideBusy(this);
    if (wasAskedFor) showPurse();
}

// A phrase that the player has edited or cleared is never replaced.
void MainScene::loadDefaultQuickText() {
    XmlText* store = XmlText::getInstance();
    store->loadXmlFileFromWriteDir(quick_chat::kStore);
    for (int slot = 0; slot < quick_chat::kSlotCount; ++slot) quick_chat::phraseOrDefault(slot);
    store->saveFileFromWriteDir();
}
