// The pages that both player cards have: photos, statistics with the true eye, and achievements.

#include <algorithm>

#include "Classes/Client/Records/PlayerDetailed.h"
#include "Classes/Client/ShopEntrance.h"
#include "Classes/Engine/TextSystem/Texts.h"
#include "Classes/Engine/Tools/localTools.h"
#include "Classes/Engine/Tracking/TrackSystem.h"
#include "Classes/Profile/BestHand.h"
#include "Classes/Profile/Card/CardLayer.h"
#include "Classes/Profile/Photos/ImgHallIcon.h"
#include "Classes/Public/Pictures/SpriteUrlNode.h"
#include "Classes/Public/Screen/Busy.h"
#include "Classes/Public/Screen/Layouts.h"
#include "Classes/Public/Screen/Lists.h"
#include "Classes/Public/Tips/TipsBox.h"
#include "Classes/Public/Tools/TimerNode.h"
#include "Platform/Base/Log.h"
#include "Platform/Render/Picture.h"
#include "Platform/Widgets/Text.h"

using namespace platform;

namespace {

constexpr int kPhotosPerPage = 6;
constexpr int kAchievementColumns = 6;
constexpr int kAchievementRows = 4;
// A view 600 wide gets a turn threshold of 120.
constexpr float kTurnShareOfWidth = 0.2f;
constexpr float kBestHandScale = 1.05f;
constexpr float kTrueEyeSpinnerDelay = 0.2f;  // seconds
constexpr int kRingZ = 100;
constexpr int kShownOpacity = 100;  // past the first part of the page's fade-in

// What a statistic shows until a true eye reveals it.
constexpr const char* kHidden = "???";

std::string countText(int count, const char* wordKey) {
    return count < 0 ? kHidden : format("%d %s", count, textOf(wordKey).c_str());
}

// The label stays in front of a hidden rate. The rate is already in percent and is only rounded,
// so 45.678 ends as "45.68%" and nothing is multiplied by 100.
std::string rateText(const char* labelKey, float rate) {
    return textOf(labelKey) + " " + (rate < 0 ? kHidden : format("%0.2f%%", rate));
}

std::string chipsText(std::int64_t chips) {
    return chips < 0 ? kHidden : localTools::itoStr(chips);
}

// Worked out for every photo fill, though the text is only seen when the list is empty. With
// photos kept for friends, a stranger reads that he may not look, while a friend reads that there
// are none.
const char* noPhotosKey(const PlayerDetailed& record) {
    const int audience = record.getPlayerAllowSeePhotoMark();
    const bool isPrivate =
        audience == kPhotosForNoOne || (audience == kPhotosForFriends && !record.getAlreadyFriend());
    return isPrivate ? "STR_CHECKPHOTO_NOAUTHORITY" : "STR_PLAYER_PHOTO_NULL";
}

// Lays the entries out on as many pages as they need; without any, the panel says why.
template <class Entry, class Place>
void fillPages(const Node* panel, const std::vector<Entry>& entries, int perPage, const char* emptyKey,
               Place place) {
    // The card is reused, so the pages of the player before have to go first.
    auto* pages = panel->childByName<PageView>("PageView");
    pages->removeAllItems();
    showEmptyNote(panel->childByName<Text>("TipInfo"), entries.empty(), textOf(emptyKey));
    Widget* page = nullptr;
    for (int index = 0; index < std::ssize(entries); ++index) {
        // Index 0 opens a page too, so place() has one from the first entry on. With 6 to a page,
        // 13 entries make three pages, and entry 12 lands in slot 0 of the third.
        if (index % perPage == 0) page = pages->addModelCopy();
        place(*page, index % perPage, entries[index]);
    }
    pages->jumpToPage(0);
    // The same function is the turn handler set in wirePages(). It is called by hand here because
    // new content changes the pages without the user turning one.
    pageViewArrowDeal(pages);
}

// An achievement whose icon this version lacks leaves its cell empty.
void placeAchievement(Widget& page, int cell, int id) {
    const std::string picture = format("AchieveIcon/achi_%d.png", id);
    if (!Picture::exists(picture)) return;
    // The layout marks the first and the last cell with two nodes, and the others are spread
    // evenly between them. Cell 8 is column 2 of row 1, so it lies 2/5 of the span across and 1/3
    // of it along the height.
    const Vec2 first = page.childByName("Start")->position();
    const Vec2 span = page.childByName("End")->position() - first;
    const auto icon = ImageView::create(picture);
    icon->setPosition(first + Vec2{span.x / (kAchievementColumns - 1) * (cell % kAchievementColumns),
                                   span.y / (kAchievementRows - 1) * (cell / kAchievementColumns)});
    page.addChild(icon, 0, id);
}

}  // namespace

