/*
 * Draws one mailbox list from the messages that LandProtocol holds, ten rows at a time. The
 * constructor turns the layout's first row into a model; refill() and a bounce at the bottom both
 * go through addPage(), which has fillRow() complete the new rows. Later changes find their row by
 * the MailRef stored on it, and updateRow() and removeRow() touch the view alone, leaving the
 * protocol's list as it is. The list starts hidden, and its owner decides when to show it.
 */
#include "Classes/Social/Mail/MailList.h"

#include <algorithm>

#include "Classes/Client/LandProtocol.h"
#include "Classes/Engine/TextSystem/ServerTime.h"
#include "Classes/Engine/TextSystem/Texts.h"
#include "Classes/Public/Pictures/SpriteUrlNode.h"
#include "Classes/Public/Screen/Buttons.h"
#include "Classes/Public/Screen/Layouts.h"
#include "Classes/Public/Screen/Lists.h"
#include "Platform/Base/Log.h"
#include "Platform/Render/Sprite.h"

using namespace platform;

namespace {

using Mail = MessageData::MessageListItem;
using Kind = MessageData::Kind;

constexpr int kPageSize = 10;
constexpr float kHeadScale = 0.33f;
constexpr int kBackgroundZ = -1;
constexpr int kMonthCount = 12;
constexpr int kDaysWithOwnKey = 3;

constexpr const char* kAcceptButton = "msg_bt_fri";
constexpr const char* kDeleteButton = "msg_bt_delete";
constexpr const char* kTakeButton = "msg_bt_GiveChip";
constexpr const char* kDetailsButton = "msg_bt_xiangxi";
constexpr const char* kHeadMarker = "msg_spr_tx";
constexpr const char* kNewMark = "msg_spr_new";

// The take button is not listed because offerGift() makes it later, out of a row's delete button.
constexpr std::pair<const char*, const char*> kPressedIcons[] = {
    {kAcceptButton, "Png/MessageScene/Message_ty02.png"},
    {kDeleteButton, "Public/Public_RemoveR.png"},
    {kDetailsButton, "Png/MessageScene/Message_cx02.png"},
};

bool isUnread(const Mail& message) {
    return message.state == MessageData::State::Unread;
}

// Empty for a kind that this client does not know.
std::string sentenceOf(const Mail& message) {
    switch (message.msgType) {
        case Kind::System: return message.title;
        case Kind::FriendRequest:
            return formatText(isUnread(message) ? "STR_MES_ADDFRIEND_RCCEIVE" : "STR_MES_ADDFRIEND_YOUAGREE",
                              message.title);
        case Kind::ChipGift:
            // The two texts take their arguments in opposite order: title and chips while unread,
            // chips and title afterwards.
            return isUnread(message) ? formatText("STR_MES_CHIPS_GIVE", message.title, message.chip)
                                     : formatText("STR_MES_CHIPS_RECEIVE", message.chip, message.title);
        case Kind::RequestAccepted:
            return formatText("STR_MES_ADDFRIEND_AGREE", message.title, message.title);
    }
    return {};
}

void showState(Widget& row, const Mail& message) {
    setCaption(&row, "msg_txt_title", sentenceOf(message));
    // An accepted request asks nothing of the user, so its row loses these buttons even while
    // unread. Other kinds keep them until the message is no longer unread. The details button is
    // not among those hidden.
    if (isUnread(message) && message.msgType != Kind::RequestAccepted) return;
    row.removeChildByName(kNewMark);
    for (const char* name : {kAcceptButton, kDeleteButton, kTakeButton}) {
        if (Node* button = row.childByName(name)) button->setVisible(false);
    }
}

// A gift can only be taken.
void offerGift(Widget& row) {
    row.childByName(kAcceptButton)->setVisible(false);
    auto* take = row.childByName<Button>(kDeleteButton);
    take->setName(kTakeButton);
    take->setPicture("Png/MessageScene/Message_js.png");
    useRoundPressEffect(take, "Png/MessageScene/Message_js02.png");
}

}  // namespace

void showMailTime(const Node& root, const char* dateName, const Mail& message) {
    const int month = message.getDateMonth();
    const int day = message.getDateDay();
    // Month 12 gives index 11; a month outside 1 to 12 falls back to index 0 instead of running
    // past the twelve names.
    const std::string monthText = textOf(monthTextKey(month >= 1 && month <= kMonthCount ? month - 1 : 0));
    // Days 1, 2 and 3 have keys of their own and the rest share a fourth: day 21 uses
    // STR_MES_DATE_4 but is still written as 21.
    const std::string dayPrefix =
        textOf(format("STR_MES_DATE_%d", day >= 1 && day <= kDaysWithOwnKey ? day : kDaysWithOwnKey + 1));
    setCaption(&root, dateName, format("%s %s%d", monthText.c_str(), dayPrefix.c_str(), day));
    setCaption(&root, "msg_bmp_time", message.getTimeString());
}

