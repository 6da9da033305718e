/*
 * Slides in a strip of players to invite and fills it page by page. ShowLayer resets the paging
 * and asks for the first page, UpdateLayer adds the cards of an answer, and pulling the list past
 * its right end asks for the next. shown_ and moving_ keep showing and hiding from overlapping,
 * while asking_ marks a page that is still awaited. Each invite button carries its own cooldown
 * timer as a child, whose time is written on the button once a second.
 */
#include "Classes/TableComponents/Chat/InviteLayer.h"

#include "Classes/Client/ClientProtocol.h"
#include "Classes/Engine/TextSystem/Texts.h"
#include "Classes/Engine/Tools/localTools.h"
#include "Classes/Engine/Tracking/TrackSystem.h"
#include "Classes/Public/Pictures/SpriteUrlNode.h"
#include "Classes/Public/Screen/Busy.h"
#include "Classes/Public/Screen/Buttons.h"
#include "Classes/Public/Screen/CloseButton.h"
#include "Classes/Public/Screen/Layouts.h"
#include "Classes/Public/Screen/Lists.h"
#include "Classes/Public/Tools/TimerNode.h"
#include "Platform/Actions/Actions.h"
#include "Platform/Base/Log.h"
#include "Platform/Widgets/Button.h"
#include "Platform/Widgets/Text.h"

using namespace platform;

namespace {

constexpr int kPageRows = 12;
constexpr int kCardsInView = 4;
constexpr float kMarkShare = 1.0f / 3;  // of a card, hidden before a mark points to it
constexpr float kHeadScale = 122 / SpriteUrlNode::kHeadSide;
constexpr Size kAddressBox{185, 62};
constexpr const char* kCooldownName = "TimerNode";
constexpr const char* kRefreshTimer = "updateone_s";
constexpr float kInviteBackgroundScale = 0.75f;  // of the button, at rest

// Seconds
constexpr float kSlideTime = 0.3f;
constexpr float kStripFadeTime = 0.15f;
constexpr float kSpinnerTime = 0.2f;  // unseen, and as long again to fade in

std::string minutesAndSeconds(long long seconds) {
    // 125 seconds give "2:05".
    return format("%lld:%02lld", seconds / 60, seconds % 60);
}

void setReady(Button& button, bool ready) {
    button.setEnabled(ready);
    button.setBright(ready);
}

void coolDown(Button& button, std::int64_t seconds) {
    setReady(button, false);
    // Set at once, since the next refresh of the titles may be up to a second away.
    button.setTitle(minutesAndSeconds(std::max<std::int64_t>(seconds, 0)));
    const auto end = [&button] {
        setReady(button, true);
        button.setTitle(textOf("STR_INVITE_BUTTON"));
    };
    // The name matters: invite() takes a child of this name as the sign of a running cooldown, and
    // updateone_s() reads the time from it.
    button.addChild(TimerNode::createTimer(TimerNode::kSecondsDown, seconds, end), 0, kCooldownName);
}

}  // namespace

bool InviteLayer::init() {
    const auto layout = loadScreenLayout("UI/GameScene/InviteLayer.csb");
    if (!layout) return false;
    setCascadeOpacity(true);
    addChild(layout, 0, 0);
    setVisible(false);

    shade_ = layout->childByName<Widget>("Panel");
    strip_ = layout->childByName<Widget>("Invite");
    for (Widget* widget : {shade_, strip_}) {
        widget->setOpacity(0);
        widget->setEnabled(false);
    }
    // Read while the strip still stands where the layout put it; ShowLayer moves it away and
    // slides it back to here.
    home_ = strip_->position();
    hiddenPosition_ = {home_.x, -strip_->size().height / 2};
    shade_->onTap([this] { HideLayer(true); });
    wireCloseButton(strip_->childByName<Button>("Close"), [this] { HideLayer(); });

    list_ = strip_->childByName<ListView>("ListView");
    list_->onScroll([this](ScrollView*, ScrollEvent event) { onListScroll(event); });
    // The card in the layout becomes the model before the list is emptied; afterwards there would
    // be none to find.
    list_->setItemModel(list_->childByName<Widget>("Panel"));
    list_->removeAllItems();
    return true;
}

void InviteLayer::onEnter() {
    schedule(kRefreshTimer, 1, [this] { updateone_s(); });
}

void InviteLayer::onExit() {
    unschedule(kRefreshTimer);
    // An answer that arrives after this makes UpdateLayer return before it touches the removed
    // children.
    shown_ = false;
    removeAllChildren();
}

void InviteLayer::ShowLayer(Vec2) {
    // A call during the slide out is ignored too, as the end of that slide empties the list and
    // hides the layer.
    if (shown_ || moving_) return;
    shown_ = moving_ = true;
    setVisible(true);

    for (Widget* widget : {shade_, strip_}) {
        widget->stopAllActions();
        widget->setOpacity(0);
        widget->setEnabled(true);
    }
    shade_->runAction(act::sequence({act::fadeIn(kSlideTime), act::call([this] { moving_ = false; })}));
    strip_->setPosition(hiddenPosition_);
    strip_->runAction(act::together({act::moveTo(kSlideTime, home_), act::fadeIn(kStripFadeTime)}));

    for (const char* name : {"LeftBg", "RightBg", "NoPeople"}) strip_->childByName(name)->setVisible(false);
    list_->jumpToStart();
    nextPage_ = 1;
    endOfList_ = skipsScrollEvent_ = false;
    requestNextPage();
}

void InviteLayer::onRefused() {
    // A refusal while no page is awaited must not lower the page number.
    if (!asking_) return;
    // requestNextPage has already counted on, so this makes the next request ask for the same page
    // again. The null page then ends the waiting and leaves the cards as they are.
    --nextPage_;
    UpdateLayer(nullptr);
}

