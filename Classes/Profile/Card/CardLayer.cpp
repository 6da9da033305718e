// The frame of a player card: opening and closing, the tabs, and the routing of replies.

#include "Classes/Profile/Card/CardLayer.h"

#include "Classes/Client/ClientProtocol.h"
#include "Classes/Client/Records/PlayerDetailed.h"
#include "Classes/Client/UserInfo.h"
#include "Classes/Engine/Tracking/TrackSystem.h"
#include "Classes/Profile/Card/ReportLayer.h"
#include "Classes/Profile/Photos/ImgHallIcon.h"
#include "Classes/Profile/Photos/ImgNode.h"
#include "Classes/Public/Screen/Busy.h"
#include "Classes/Public/Screen/Buttons.h"
#include "Classes/Public/Screen/CloseButton.h"
#include "Classes/Public/Screen/Layouts.h"
#include "Classes/Public/Tips/TipsBox.h"
#include "Classes/Public/Tools/TimerNode.h"
#include "Platform/Actions/Actions.h"

using namespace platform;

namespace {

using Tab = CardLayer::Tab;

// Ties a tab to its button, its page and the request that fills it. The table is read by position,
// so a new tab needs its row at the same place as in the enum.
struct TabFacts {
    Tab tab;
    const char* button;
    const char* pressedIcon;
    const char* page;
    LocalMsgType request;
    int freshSeconds;  // how long the page is shown again without a request
};
// In the order of Tab.
constexpr TabFacts kTabs[]{
    {Tab::Main, "Bt_Info", "Png/PlayerInfo/PlayerInfo_information03.png", "Ineormation", NET_REQ_PLAYER_INFO,
     15},
    {Tab::Photos, "Bt_Photoes", "Public/Public_Photoes0202.png", "Photoes", NET_REQ_PLAYER_PHOTOS, 15},
    {Tab::Statistics, "Bt_Statistics", "Png/PlayerInfo/PlayerInfo_Statistics03.png", "Statistics",
     NET_REQ_PLAYER_STATISTICS, 3},
    {Tab::Achievements, "Bt_Achievement", "Png/PlayerInfo/PlayerInfo_Ach03.png", "Achievement",
     NET_REQ_PLAYER_ACHIEVEMENTS, 15},
};

// Seconds.
constexpr float kOpenTime = 0.3f;
constexpr float kCloseTime = 0.2f;
constexpr float kChildCloseTime = 0.4f;  // of the photo viewer and the report card
constexpr float kPageFadeTime = 0.3f;
constexpr float kRefreshFadeTime = 0.15f;
constexpr float kFirstSpinnerDelay = 0.2f;
constexpr float kTabSpinnerDelay = 0.3f;

constexpr float kClosedScale = 0.7f;
constexpr float kSpinnerShareOfWidth = 0.55f;
constexpr int kReportZ = 10;

// The same index serves kTabs, pages_, loaded_ and the tab strip, so these must all keep one
// order.
int indexOf(Tab tab) {
    return static_cast<int>(tab);
}

void fadeInAnew(Node* node, float seconds) {
    // A fade still under way would go on changing the opacity against the new one. This ends every
    // action of the node, so other actions must be started after this call.
    node->stopAllActions();
    node->setVisible(true);
    node->setOpacity(0);
    node->runAction(act::fadeIn(seconds));
}

}  // namespace

bool CardLayer::init() {
    setCascadeOpacity(true);
    const Node* layout = addScreenLayout(this, "UI/PalyerInfo/PlayerInfoLayer.csb");
    if (!layout) return false;
    shade_ = layout->childByName<Widget>("Panel");
    body_ = layout->childByName<Widget>("Diban");
    for (const TabFacts& facts : kTabs) pages_[indexOf(facts.tab)] = body_->childByName(facts.page);

    wireCloseButton(body_->childByName<Widget>("close"), [this] { HideLayer(); });
    wireTabs();
    wirePages();
    // Puts the new card into the closed state that openFor expects. It touches the tabs and the
    // pages, so it comes after both are wired.
    finishClosing();
    return true;
}

void CardLayer::onEnter() {
    scheduleEveryFrame("trueEyeWait", [this](float) { showTrueEyeWait(); });
}

void CardLayer::replaceInfoPage(Node* page) {
    Ref<Node>& info = pages_[indexOf(Tab::Main)];
    // Position and name are taken from the old page while it is still in place. The new one then
    // fills the same slot, so pageOf and a lookup by name both find it, and it stays hidden until
    // revealPage.
    page->setPosition(info->position());
    page->setVisible(false);
    page->setCascadeOpacity(true);
    body_->addChild(page, 0, info->name());
    info->removeFromParent();
    info = page;
}

void CardLayer::addLoadingRound() {
    Node* page = pageOf(Tab::Main);
    showBusy(page, {.position = page->size().center(), .maskZ = {}});
}

void CardLayer::removeLoadingRound() {
    hideBusy(pageOf(Tab::Main));
}

bool CardLayer::showsUser() const {
    return playerId_ == UserInfo::getInstance()->getUserId();
}

