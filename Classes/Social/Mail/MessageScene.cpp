/*
 * Runs the mailbox screen: two tabbed lists, a content page and the wait between a request and its
 * reply. chooseTab() either shows what is held or calls requestList(); the answer comes through
 * HandleMsg(), which ends the wait and passes it to onListArrived() or onActionAnswered(). A list
 * reply is filed under currentTab_, so that must still be the tab that asked. The lists and
 * layouts exist between onEnter() and onExit(), and HandleMsg() turns messages away while the
 * screen is not running.
 */
#include "Classes/Social/Mail/MessageScene.h"

#include "Classes/Client/LandProtocol.h"
#include "Classes/Engine/MsgSystem/MsgSystem.h"
#include "Classes/Engine/SceneSystem/SceneSystem.h"
#include "Classes/Engine/TextSystem/Texts.h"
#include "Classes/Public/Screen/Busy.h"
#include "Classes/Public/Screen/Buttons.h"
#include "Classes/Public/Screen/Layouts.h"
#include "Classes/Public/Screen/Lists.h"
#include "Platform/Base/Log.h"
#include "Platform/Render/Sprite.h"
#include "Platform/Widgets/Text.h"

using namespace platform;

namespace {

// In the order of MailboxType.
constexpr const char* kFriendTab = "msg_bt_FriMsg";
constexpr const char* kSystemTab = "Msg_bt_SysMsg";

}  // namespace

Ref<Scene> MessageScene::createScene() {
    return makeScreen<MessageScene>();
}

bool MessageScene::init() {
    // Registered here and not per visit, so messages also arrive while the screen is away, hence
    // the check at the top of HandleMsg().
    engine::MsgSystem::getInstance()->Register(this, &MessageScene::HandleMsg);
    return true;
}

void MessageScene::onEnter() {
    // A reply may have come after the last visit.
    LandProtocol::getInstance()->releaseMessage();

    background_ = addScreenLayout(this, "UI/MessageScene/MsgLayer_bg.csb");
    buttons_ = addScreenLayout(this, "UI/MessageScene/MsgLayer_bt.csb");
    // The reference stays good after the local holder is gone, because the panel keeps the page as
    // its child.
    const auto addPage = [panel = background_->childByName("Panel")](const char* file) -> Node& {
        const auto page = loadLayout(file);
        panel->addChild(page);
        return *page;
    };
    const Widget::TouchHandler onButton = std::bind_front(&MessageScene::buttonLisenter, this);
    friendList_.emplace(MailboxType::Friends, addPage("UI/MessageScene/MsgLayer_msgFri.csb"), onButton);
    systemList_.emplace(MailboxType::System, addPage("UI/MessageScene/MsgLayer_msgSys.csb"), onButton);
    content_ = &addPage("UI/MessageScene/MsgLayer_Content.csb");
    content_->setVisible(false);
    // Looks up buttons by name, msg_bt_back on the content page among them, so the pages must be
    // in place by now.
    addButtonCallBack();

    currentTab_ = MailboxType::Friends;
    listsArrived_ = {};
    tabs_.select(0);
    // Comes last: it locks the tabs, both lists and the content page, which must exist, and asks
    // for the list that currentTab_ names.
    requestList();
}

void MessageScene::onExit() {
    // The scroll handlers in the layouts point to the MailList objects, so the layouts go first
    // and the objects after them.
    removeAllChildren();
    background_ = buttons_ = content_ = nullptr;
    friendList_.reset();
    systemList_.reset();
    pending_.reset();
    waiting_ = false;
    LandProtocol::getInstance()->releaseMessage();
}

void MessageScene::addButtonCallBack() {
    const auto wire = [this](const char* name, const char* pressedIcon) {
        useRoundPressEffect(find<Button>(name), pressedIcon);
        find<Button>(name)->onTouch(std::bind_front(&MessageScene::buttonLisenter, this));
    };
    wire("msg_bt_backMain", "Public/Public_BackR.png");
    wire("msg_bt_back", "Public/Public_Back1R.png");
    wire("msg_bt_receive", "");

    setCaption(buttons_, kFriendTab, textOf("STR_MES_FRIEND_TITLE"));
    setCaption(buttons_, kSystemTab, textOf("STR_MES_SYSTEM_TITLE"));
    buttons_->find<Button>(kSystemTab)->titleLabel()->setRotation(180);  // the button stands on its head
    // The order sets the index that onChosen reports: 0 for friends, 1 for system.
    tabs_ = TabStrip(buttons_, {kFriendTab, kSystemTab});
    tabs_.onChosen([this](int index, bool changed) {
        const MailboxType tab = index == 0 ? MailboxType::Friends : MailboxType::System;
        if (!changed && hasArrived(tab)) return;  // a tab whose list did not come asks again
        log("%s", index == 0 ? kFriendTab : kSystemTab);
        chooseTab(tab);
    });
}