void InviteLayer::HideLayer(bool) {
    if (!shown_ || moving_) return;
    shown_ = false;
    moving_ = true;
    // The clean-up hangs on the shade because its fade lasts as long as the slide, whereas the
    // strip's own fade is over after half of it.
    shade_->runAction(act::sequence({act::fadeOut(kSlideTime), act::call([this] {
                                         moving_ = false;
                                         shade_->setEnabled(false);
                                         strip_->setEnabled(false);
                                         list_->removeAllItems();
                                         setVisible(false);
                                     })}));
    strip_->runAction(
        act::together({act::moveTo(kSlideTime, hiddenPosition_), act::fadeOut(kStripFadeTime)}));
    // A page may still be awaited, and its spinner must not outlast the strip.
    hideBusy(strip_);
}

void InviteLayer::requestNextPage() {
    asking_ = true;
    // Disabled until the answer, so that scrolling can't ask for a page twice.
    list_->setEnabled(false);
    showBusy(
        strip_,
        {.position = list_->position(), .maskZ = {}, .fadeDelay = kSpinnerTime, .fadeTime = kSpinnerTime});
    ClientProtocol::getInstance()->HandleMsg(
        NET_REQ_INVITE, frd_invateSendInfo{.page = nextPage_++, .rows = kPageRows, .func = InviteFunc::List});
}

void InviteLayer::UpdateLayer(const InviteList* page) {
    // Cleared even when the layer is hidden by now, or a later refusal would still count as one of
    // this page.
    asking_ = false;
    if (!shown_) return;
    // The list takes touches again when the spinner has faded, which lasts just as long.
    runAction(act::after(kSlideTime, [this] { list_->setEnabled(true); }));
    fadeOutBusy(strip_, kSlideTime);
    if (!page) return;

    // An empty page after others means that there are no more. An empty first page is no such end:
    // it brings up the "NoPeople" note instead.
    if (page->empty() && list_->itemCount() > 0) endOfList_ = true;
    for (const frd_invateRecInfo& person : *page) fillCard(*list_->addModelCopy(), person);
    list_->setVisible(list_->itemCount() > 0);
    strip_->childByName("NoPeople")->setVisible(list_->itemCount() == 0);
    if (!page->empty() && list_->itemCount() > kCardsInView) strip_->childByName("RightBg")->setVisible(true);
    // The next scrolling event is passed over, so the mark set above stays until the one after it.
    skipsScrollEvent_ = true;
}

void InviteLayer::fillCard(Widget& card, const frd_invateRecInfo& person) {
    card.childByName<Text>("Name")->setText(person.name);
    card.childByName("Online")->setVisible(person.online);
    card.find<Text>("Chipbg/ChipInfo")->setText(localTools::itoStr(person.chips));
    auto* address = card.childByName<Text>("Address");
    address->setSize(kAddressBox);
    address->setText(person.address.empty() ? textOf("STR_INVITE_UNKNOWN") : person.address);

    Node* frame = card.childByName("HandBg");
    const auto head = makeRoundHead(person.id, person.headImg, kHeadScale);
    head->setPosition(frame->size().center());
    frame->addChild(head, 0, "Node_Icon");

    auto* button = card.childByName<Button>("Invite_Get");
    // invite() gets just the button and reads the player's id from this tag.
    button->setTag(person.id);
    PressEffect press = rectPress();
    press.backgroundScale = kInviteBackgroundScale;
    button->setPressEffect(press);
    button->onTap([this, button] { invite(*button); });
    // There is one value for the whole layer, so the last card filled sets the length of the
    // cooldowns that invite() starts. person.time, in contrast, is this player's own, already
    // running when the page came.
    cooldown_ = person.maxtime;
    if (person.time != 0) coolDown(*button, person.time);
}

void InviteLayer::invite(Button& button) {
    if (button.childByName(kCooldownName)) return;
    ClientProtocol::getInstance()->HandleMsg(
        NET_REQ_INVITE, frd_invateSendInfo{.func = InviteFunc::Invite, .frdID = button.tag()});
    // Starts at once, without waiting for an answer to the request.
    coolDown(button, cooldown_);
    track(Behavior::InviterFriend, {{BehaviorParam::PlayerId, button.tag()}});
}

void InviteLayer::updateone_s() {
    for (const auto& card : list_->items()) {
        auto* button = card->childByName<Button>("Invite_Get");
        if (const auto* timer = button->childByName<TimerNode>(kCooldownName))
            button->setTitle(minutesAndSeconds(timer->getTimer_s()));
    }
}

void InviteLayer::onListScroll(ScrollEvent event) {
    // In a list 600 wide a card takes 150, so a mark appears once more than 50 are hidden on its
    // side.
    const float cardWidth = list_->size().width / kCardsInView;
    if (event == ScrollEvent::Scrolling) {
        // The fit is tested first, so the skip is not used up while all cards fit into the list.
        if (list_->contentFits() || std::exchange(skipsScrollEvent_, false)) return;
        strip_->childByName("LeftBg")->setVisible(list_->hiddenAtStart() > cardWidth * kMarkShare);
        strip_->childByName("RightBg")->setVisible(list_->hiddenAtEnd() > cardWidth * kMarkShare);
    } else if (event == ScrollEvent::BounceRight) {
        // Pulling past the end asks for more unless a page is on its way, the spinner is still up
        // or an empty page has ended the list.
        if (shown_ && !isBusy(strip_) && !endOfList_) requestNextPage();
    } else if (event == ScrollEvent::InertiaEnded) {
        snapToRows(list_, cardWidth);
    }
}
