/*
 * Builds the settings screen anew at each entry, fills its rows from the config and writes changes
 * straight back to it. Changes to the follow, invitation and photo settings are also sent to the
 * server at once, and again on leaving if they differ from the snapshot taken on entry.
 * setReturnScene has to be called before entry, since onEnter uses its result to choose between
 * wiring and dropping the player rows. Clearing the caches runs in the background, with a mask
 * over the screen until it ends.
 */
#include "Classes/Shop/Settings/SettingsScene.h"

#include <memory>

#include "Classes/Bridges/PlatformUtils.h"
#include "Classes/Bridges/TalkingDataDelegate.h"
#include "Classes/Client/ClientProtocol.h"
#include "Classes/Engine/ConfigSystem/ConfigSystem.h"
#include "Classes/Engine/SceneSystem/SceneSystem.h"
#include "Classes/Engine/Settings.h"
#include "Classes/Engine/TextSystem/Texts.h"
#include "Classes/Engine/Tools/CacheFolders.h"
#include "Classes/Public/Screen/Busy.h"
#include "Classes/Public/Screen/Buttons.h"
#include "Classes/Public/Screen/Layouts.h"
#include "Classes/Public/Tips/TipsBox.h"
#include "Classes/Shop/Settings/SettingRows.h"
#include "Platform/Actions/Actions.h"
#include "Platform/Base/MainThread.h"
#include "Platform/Java/JavaSide.h"
#include "Platform/Widgets/Button.h"
#include "Platform/Widgets/ListView.h"
#include "Platform/Widgets/Text.h"

using namespace platform;

namespace {

constexpr const char* kVoiceRow = "Panel_1";
constexpr const char* kSoundRow = "Panel_2";
constexpr const char* kAutoSitRow = "Panel_3";
constexpr const char* kVibrationRow = "Panel_4";
constexpr const char* kFollowRow = "Panel_5";
constexpr const char* kInvitationRow = "Panel_6";
constexpr const char* kPhotoRow = "Panel_7";
constexpr const char* kRateRow = "Panel_8";
constexpr const char* kCacheRow = "Panel_9";
constexpr const char* kAboutRow = "Panel_10";
constexpr const char* kContactRow = "Panel_11";
constexpr const char* kFanPageRow = "Panel_12";
constexpr const char* kQuestionRow = "Panel_13";

constexpr float kSpinnerFadeTime = 0.3f;

void sendPrivacy() {
    ClientProtocol::getInstance()->HandleMsg(NET_REQ_PLAYER_SET);
}

}  // namespace

SettingsScene::Privacy SettingsScene::Privacy::current() {
    return {config().getallow_FTF(), config().getrecieve_IM(), config().getWho_CSMP()};
}

Ref<Scene> SettingsScene::createScene() {
    return makeScreen<SettingsScene>();
}

void SettingsScene::onEnter() {
    // Taken before a row can change a value, as reportPrivacyChanges compares against it on exit.
    privacyAtEntry_ = Privacy::current();
    root_ = loadScreenLayout("UI/Settings/Setting_Scene.csb");
    if (!root_) return;
    addChild(root_, 0, "Settings");

    if (returnsToLobby_) {
        wirePlayerRows();
    } else {
        dropPlayerRows();
    }
    wireLocalRows();
    wireButtonRows();
    auto* back = root_->find<Button>("Return");
    useRoundPressEffect(back, "Public/Public_BackR.png");
    back->onTap([this] { goBack(); });
    showAbout(false);
}

void SettingsScene::onExit() {
    if (returnsToLobby_) reportPrivacyChanges();
    removeAllChildren();
    // A null root_ tells getEmileText, removeAllCache and onCacheCleared that the screen is not
    // shown.
    root_ = nullptr;
    config().UpdateToFile();
    // Skipped while clearAll may still be running in the background.
    if (!isClearing_) caches::createAll();
}

// ---- Rows

void SettingsScene::dropPlayerRows() {
    auto* list = root_->find<ListView>("ListSetting");
    for (const char* row : {kAutoSitRow, kFollowRow, kInvitationRow, kPhotoRow}) {
        // The index is looked up anew for each row, because a removal shifts the rows behind it.
        list->removeItem(list->indexOf(list->find(row)));
    }
    list->setTouchEnabled(false);
    list->setBounceDivisor(0);
    list->refresh();
}

void SettingsScene::wireLocalRows() {
    wireVolumeRow(root_->find(kVoiceRow), config().getVoice(),
                  [](int percent) { config().setVoice(percent); });
    wireVolumeRow(root_->find(kSoundRow), config().getSound(),
                  [](int percent) { config().setSound(percent); });
    wireYesNoRow(root_->find(kVibrationRow), config().getVibration(), [](bool vibrates) {
        config().setVibration(vibrates);
        if (vibrates) PlayVibrate();
    });
}

