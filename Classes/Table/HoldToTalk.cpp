/*
 * Turns the touches on a talk button into a recording: a press puts the speech overlay on the
 * host, and the release takes it down and uses up one voice item if a voice was sent. The overlay
 * and the cooldown are found again by their node names.
 */
#include "Classes/Table/HoldToTalk.h"

#include "Classes/Client/Records/ChatRecords.h"
#include "Classes/Client/ShopEntrance.h"
#include "Classes/Client/UserInfo.h"
#include "Classes/Public/Speech/SpeechLayer.h"
#include "Classes/Public/Speech/SpeechPlayer.h"
#include "Classes/Public/Tools/TimerNode.h"
#include "Classes/Table/TableServices.h"
#include "Classes/Table/TableView.h"
#include "Platform/Base/Log.h"

using namespace platform;
using namespace table;

namespace {

constexpr const char* kOverlayName = "SpeechNode";
constexpr const char* kCooldownName = "TimerNode";
constexpr int kCooldownMs = 500;

}  // namespace

bool HoldToTalk::follow(Node& button, TouchPhase phase) const {
    // While the cooldown node hangs on the button, its touches are ignored, which stops quick taps
    // from opening one recording after another.
    if (phase == TouchPhase::Moved || button.childByName(kCooldownName)) return false;
    if (phase == TouchPhase::Began) {
        if (userIsSeated()) StartSpeech();
        return false;
    }
    // Also for a user who has lost the seat while holding the button.
    const bool sends = StopSpeech();
    if (phase == TouchPhase::Ended && !userIsSeated()) showToast(textOf("STR_ITEM_VOICE_STAND"));
    // The pause follows a release whether or not a voice was sent.
    button.addChild(TimerNode::createTimer(TimerNode::kMillisecondsDown, kCooldownMs), 0, kCooldownName);
    return sends;
}

void HoldToTalk::StartSpeech() const {
    const int items = UserInfo::getInstance()->getVoiceItemNumber();
    if (listener_ == kWholeTable)
        log("GameScene::StartSpeech UserSelfInfo_obj->getVoiceItemNumber() = %d", items);
    // While a voice plays, the overlay refuses with a toast of its own.
    if (items < 1 && !SpeechPlayer::getInstance()->IsPlaying())
        return askUser("STR_ITEM_VOICE_NULL", [] { openShopFrom(InShopPlace::VoiceItem); });
    // Keeps a second press from laying another overlay over the first.
    if (host_.childByName(kOverlayName)) return;
    if (const auto overlay = SpeechLayer::create(listener_)) {
        overlay->setName(kOverlayName);
        host_.addChild(overlay, kSpeechSlot.z, kSpeechSlot.tag);
    }
}

bool HoldToTalk::StopSpeech() const {
    auto* overlay = host_.childByName<SpeechLayer>(kOverlayName);
    // Without an overlay, as when the press was refused, there is nothing to send and no item is
    // used.
    if (!overlay || !overlay->HideSpeechLayer()) return false;
    UserInfo* user = UserInfo::getInstance();
    // The count stops at zero: 3 becomes 2, and 0 stays 0.
    user->setVoiceItemNumber(std::max(user->getVoiceItemNumber(), 1) - 1);
    return true;
}