void CardLayer::setUsable(Widget* button, bool usable) {
    button->setEnabled(usable);
    button->setBright(usable);
    button->setTouchEnabled(true);
}

Node* CardLayer::buttonOf(Tab tab) const {
    return body_->childByName("Leftdb")->childByName(kTabs[indexOf(tab)].button);
}

ImgNode* CardLayer::viewer() const {
    // Looked up anew each time, since the viewer can go away by itself; null when none is open.
    return childByName<ImgNode>(ImgHallIcon::kViewerName);
}

ReportLayer* CardLayer::reportCard() const {
    // Found by type, because addReportCard lets its caller choose the name.
    for (Node* child : children()) {
        if (auto* card = dynamic_cast<ReportLayer*>(child)) return card;
    }
    return nullptr;
}

void CardLayer::addReportCard(Node* card, std::string name) {
    addChild(card, kReportZ, std::move(name));
}

// ---- Opening and closing

bool CardLayer::openFor(int playerId, Tab tab) {
    // mIsRun says that an animation is running, mIsShow that the card is open or opening. Only
    // with both false is it fully closed, so a call during the closing is refused and not kept for
    // later.
    if (mIsRun || mIsShow) return false;
    mIsRun = mIsShow = true;
    setVisible(true);
    for (Widget* part : {shade_.get(), body_.get()}) {
        part->setEnabled(true);
        fadeInAnew(part, kOpenTime);
    }
    // This timer and the scaling below start after fadeInAnew, which would otherwise stop them;
    // without the timer mIsRun would stay set once the card is open.
    shade_->runAction(act::after(kOpenTime, [this] { mIsRun = false; }));
    body_->setScale(kClosedScale);
    body_->runAction(act::scaleTo(kOpenTime, 1));

    playerId_ = playerId;
    trueEyes_ = 0;
    canReport_ = false;
    loaded_ = {};  // a marker placed now never shows an earlier player's page
    // Set directly, as chooseTab would return at once when the last player's card was left on the
    // same tab.
    mIndex = tab;
    tabs_.select(indexOf(tab));
    // The tabs stay off until the first page is filled or refused.
    tabs_.setEnabled(false);
    requestPage(kFirstSpinnerDelay);
    return true;
}

void CardLayer::HideLayer() {
    if (!takesInput()) return;
    mIsRun = true;
    // Cleared at the start of the closing, so that route drops replies which arrive while the card
    // fades.
    mIsShow = false;

    // Asked before the children are told to go, since afterwards they may no longer be found.
    const bool waitsForChild = viewer() || reportCard();
    if (viewer()) viewer()->RemoveNodeSelf();
    if (reportCard()) reportCard()->HideLayer();

    body_->runAction(act::together({act::scaleTo(kCloseTime, kClosedScale), act::fadeOut(kCloseTime)}));
    for (const Tab tab : {Tab::Main, Tab::Statistics}) panelOf(tab)->removeChildByName("HandIcon");
    panelOf(Tab::Photos)->childByName<ListView>("PageView")->removeAllItems();
    // The shade goes last and ends the closing. Alone that takes 0.2 s; with a viewer or report
    // card it first waits 0.4 s for them, so finishClosing comes after 0.6 s.
    shade_->runAction(act::sequence({waitsForChild ? act::delay(kChildCloseTime) : nullptr,
                                     act::fadeOut(kCloseTime), act::call([this] { finishClosing(); })}));
    fadeOutBusy(body_, kCloseTime);
}

// Nothing of this player may show on the next one's card.
void CardLayer::finishClosing() {
    mIsRun = false;
    setVisible(false);
    shade_->setEnabled(false);
    body_->setEnabled(false);
    hideBusy(body_);
    removeLoadingRound();
    removeChild(reportCard());  // one that was still sliding in has not closed
    removeChild(childByTag(kTipsBoxTag));
    setCaption(panelOf(Tab::Statistics), "Name", "");
    tabs_.select(TabStrip::kNone);
    for (const TabFacts& facts : kTabs) {
        pageOf(facts.tab)->setVisible(false);
        // Without its timer a tab counts as stale, so no page is shown again from the last
        // opening.
        buttonOf(facts.tab)->removeChildByName(kTimerName);
    }
}

// ---- Tabs

void CardLayer::wireTabs() {
    tabs_ = TabStrip(body_->childByName("Leftdb"),
                     {kTabs[0].button, kTabs[1].button, kTabs[2].button, kTabs[3].button});
    for (const TabFacts& facts : kTabs)
        useRoundPressEffect(body_->find<Button>(facts.button), facts.pressedIcon);
    tabs_.onChosen([this](int index, bool) {
        if (takesInput()) chooseTab(kTabs[index].tab);
        // The strip may already have moved to the tapped tab, so it is set back to the one really
        // shown when the tap was not accepted.
        tabs_.select(indexOf(mIndex));
    });
}

