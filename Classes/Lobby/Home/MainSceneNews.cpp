// The lobby's right-hand list: the announcements, the activities, and the friends who have new photos.

#include "Classes/Client/LandProtocol.h"
#include "Classes/Engine/SoundSystem/SoundSystem.h"
#include "Classes/Engine/TextSystem/Texts.h"
#include "Classes/Engine/Tracking/TrackSystem.h"
#include "Classes/Lobby/Home/MainScene.h"
#include "Classes/Public/Pictures/SpriteUrlNode.h"
#include "Classes/Public/Screen/Lists.h"
#include "Classes/Public/Screen/PlayerCard.h"
#include "Classes/Shop/Notices/ActiveLayer.h"
#include "Classes/Shop/Notices/NoticeLayer.h"
#include "Platform/Base/Log.h"
#include "Platform/Render/Label.h"
#include "Platform/Widgets/ListView.h"

using namespace platform;

namespace {

constexpr std::size_t kFriendsPerPage = 5;
constexpr float kFontSize = 18;
constexpr float kRowPadding = 5;
constexpr float kBannerShift = 3;

// The user data of a row.
struct NewsItem {
    enum Kind { kAnnouncements, kActivity, kFriend, kNothing };

    Kind kind;
    // Left at 0 for the rows that stand for neither.
    int id = 0;  // of the activity or the player
};

Widget* addRow(ListView* list, NewsItem item) {
    // Copies the list's model, so updateViewInfo has to set one first. The item travels with the
    // row, and a tap needs no table from index to content.
    Widget* row = list->addModelCopy();
    row->setUserData(item);
    return row;
}

void showBanner(Widget* row, const std::string& cacheName, const std::string& url) {
    const auto banner = SpriteUrlNode::create(cacheName, url, false, SpriteUrlNodeKind::Photo);
    banner->setPosition(row->size().center() - Vec2{kBannerShift, 0});
    row->addChild(banner);
}

void addText(Widget* row, const std::string& text, float left, Size box, HAlign align) {
    const auto label = Label::create(text, {.size = kFontSize,
                                            .align = align,
                                            .verticalAlign = VAlign::Middle,
                                            .box = box,
                                            .overflow = Overflow::Ellipsis});
    // With the anchor at the left middle, `left` is the edge where the text box starts, and the
    // box is centred on the row's height.
    label->setAnchor(kAnchorLeft);
    label->setPosition({left, row->size().height / 2});
    row->addChild(label);
}

void showFriend(Widget* row, const PlayerInfo& player) {
    constexpr float kHeadLeft = 2;
    constexpr float kGap = 8;
    constexpr float kTextMargins = 20;

    const auto head = SpriteUrlNode::create(player.getPlayerHeadIconName(), player.getPlayerHeadIconUrl(),
                                            false, SpriteUrlNodeKind::Head);
    // Example: a row 300 by 70 leaves a height of 60, so a picture 120 square gets scale 0.5 and
    // width 60. Its centre lies at (32, 35), the text starts at 2 + 60 + 8 = 70, and its box is
    // 300 - 60 - 20 = 220 wide, ending 10 short of the row's edge.
    const float height = row->size().height - 2 * kRowPadding;
    const float scale = height / head->getContentSize().height;
    const float width = head->getContentSize().width * scale;
    head->setScale(scale);
    head->setPosition({kHeadLeft + width / 2, kRowPadding + height / 2});
    row->addChild(head);
    // Added between head and text, so it is drawn over the head and under the text.
    const auto cover = ImageView::create("Png/MainScene/friend_row.png");
    cover->setAnchor(kAnchorBottomLeft);
    row->addChild(cover);
    addText(row, formatText("STR_HOMESCREEN_PHOTOUPLOAD", player.getPlayerName()), kHeadLeft + width + kGap,
            {row->size().width - width - kTextMargins, height}, HAlign::Left);
}

}  // namespace

ListView* MainScene::newsList() const {
    return news_->find<ListView>("activity_list");
}

void MainScene::updateViewInfo() {
    LandProtocol* lists = LandProtocol::getInstance();
    ListView* list = newsList();
    // The layout's first row serves as the pattern for all the others; it has to be taken before
    // the list is emptied.
    list->setItemModel(list->item(0));
    list->removeAllItems();

    if (!lists->getSysNoticeUrl().empty()) {
        showBanner(addRow(list, {NewsItem::kAnnouncements}), "", lists->getSysNoticeUrl());
    }
    for (const Acivty_Info& activity : lists->getActiveListData()) {
        log("Acivty_Info === %s", activity.pictureUrl.c_str());
        showBanner(addRow(list, {NewsItem::kActivity, activity.id}), activity.imageName, activity.pictureUrl);
    }
    if (lists->getFriendUpdataData().empty()) {
        Widget* row = addRow(list, {NewsItem::kNothing});
        addText(row, textOf("STR_HOMESCREEN_NOUPLOAD"), kBannerShift,
                row->size() - Size{kRowPadding, kRowPadding} * 2, HAlign::Center);
    }
    // onEnter has set shownFriends_ to 0, so this adds the first page, or nothing when there are
    // no friends.
    updateFriendPic();

    list->setBounceDivisor(kListBounceDivisor);
    list->onScroll([this](ScrollView*, ScrollEvent event) {
        if (event == ScrollEvent::BounceBottom) updateFriendPic();
    });
    list->onSelection([this](ListView*, ListView::Selection phase, int index) {
        // Only the end of a touch opens something; the other phases just play the sound.
        if (phase == ListView::Selection::Ended) return listViewListener(index);
        playSound(kPressSound);
    });
}

// Adds the next page of friends, if there is one.
void MainScene::updateFriendPic() {
    const PlayerList& friends = LandProtocol::getInstance()->getFriendUpdataData();
    // shownFriends_ counts the friends already listed. With 12 of them the pages end at 5, 10 and
    // 12; after that `end` equals the count and further pulls at the bottom add nothing.
    const std::size_t end = std::min(shownFriends_ + kFriendsPerPage, friends.size());
    for (; shownFriends_ < end; ++shownFriends_) {
        const PlayerInfo& player = friends[shownFriends_];
        showFriend(addRow(newsList(), {NewsItem::kFriend, player.getPlayerID()}), player);
    }
}

void MainScene::listViewListener(int index) {
    // The pointer is not tested, so every row in the list has to come from addRow. The copy stays
    // good whatever the action does to the list.
    const NewsItem item = *newsList()->item(index)->userData<NewsItem>();
    log("select child end index = %ld", static_cast<long>(index));
    log("userdata:%d", item.id);
    switch (item.kind) {
        case NewsItem::kAnnouncements: NoticeLayer::callShowLayer(); break;
        case NewsItem::kActivity: ActiveLayer::callShowLayer(item.id); break;
        case NewsItem::kFriend:
            // An id of 0 or less opens no card.
            if (item.id > 0) clickListItem(item.id);
            break;
        case NewsItem::kNothing: break;
    }
}

// The card behaves as when it is opened from the friends list.
void MainScene::clickListItem(int playerId) {
    // The card is made at the first tap and then used again until onExit clears the pointer;
    // HandleMsg passes messages on to it.
    if (!newsCard_) newsCard_ = PlayerCard::addTo(this, SceneId::Friends);
    if (newsCard_) newsCard_->open(playerId, PlayerCard::Page::Photos);
    TrackSystem::getInstancd()->setFindPlayerPlace(FindPlayerPlace::FriendNewPhoto);
}
