/*
 * Takes a press on a mail button from the touch to the server's reply. buttonLisenter() finds the
 * action by the button's name, begin() changes the screen at once as if the server had agreed, and
 * the request goes out. What stood before is kept in pending_, which holds one action at a time: a
 * refusal puts it back through undoPendingAction(), a success hands it to complete(). The
 * remaining methods fill the page of one system message.
 */
#include <algorithm>

#include "Classes/Client/LandProtocol.h"
#include "Classes/Client/ShopEntrance.h"
#include "Classes/Engine/SceneSystem/SceneSystem.h"
#include "Classes/Engine/Tips.h"
#include "Classes/Engine/Tracking/TrackSystem.h"
#include "Classes/Public/Screen/Layouts.h"
#include "Classes/Public/Screen/Lists.h"
#include "Classes/Shop/Rewards/AwardItems.h"
#include "Classes/Social/Mail/MessageScene.h"
#include "Platform/Base/Log.h"
#include "Platform/Widgets/Button.h"

using namespace platform;

namespace {

using Mail = MessageData::MessageListItem;
using State = MessageData::State;

constexpr Color kContentColor{255, 211, 211};
constexpr const char* kAwardButton = "msg_bt_receive";

// Ties a button's node name to its action and its request. `func` must be the value the reply
// comes back with, since onActionAnswered() compares the two.
struct MailButton {
    std::string_view name;
    MailboxFunc func;
    void (LandProtocol::*send)(MailboxType, int messageId);
};
constexpr MailButton kMailButtons[] = {
    {"msg_bt_fri", MailboxFunc::AcceptFriend, &LandProtocol::sendAcceptFriend},
    {"msg_bt_delete", MailboxFunc::Delete, &LandProtocol::sendDeleteMessage},
    {"msg_bt_GiveChip", MailboxFunc::TakeAward, &LandProtocol::sendReceiveAward},
    {"msg_bt_xiangxi", MailboxFunc::Read, &LandProtocol::sendReadSystemMsg},
    {kAwardButton, MailboxFunc::TakeAward, &LandProtocol::sendReceiveAward},
};

void trackAnswer(const Mail& request, tracking::RequestAnswer answer) {
    track(Behavior::MessageFriend,
          {{BehaviorParam::PlayerId, request.playerID}, {BehaviorParam::RequestAnswer, answer}});
}

void trackGift(const Mail& gift) {
    track(Behavior::MessageGift, {{BehaviorParam::GiftSource, tracking::GiftSource::Player},
                                  {BehaviorParam::GiftSender, gift.playerID},
                                  {BehaviorParam::ItemId, kChipsItem},
                                  {BehaviorParam::Amount, gift.chip}});
}

// The record carries each entry's id and count as the message wrote them. An entry without a count is
// skipped.
void trackAward(const Mail& message) {
    // With items "12:500;7" one record is sent, for item 12 with amount 500; the entry "7" has a
    // single part and is passed over.
    for (const std::string& entry : TrackSystem::splitStr(message.items, ';')) {
        const std::vector<std::string> parts = TrackSystem::splitStr(entry, ':');
        if (parts.size() < 2) continue;
        track(Behavior::MessageGift, {{BehaviorParam::GiftSource, tracking::GiftSource::System},
                                      {BehaviorParam::ItemId, parts[0]},
                                      {BehaviorParam::Amount, parts[1]}});
    }
}

}  // namespace

void MessageScene::buttonLisenter(Widget* sender, TouchPhase phase) {
    // Acting on the release alone keeps one press from sending several requests.
    if (phase != TouchPhase::Ended) return;
    const std::string& name = sender->name();
    log("%s", name.c_str());
    if (name == "msg_bt_backMain") {
        screens().ChangeSceneById(SceneId::Lobby);
        return;
    }
    // Tested before waiting_, so the way back to the list stays open while a reply is awaited.
    if (name == "msg_bt_back") return showCurrentList();

    // The message is carried by the row, or by the page's panel.
    const auto* button = std::ranges::find(kMailButtons, name, &MailButton::name);
    const MailRef* message = sender->parent()->userData<MailRef>();
    if (button == std::end(kMailButtons) || !message || waiting_) return;
    // pending_ has to be set before the request goes out, because a reply that finds nothing
    // pending is dropped.
    begin(button->func, *message);
    (LandProtocol::getInstance()->*button->send)(currentTab_, (*message)->id);
}

// ---- From the press to the reply