bool MessageScene::HandleMsg(const localMessage& message) {
    if (!isRunningScreen(SceneId::Mailbox) || !isRunning()) return false;
    // Must run before the reply is handled: unlocking hides the empty note, which
    // showCurrentList() may then put up again.
    removeLoadingRound();
    if (message.m_nMsgType == NET_ERR_GAME) {
        undoPendingAction();
        const auto* code = message.data<std::string>();
        if (code) showRefusal(*code);
        return code != nullptr;
    }
    if (const auto* reply = message.data<MailboxReply>()) {
        if (reply->func == MailboxFunc::List) {
            onListArrived();
        } else {
            onActionAnswered(*reply);
        }
    }
    return true;
}

// ---- Tabs and lists

void MessageScene::chooseTab(MailboxType tab) {
    // currentTab_ still names the old tab here, so the list being left is the one hidden.
    list(currentTab_).setVisible(false);
    content_->setVisible(false);
    currentTab_ = tab;
    // The friend messages come on entering, and again when that list did not come, refused or lost on the
    // way; the system messages whenever none is held.
    const bool asks = tab == MailboxType::Friends ? !hasArrived(tab) : list(tab).messages().empty();
    if (asks) return requestList();
    // A list that has rows is shown as it was left, since refill() would rebuild them and jump to
    // the start.
    if (!list(tab).hasRows()) list(tab).refill();
    showCurrentList();
}

void MessageScene::requestList() {
    addLoadingRound();
    LandProtocol::getInstance()->sendGetMessageList(currentTab_);
}

void MessageScene::onListArrived() {
    hasArrived(currentTab_) = true;
    updateTitleNumber();
    list(currentTab_).refill();
    showCurrentList();
}

void MessageScene::updateTitleNumber() const {
    const MessageData* box = LandProtocol::getInstance()->getMessage();
    tabMarker(MailboxType::Friends).setVisible(box && box->frdMsgCount != 0);
    tabMarker(MailboxType::System).setVisible(box && box->sysMsgCount != 0);
}

void MessageScene::showCurrentList() {
    content_->setVisible(false);
    list(currentTab_).setVisible(true);
    showNoMessageTip(list(currentTab_).messages().empty());
}

void MessageScene::showNoMessageTip(bool show) const {
    showEmptyNote(background_->find<Text>("txt_noMessage"), show, textOf("STR_MES_MESSAGE_NULL"));
}

Node& MessageScene::tabMarker(MailboxType tab) const {
    return *buttons_->find(tab == MailboxType::Friends ? "msg_tip_Lsprbg" : "msg_tip_Rsprbg");
}

void MessageScene::drawNumber(Node& parent, int count) {
    constexpr int kDigits = 10;
    parent.removeChildByName("tens");
    parent.removeChildByName("units");
    // The old digits are gone by now, so a count of 0 clears the number. From 100 on nothing is
    // drawn either, as there are two places.
    if (count < 1 || count >= kDigits * kDigits) return;

    // `place` is in widths of a digit from the middle.
    const auto addDigit = [&parent](const char* name, int digit, float place) {
        const auto sprite = Sprite::create("Default/number.png");
        if (!sprite) return;
        const Size cell{sprite->size().width / kDigits, sprite->size().height};
        // The picture is cut into ten equal cells: if it is 200 wide, a cell is 20 and digit 4
        // starts at 80.
        sprite->crop({{digit * cell.width, 0}, cell});
        sprite->setPosition(parent.size().center() + Vec2{place * cell.width, 0});
        parent.addChild(sprite, 0, name);
    };
    // 47 becomes a 4 half a width left of the middle and a 7 half a width right of it; 7 alone
    // stands in the middle.
    if (count >= kDigits) addDigit("tens", count / kDigits, -0.5f);
    addDigit("units", count % kDigits, count >= kDigits ? 0.5f : 0);
}

// ---- Waiting for the server

void MessageScene::addLoadingRound() {
    waiting_ = true;
    showBusy(this);
    setButtonTouchEnable(false);
}

void MessageScene::removeLoadingRound() {
    // A message that comes when nothing is awaited stops here, so it neither unlocks the buttons
    // nor hides the empty note.
    if (!std::exchange(waiting_, false)) return;
    hideBusy(this);
    setButtonTouchEnable(true);
}

// The way back to the lobby always stays open.
void MessageScene::setButtonTouchEnable(bool enable) {
    tabs_.setEnabled(enable);
    friendList_->setEnabled(enable);
    systemList_->setEnabled(enable);
    content_->find<Button>("msg_bt_back")->setEnabled(enable);
    showNoMessageTip(false);
}