void CardLayer::chooseTab(Tab tab) {
    // A tap on the open tab neither reloads the page nor fades it again.
    if (tab == mIndex) return;
    pageOf(mIndex)->setVisible(false);
    mIndex = tab;
    // Both are needed: the page was filled for this player, and its timer still sits on the
    // button. Coming back to the statistics after 2 s shows them as they are, after 5 s asks
    // again, as their time is 3 s.
    if (loaded_[indexOf(tab)] && buttonOf(tab)->childByName(kTimerName)) {
        revealPage();
    } else {
        requestPage(kTabSpinnerDelay);
    }
}

void CardLayer::requestPage(float spinnerDelay) {
    request(kTabs[indexOf(mIndex)].request, spinnerDelay);
}

void CardLayer::request(LocalMsgType command, float spinnerDelay) {
    const Size size = body_->size();
    // The delay is also the fade time: on a change of tab the spinner waits 0.3 s and takes
    // another 0.3 s to appear, so a quick reply comes before it is fully seen.
    showBusy(body_, {.position = Vec2{size.width * kSpinnerShareOfWidth, size.height / 2},
                     .maskZ = {},
                     .fadeDelay = spinnerDelay,
                     .fadeTime = spinnerDelay});
    // The replies are claimed before the request goes out, so an answer cannot come ahead of the
    // claim.
    claimReplies();
    ClientProtocol::getInstance()->HandleMsg(command, playerId_);
}

void CardLayer::revealPage() {
    hideBusy(body_);
    Node* page = pageOf(mIndex);
    // Statistics can be filled again while they are on show; that refresh fades in 0.15 s, where a
    // page newly shown takes 0.3 s.
    fadeInAnew(page, page->isVisible() && mIndex == Tab::Statistics ? kRefreshFadeTime : kPageFadeTime);
    // Recorded at every reveal, so a refresh and a page shown without a request count too.
    track(Behavior::PlayerInfo, {{BehaviorParam::PlayerId, playerId_}, {BehaviorParam::InfoTab, mIndex}});
}

// ---- Replies

void CardLayer::route(const localMessage& message) {
    if (!mIsShow) return;
    switch (message.m_nMsgType) {
        case NET_SUC_PLAYER_INFO:
            if (const auto* record = message.data<PlayerDetailed>()) SelectHandle(*record);
            break;
        case NET_SUC_PHOTO_PAGE:
        case NET_SUC_PHOTO_COMMENT: UpdateShowOpenph(message.data<Image_Details>()); break;
        case NET_SUC_PHOTO_DELETE: {
            const auto* deletion = message.data<ImgDetailsSendInfo>();
            // A reply without data is treated like a failed deletion.
            deletion && deletion->success ? ReUpdateOpenph() : onRefusal();
            break;
        }
        case NET_ERR_GAME:
        case NET_ERR_UNKNOWN: onRefusal(); break;
        default: break;
    }
}

void CardLayer::SelectHandle(const PlayerDetailed& record) {
    // One message type carries every page, and the record itself says which one it fills. Two
    // kinds go to the statistics page, and an unknown kind is dropped.
    switch (record.getFunc()) {
        case CardPage::Profile: return fill(Tab::Main, &CardLayer::UpdateInfo, record);
        case CardPage::Photos: return fill(Tab::Photos, &CardLayer::UpdateOpenph, record);
        case CardPage::Statistics:
        case CardPage::TrueEye: return fill(Tab::Statistics, &CardLayer::UpdateStatistics, record);
        case CardPage::Achievements: return fill(Tab::Achievements, &CardLayer::UpdateAchievement, record);
        default: return;
    }
}

// A late answer never paints over another page.
void CardLayer::fill(Tab tab, void (CardLayer::*filler)(const PlayerDetailed&),
                     const PlayerDetailed& record) {
    // The dropped record leaves no loaded mark and no timer, so the tab asks again when it is next
    // chosen.
    if (tab != mIndex) return;
    (this->*filler)(record);
    loaded_[indexOf(tab)] = true;
    markFresh(tab);
    tabs_.setEnabled(true);
    revealPage();
}

void CardLayer::markFresh(Tab tab) {
    Node* button = buttonOf(tab);
    // The old timer goes first, so the button holds a single one and the time starts anew.
    button->removeChildByName(kTimerName);
    button->addChild(TimerNode::createTimer(TimerNode::kSecondsDown, kTabs[indexOf(tab)].freshSeconds), 0,
                     kTimerName);
}

void CardLayer::UpdateShowOpenph(const Image_Details* details) {
    // The viewer may have been closed before its answer came.
    if (viewer()) viewer()->UpdateLayerInfo(details);
}

void CardLayer::ReUpdateOpenph() {
    // Marked even when another tab is open. Only a photo page on show is asked for at once;
    // otherwise that waits until the tab is chosen.
    markStale(Tab::Photos);
    if (mIndex == Tab::Photos) {
        pageOf(mIndex)->setVisible(false);
        requestPage(kTabSpinnerDelay);
    }
    if (viewer()) viewer()->RemoveNodeSelf();
}

// A refusal does not say which request it answers, so every wait ends.
void CardLayer::onRefusal() {
    hideBusy(body_);
    // openFor turned the tabs off, and a refused first page never reaches fill, so without this
    // the player could not change to another tab.
    tabs_.setEnabled(true);
    if (viewer()) viewer()->onRefusal();
}