// Must run before the first fillPages(), which copies its pages from the model set here. The
// designed first page has to become the model before removeAllItems() clears it out of the view.
void CardLayer::wirePages() {
    for (const Tab tab : {Tab::Photos, Tab::Achievements}) {
        auto* pages = panelOf(tab)->childByName<PageView>("PageView");
        pages->setItemModel(pages->item(0));
        pages->removeAllItems();
        pages->setTurnThreshold(pages->size().width * kTurnShareOfWidth);
        pages->onTurn(pageViewArrowDeal);
    }
    panelOf(Tab::Statistics)->find<Widget>("Button_Chakan")->onTap([this] { Bt_Statistics_Event(); });
}

void CardLayer::showHead(Node* ring, const std::string& name, const PlayerDetailed& record, float scale) {
    // The head becomes a sibling of the ring at the same position with z 0, while the ring is
    // raised to 100 and so frames it from above. The earlier head is removed by name, otherwise
    // heads would pile up with each record.
    const auto head = makeRoundHead(record.getId(), record.getHeadIconUrl(), scale);
    head->setPosition(ring->position());
    ring->setZ(kRingZ);
    ring->parent()->removeChildByName(name);
    ring->parent()->addChild(head, 0, name);
}

void CardLayer::UpdateInfo(const PlayerDetailed& record) {
    playerName_ = record.getName();
    // The user's own card can never be reported, whatever the record says. Name and flag are set
    // before updatePlayerInfo() because the cards hand both to their report card later.
    canReport_ = !showsUser() && record.getisCanReport();
    const Node* statistics = panelOf(Tab::Statistics);
    // The statistics page also bears the name and head, so it gets them with the info record and
    // not with its own.
    setCaption(statistics, "Name", playerName_);
    showHead(statistics->childByName("HandMask"), "HandIcon", record, headScale_);
    updatePlayerInfo(record);
    TrackSystem::getInstancd()->setFriend(record.getAlreadyFriend());
}

void CardLayer::UpdateOpenph(const PlayerDetailed& record) {
    fillPages(panelOf(Tab::Photos), record.photos, kPhotosPerPage, noPhotosKey(record),
              [this](Widget& page, int slot, const ImgHallType& photo) {
                  const auto tile = ImgHallIcon::create(this, photo.id, photo.imgUrl, photo.ownerId,
                                                        photo.isNew, photo.commentCount);
                  // No position is set on the tile, so the corner anchor is what makes it fill its
                  // cell from the cell's origin.
                  tile->setAnchor({0, 0});
                  page.childByName(format("Panel_%d", slot))->addChild(tile);
              });
}

void CardLayer::UpdateAchievement(const PlayerDetailed& record) {
    fillPages(panelOf(Tab::Achievements), record.achievementIds, kAchievementColumns * kAchievementRows,
              "STR_PLAYER_ACHIEVEMENT_NULL", placeAchievement);
}