void SettingsScene::wirePlayerRows() {
    // Auto-sit goes into the config alone, while the other three are also sent. sendPrivacy takes
    // no values, so the config is set before it is called.
    wireYesNoRow(root_->find(kAutoSitRow), config().getsitDown_auto(),
                 [](bool sits) { config().setsitDown_auto(sits); });
    wireYesNoRow(root_->find(kFollowRow), config().getallow_FTF(), [](bool allowed) {
        config().setallow_FTF(allowed);
        sendPrivacy();
    });
    wireYesNoRow(root_->find(kInvitationRow), config().getrecieve_IM(), [](bool allowed) {
        config().setrecieve_IM(allowed);
        sendPrivacy();
    });
    wireAudienceRow(root_->find(kPhotoRow), config().getWho_CSMP(), [](int audience) {
        config().setWho_CSMP(audience);
        sendPrivacy();
    });
}

void SettingsScene::wireButtonRows() {
    const auto buttonOf = [this](const char* row) { return root_->find(row)->find<Button>("Button"); };
    buttonOf(kRateRow)->onTap(OpenGooglePlayMarket);
    buttonOf(kCacheRow)->onTap([this] { askToClearCache(); });
    buttonOf(kAboutRow)->onTap([this] { showAbout(true); });
    buttonOf(kFanPageRow)->onTap([] { java::openWebAddress(settings().fanPageUrl); });
    buttonOf(kQuestionRow)->onTap([] { screens().ChangeSceneById(SceneId::Support); });
    if (Text* address = getEmileText()) address->setText(config().getMailAddr());
}

Text* SettingsScene::getEmileText() const {
    return root_ ? root_->find(kContactRow)->find<Text>("Text") : nullptr;
}

// The about page and the list share one layout, and exactly one of them is visible after this
// call. goBack reads the page's visibility to tell which one the user sees.
void SettingsScene::showAbout(bool shown) {
    root_->find("About")->setVisible(shown);
    root_->find("ListSetting")->setVisible(!shown);
    root_->find<Text>("Title")->setText(textOf(shown ? "STR_OPTIONS_ABOUT" : "STR_OPTIONS_TITLE"));
}

// From the about page this returns to the list; from the list it leaves the screen.
void SettingsScene::goBack() {
    if (root_->find("About")->isVisible()) return showAbout(false);
    screens().ChangeSceneById(returnsToLobby_ ? SceneId::Lobby : SceneId::Login);
}

// Compares the values on leaving with those on entry, so a setting switched off and on again
// counts as unchanged. If only the photo audience differs, the settings are sent once and a single
// track call follows.
void SettingsScene::reportPrivacyChanges() const {
    const Privacy now = Privacy::current();
    const Privacy& before = privacyAtEntry_;
    if (now == before) return;
    sendPrivacy();
    if (now.mayFollow != before.mayFollow) TalkingDataDelegate::onSetFollowTrack(now.mayFollow);
    if (now.takesInvitations != before.takesInvitations)
        TalkingDataDelegate::onSetInviteTrack(now.takesInvitations);
    if (now.photoAudience != before.photoAudience) TalkingDataDelegate::onSetSeePhotoTrack(now.photoAudience);
}

// ---- Clearing the caches

void SettingsScene::askToClearCache() {
    if (isClearing_) return;
    // The box may be answered after the screen is gone, so its handler holds a weak pointer.
    TipsBox::CallTips(TipsBoxType::YesNo, "", "STR_OPTIONS_CACHE_CONFIRM",
                      [weak = Weak<SettingsScene>(this)] {
                          if (SettingsScene* screen = weak.get()) screen->removeAllCache();
                      });
}

void SettingsScene::removeAllCache() {
    // Checked again, since a second box may have been opened before the first was answered.
    if (isClearing_) return;
    isClearing_ = true;
    // The screen may have been left while the box was open, and then there is no mask to show.
    if (root_) MaskLayer();
    // Shared by the two functions below, so the result lives until the second, which runs after
    // the background work, has read it.
    const auto succeeded = std::make_shared<bool>();
    // Screens last as long as the process.
    runInBackground([succeeded] { *succeeded = caches::clearAll(); },
                    [this, succeeded] { onCacheCleared(*succeeded); });
}

void SettingsScene::onCacheCleared(bool succeeded) {
    // Cleared even if the screen has been left, so that a later visit can start a new clearing;
    // the message is shown only if there is a screen.
    isClearing_ = false;
    if (!root_) return;
    UnMaskLayer();
    TipsBox::CallTips(TipsBoxType::Ok, "",
                      succeeded ? "STR_OPTIONS_CACHE_CLEARED" : "STR_OPTIONS_CACHE_FAILED");
}

void SettingsScene::removeAllCacheTipsUI() {
    TipsBox::CallTips(TipsBoxType::Ok, "network error", "");
}

void SettingsScene::MaskLayer() {
    Node* mask = root_->childByName("Panel");
    mask->setVisible(true);
    // A spinner that is still fading out is brought back rather than left to remove itself.
    if (Node* spinner = mask->childByName(kSpinnerName)) {
        spinner->stopAllActions();
        spinner->runAction(act::fadeIn(kSpinnerFadeTime));
    } else {
        showBusy(mask, {.position = {}, .maskZ = {}, .fadeTime = kSpinnerFadeTime});
    }
}

// The spinner may still be fading on the mask when the next clearing starts, which is the case
// that MaskLayer handles.
void SettingsScene::UnMaskLayer() {
    Node* mask = root_->childByName("Panel");
    fadeOutBusy(mask, kSpinnerFadeTime);
    mask->setVisible(false);
}