MailList::MailList(MailboxType type, Node& layout, const Widget::TouchHandler& onButton)
    : type_(type), layout_(layout), view_(*layout.find<ListView>("msg_listView")) {
    // The model is taken before the list is emptied, and the buttons are wired on it, so that rows
    // made from it later bring the handler along.
    view_.setItemModel(view_.item(0));
    view_.removeAllItems();
    for (const auto& [name, icon] : kPressedIcons) {
        auto* button = view_.itemModel()->childByName<Button>(name);
        if (!button) continue;
        useRoundPressEffect(button, icon);
        button->onTouch(onButton);
    }
    view_.setBounceDivisor(kListBounceDivisor);
    view_.onScroll([this](ScrollView*, ScrollEvent event) { publicScrollView(event); });
    updateArrow();
    setVisible(false);
}

const MessageData::List& MailList::messages() const {
    // Static, so that the reference returned while there is no mailbox stays valid.
    static const MessageData::List kNone;
    const MessageData* box = LandProtocol::getInstance()->getMessage();
    if (!box) return kNone;
    return type_ == MailboxType::Friends ? box->friendMessages : box->systemMessages;
}

bool MailList::hasUnread() const {
    return std::ranges::any_of(messages(), [](const MailRef& message) { return isUnread(*message); });
}

// ---- Scrolling

void MailList::publicScrollView(ScrollEvent event) const {
    // The rows are added first, so the arrows updated at the end already take them into account.
    if (event == ScrollEvent::BounceBottom) addPage();
    if (hasComeToRest(event)) snapToRows(&view_, rowStep(&view_));
    updateArrow();
}

void MailList::updateArrow() const {
    updateListArrows(&view_, layout_.childByName("msg_spr_upA"), layout_.childByName("msg_spr_downA"));
}

// ---- Rows

void MailList::refill() const {
    view_.removeAllItems();
    addPage();
    view_.jumpToStart();
    updateArrow();
}

void MailList::addPage() const {
    growList(&view_, std::ssize(messages()), kPageSize,
             [this](Widget* row, int index) { fillRow(*row, messages()[index]); });
}

void MailList::fillRow(Widget& row, const MailRef& message) const {
    row.setUserData(message);
    if (const auto background = Sprite::create("Png/MessageScene/Message_xxtz.png")) {
        background->setSize(row.size());
        background->setPosition(row.size().center());
        row.addChild(background, kBackgroundZ, 0);
    }

    if (type_ == MailboxType::Friends) {
        const auto head = makeRoundHead(message->playerID, message->headImg, kHeadScale);
        head->setPosition(view_.itemModel()->childByName(kHeadMarker)->position());
        row.addChild(head);
        addPicture(row, "Public/Public_HandMask.png", kHeadMarker);
    } else {
        addPicture(row, "Png/MessageScene/Message_xx.png", "msg_spr_xx");
        addPicture(row, "Public/Public_pinlun.png", kNewMark);
    }
    // Must precede showState(), which looks for the take button by its new name to hide it once
    // the gift has been received.
    if (message->msgType == Kind::ChipGift) offerGift(row);
    showMailTime(row, "msg_txt_date", *message);
    showState(row, *message);
}

// The markers are sprites, so the model has them and its copies do not.
void MailList::addPicture(Widget& row, const char* picture, const char* marker) const {
    // The marker serves twice: the model's own gives place and scale, and its name goes to the new
    // sprite, so that showState() can find and remove the kNewMark picture.
    const Node* model = view_.itemModel()->childByName(marker);
    const auto sprite = Sprite::create(picture);
    if (!sprite) return;
    sprite->setPosition(model->position());
    sprite->setScale(model->scale());
    row.addChild(sprite, 0, marker);
}

Widget* MailList::rowOf(const MailRef& message) const {
    for (Widget* row : view_.items()) {
        // Compares pointers, not contents: a copy of the message with the same text would not be
        // found.
        if (*row->userData<MailRef>() == message) return row;
    }
    return nullptr;
}

void MailList::updateRow(const MailRef& message) const {
    // A message beyond the rows drawn so far has no row yet; fillRow() reads its state when it
    // gets one.
    if (Widget* row = rowOf(message)) showState(*row, *message);
}

void MailList::removeRow(const MailRef& message) const {
    if (const Widget* row = rowOf(message)) view_.removeItem(view_.indexOf(row));
    view_.refresh();
    updateArrow();
}