void CardLayer::UpdateStatistics(const PlayerDetailed& record) {
    const Node* panel = panelOf(Tab::Statistics);
    const std::pair<const char*, std::string> texts[]{
        {"Text_Wins", countText(record.getWinTime(), "STR_INFORMATION_STATISTICS_WINS")},
        {"Text_Lose", countText(record.getLoseTime(), "STR_INFORMATION_STATISTICS_LOSE")},
        {"Text_WinRate", rateText("STR_INFORMATION_STATISTICS_WINRATE", record.getWinRate())},
        {"Text_Show", rateText("STR_PLAYER_STATISTICS_SHOWINRIVER", record.getShowCardRate())},
        {"Text_Fold", rateText("STR_PLAYER_STATISTICS_FOLDINPREFLOP", record.getFlodCardRate())},
        {"Text_All", rateText("STR_PLAYER_STATISTICS_ALLININPREFLOP", record.getAllInRate())},
        {"Text_Highest_Info", chipsText(record.getbigChip())},
        {"Text_Most_Info", chipsText(record.getMostWinChip())},
    };
    for (const auto& [name, text] : texts) setCaption(panel, name, text);

    for (int index = 0; index < kBestHandSize; ++index) {
        Node* place = panel->find(format("Node_Card_%d", index));
        // Takes away the card drawn for the previous record, which would otherwise stay under the
        // new one.
        place->removeAllChildren();
        place->addChild(makeBestHandCard(record, index, kBestHandScale));
    }
    offerTrueEye(record);
}

// ---- The true eye

void CardLayer::offerTrueEye(const PlayerDetailed& record) {
    const Node* panel = panelOf(Tab::Statistics);
    auto* button = panel->find<Widget>("Button_Chakan");
    // A negative count becomes 0, so a tap leads to the shop question and not to a request.
    trueEyes_ = std::max(record.getitemCount(), 0);
    setCaption(button, "Chakan_Number", std::to_string(trueEyes_));
    button->setVisible(!showsUser());

    // A remaining time above zero means that an eye is still at work on this player. The button
    // then rests until the countdown ends; the user's own card has neither button nor wait.
    const bool waits = !showsUser() && record.getItemLastTime() > 0;
    panel->find("Chakan_Timer")->setVisible(waits);
    setUsable(button, !waits);
    // An old countdown must go even if no new one follows. Left in place, it would make the button
    // usable in the middle of another player's wait.
    button->removeChildByName(kTimerName);
    if (!waits) return;
    button->addChild(TimerNode::createTimer(TimerNode::kSecondsDown, record.getItemLastTime(),
                                            [button] { setUsable(button, true); }),
                     0, kTimerName);
    // Written at once, since showTrueEyeWait() holds back until the page has faded in far enough
    // and the old text would be seen until then.
    writeTrueEyeWait();
}

// Every frame, while the statistics page is clearly on show.
void CardLayer::showTrueEyeWait() {
    const Node* page = pageOf(Tab::Statistics);
    if (!mIsShow || mIndex != Tab::Statistics || !page->isVisible() || page->opacity() <= kShownOpacity)
        return;
    writeTrueEyeWait();
}

void CardLayer::writeTrueEyeWait() {
    const Node* panel = panelOf(Tab::Statistics);
    const auto* timer = panel->find("Button_Chakan")->childByName<TimerNode>(kTimerName);
    // Without a wait there is no timer, and the caption is left as it was.
    if (!timer || timer->getTimer_s() < 0) return;
    const std::string minutes = localTools::s_to_t(static_cast<int>(timer->getTimer_s()));
    setCaption(panel, "Chakan_Timer", formatText("STR_PLAYER_STATISTICS_MINS", minutes));
}

void CardLayer::Bt_Statistics_Event() {
    // A second tap before the answer would spend a second item.
    if (!takesTrueEyeTouch() || isBusy(body_)) return;
    // The count is not lowered here; offerTrueEye() takes the new one from the next statistics
    // record.
    if (trueEyes_ > 0) return request(NET_REQ_PLAYER_EYE, kTrueEyeSpinnerDelay);
    // The question may outlast the card, hence the weak pointer. The shop opens in either case,
    // and only the closing needs the card.
    TipsBox::CallTips(TipsBoxType::YesNo, "", "STR_ITEM_TUREEYE_NULL", [weak = Weak<CardLayer>(this)] {
        openShopFrom(InShopPlace::TrueEyeItem);
        if (CardLayer* card = weak.get()) card->HideLayer();
    });
}