void MessageScene::begin(MailboxFunc func, const MailRef& message) {
    // An action still unanswered is rolled back first. Otherwise a second press on the same
    // message would save Read as its state before, and the original Unread would be lost.
    undoPendingAction();
    // The state and the tab's mark are saved here, before the next two lines change them.
    pending_ = {func, currentTab_, message, message->state, tabMarker(currentTab_).isVisible()};
    if (message->state == State::Unread) message->state = State::Read;
    // The mark goes out with the last unread message, so this test must follow the change of state
    // above.
    if (!list(currentTab_).hasUnread()) tabMarker(currentTab_).setVisible(false);
    addLoadingRound();
    if (func == MailboxFunc::Read) {
        systemList_->setVisible(false);
        track(Behavior::MessageDetail);
    }
}

void MessageScene::undoPendingAction() {
    // pending_ is emptied before anything is restored, so the same action cannot be undone twice.
    const auto action = std::exchange(pending_, {});
    if (!action) return;
    action->message->state = action->stateBefore;
    tabMarker(action->tab).setVisible(action->wasMarked);
    // begin() hid the list for a Read, so the list has to be brought back.
    if (action->func == MailboxFunc::Read) showCurrentList();
}

void MessageScene::onActionAnswered(const MailboxReply& reply) {
    // A reply counts only if it fits the pending action in kind and in message id. One that
    // carries kUnnamed is taken to be for whichever message is pending.
    if (!pending_ || reply.func != pending_->func) return;
    if (reply.messageId != MailboxReply::kUnnamed && reply.messageId != pending_->message->id) return;
    if (!reply.success) return undoPendingAction();
    // The action taken out of pending_ lives until complete() returns, so the reference passed to
    // it stays valid.
    complete(*std::exchange(pending_, {}));
}

void MessageScene::complete(const PendingAction& action) {
    const MailRef& message = action.message;
    // Comes before the switch, since a deletion takes the row away.
    list(action.tab).updateRow(message);
    switch (action.func) {
        case MailboxFunc::AcceptFriend: return trackAnswer(*message, tracking::RequestAnswer::Agree);
        case MailboxFunc::Delete:
            updateDeletItem(message);
            return trackAnswer(*message, tracking::RequestAnswer::Delete);
        case MailboxFunc::TakeAward:
            return action.tab == MailboxType::Friends ? trackGift(*message) : onAwardTaken(message);
        case MailboxFunc::Read:
            // If the tab has changed since the press, the page is not opened over the other tab.
            if (currentTab_ == action.tab) updateContent(message);
            return;
        default: return;
    }
}

void MessageScene::updateDeletItem(const MailRef& message) const {
    // The record can be absent, hence the test; the row is removed either way.
    if (MessageData* box = LandProtocol::getInstance()->getMessage()) box->removeItem(message.get());
    friendList_->removeRow(message);
}

// The server's code doubles as the key of the text shown. One code gets a box with a choice that
// can lead to the shop, the others a plain notice.
void MessageScene::showRefusal(const std::string& code) const {
    if (code == "STR_ADDFRIEND_ONESELF") {
        tips().CallTips(TipsBoxType::YesNo, "", code, [] { openShopFrom(InShopPlace::Mailbox); });
    } else {
        tips().CallTips(TipsBoxType::Ok, "", code);
    }
}

// ---- The page of a system message

void MessageScene::updateContent(const MailRef& message) const {
    systemList_->setVisible(false);
    content_->setVisible(true);
    // The page is used again for each message, so its panel must be given the current one;
    // buttonLisenter() reads it from the pressed button's parent.
    content_->find("msg_spr_nrk")->setUserData(message);
    showMailTime(*content_, "msg_txt_Date", *message);
    setCaption(content_, "msg_txt_title", message->title);
    updateButtonStauts(*message);

    auto* area = content_->find<ScrollView>("msg_txt_scr");
    area->setBounceDivisor(kListBounceDivisor);
    showScrollingText(area, "msg_context", message->contxt)->setColor(kContentColor);
}

void MessageScene::updateButtonStauts(const Mail& message) const {
    auto* take = content_->find<Button>(kAwardButton);
    take->setVisible(message.isAward);
    // A taken award leaves the button in view but dimmed and dead, while a message without an
    // award does not show it.
    take->setEnabled(message.state != State::AwardTaken);
    take->setBright(take->isEnabled());
}

void MessageScene::onAwardTaken(const MailRef& message) const {
    tips().CallTips(TipsBoxType::Ok, "", "STR_MESSRECEIVE_UNDONE");
    // Must come before updateButtonStauts(), which reads this state to switch the button off.
    message->state = State::AwardTaken;
    updateButtonStauts(*message);
    trackAward(*message);
}
