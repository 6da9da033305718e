/*
 * Runs the player card used outside the table, where the user follows or deletes a friend,
 * befriends a stranger or gives free chips. A tap goes through info_buttonLister() to one action,
 * and send() shows the spinner, claims the replies and passes the request on. Answers enter at
 * forward(), which first settles the waiting action and then leaves the message to the base class;
 * that leads to SelectHandle() and updatePlayerInfo(). The two awaits flags, showsFriend_ and the
 * gift button's touch state carry what is pending between request and answer.
 */
#include "Classes/Profile/Card/PopPlayerInfoLayer.h"

#include <utility>

#include "Classes/Client/ClientProtocol.h"
#include "Classes/Client/LandProtocol.h"
#include "Classes/Client/Records/NetDataSet.h"
#include "Classes/Client/Records/PhotoRecords.h"
#include "Classes/Client/Records/PlayerDetailed.h"
#include "Classes/Client/ShopEntrance.h"
#include "Classes/Engine/SceneSystem/SceneSystem.h"
#include "Classes/Engine/TextSystem/Texts.h"
#include "Classes/Engine/Tools/localTools.h"
#include "Classes/Engine/Tracking/TrackSystem.h"
#include "Classes/Profile/Card/ReportLayer.h"
#include "Classes/Public/Screen/Buttons.h"
#include "Classes/Public/Screen/Captions.h"
#include "Classes/Public/Screen/Layouts.h"
#include "Classes/Public/Tips/TipsBox.h"
#include "Platform/Base/Log.h"
#include "Platform/Render/Picture.h"
#include "Platform/Scene/Stage.h"
#include "Platform/Widgets/Widget.h"

using namespace platform;

namespace {

constexpr const char* kDeleteButton = "bt_shanchu";
constexpr const char* kBondButton = "bt_gengsui";  // follows a friend, befriends a stranger
constexpr const char* kGiftButton = "bt_mianfeizengsong";

constexpr float kHeadScale = 0.61f;
constexpr int kFreeChipsPage = 1;
constexpr std::int64_t kFreeChips = 1000;

// The icons beside the counts of likes, comments and gifts: each look puts its own over the designed one.
struct CountIcon {
    // The name given to the added icon, which may equal that of the designed one. Both lie on the
    // same spot, so a later search by place gets the right position from either.
    const char* name;
    const char* place;  // the designed icon
};
constexpr CountIcon kCountIcons[]{{"friends_zan", "friends_zan"},
                                  {"friends_pinlun01", "friends_pinlun02"},
                                  {"friends_zengsongcishu02", "friends_zengsongcishu02"}};

// What changes between a friend and a stranger. The pictures at the end follow the order of
// kCountIcons, so a new count icon needs a picture at the same index in both looks.
struct Look {
    const char* bondPicture;
    const char* bondDisabledPicture;
    const char* bondPressedIcon;
    const char* bondCaptionKey;
    const char* countPictures[std::size(kCountIcons)];
};
constexpr Look kFriendLook{"Png/FriendScene/Friends_gensui01.png",
                           "Png/FriendScene/Friends_gensui02.png",
                           "Png/FriendScene/Friends_gensui0102.png",
                           "STR_PLAYER_ACTION_FOLLOW",
                           {"Png/FriendScene/Friends_zan01.png", "Png/FriendScene/Friends_pinlun01.png",
                            "Png/FriendScene/Friends_zengsongcishu01.png"}};
constexpr Look kStrangerLook{"Public/Public_tianjiahaoyou01.png",
                             "Public/Public_tianjiahaoyou03.png",
                             "Public/Public_tianjiahaoyou0102.png",
                             "STR_PLAYER_ACTION_ADD",
                             {"Png/FriendScene/Friends_zan02.png", "Png/FriendScene/Friends_pinlun02.png",
                              "Png/FriendScene/Friends_zengsongcishu02.png"}};

void showProfile(const Node* panel, const PlayerDetailed& record) {
    // Anything other than Male takes the female look, an unset sex included.
    const bool isMale = record.getSex() == Sex::Male;
    panel->find("PlayerInfo_male")->setVisible(isMale);
    panel->find("PlayerInfo_female")->setVisible(!isMale);
    setCaptionAndShift(panel, "txt_addressTitle", textOf("STR_FRIENDS_FRIENDS_INFORMATION_ADDRESS"),
                       {"txt_address"});

    const std::string& address = record.getAddersss();
    // Only the address has a substitute text; an empty signature stays empty on this card.
    const std::pair<const char*, std::string> texts[]{
        {"Txt_name", record.getName()},
        {"txt_sex",
         textOf(isMale ? "STR_FRIENDS_FRIENDS_INFORMATION_MALE" : "STR_FRIENDS_FRIENDS_INFORMATION_FEMALE")},
        {"bmp_chip", localTools::itoStr(record.getChipCnt())},
        {"bmp_diamond", localTools::itoStr(record.getDiamond())},
        {"txt_address", address.empty() ? textOf("STR_INFORMATION_PERSONAL_ADDRESS_NULL") : address},
        {"txt_signature", record.getSignature()},
        {"bmp_lv", std::to_string(record.getLv())},
        {"bmp_like", std::to_string(record.getLikeCnt())},
        {"bmp_comment", std::to_string(record.getCommentCnt())},
        {"bmp_giveChip", std::to_string(record.getGiveChipCnt())},
    };
    for (const auto& [name, text] : texts) setCaption(panel, name, text);
}

// A switch of look adds a set above the earlier ones, which stay.
void addCountIcons(Node* panel, const Look& look) {
    for (int index = 0; index < std::ssize(kCountIcons); ++index) {
        const Node* place = panel->find(kCountIcons[index].place);
        const auto icon = ImageView::create(look.countPictures[index]);
        // The designed icon may sit deeper in the tree, while the new one hangs directly on the
        // panel, so the position goes through world coordinates. With an unscaled parent at (100,
        // 40) in the panel, an icon at (5, 10) comes out at (105, 50).
        icon->setPosition(panel->worldToLocal(place->parent()->localToWorld(place->position())));
        panel->addChild(icon, 0, kCountIcons[index].name);
    }
}

void trackAction(int playerId, tracking::FriendAction action) {
    track(Behavior::FriendMotion,
          {{BehaviorParam::PlayerId, playerId}, {BehaviorParam::FriendAction, action}});
}

}  // namespace

bool PopPlayerInfoLayer::init() {
    // Loaded before the base class is set up, so a missing layout ends the creation early.
    const auto infoPage = loadLayout("UI/FriendScene/Friends_haoyou_Node.csb");
    if (!infoPage || !CardLayer::init()) return false;
    // placeAchievement() leaves out a picture that does not exist, so the sheet has to be there
    // before the first achievements page is filled.
    sheets::load("Image/AchieveIcon.plist");
    // Has to come before any call of button(), which searches whichever info page is in place;
    // handlers set earlier would hang on the replaced one.
    replaceInfoPage(infoPage);
    // Replaces the base class's 0.6 before a record draws the first head.
    headScale_ = kHeadScale;

    for (const char* name : {kDeleteButton, kBondButton, kGiftButton})
        button(name)->onTap([this, name] { info_buttonLister(name); });
    useRoundPressEffect(button(kGiftButton), "Public/Public_mianfeicouma0102.png");
    infoPage->find<Widget>("spr_touxiang")->onTap([this] {
        // The card counts as shown from the start of its opening, so unlike at the table a tap
        // during that motion is taken.
        if (!getmIsShow() || reportCard()) return;
        addReportCard(OnlyReportLayer::create(playerName_, playerId_, &canReport_), "OnlyReportLayer");
    });
    return true;
}

// Until a player's page says which he is, the friends screen expects a friend and the others a stranger.
void PopPlayerInfoLayer::setmParentID(SceneId id) {
    switchLook(id == SceneId::Friends);
}

void PopPlayerInfoLayer::ShowLayer(int playerId, Page page) {
    if (!openFor(playerId, page == Page::Photos ? Tab::Photos : Tab::Main)) return;
    // The flags belong to the last player. An answer still under way for him now finds them down
    // and leaves the buttons of the new one alone.
    awaitsFriendRequest_ = awaitsDeletion_ = false;
}

void PopPlayerInfoLayer::claimReplies() {
    // The parent is registered and not the card, so the card must have a parent before it asks for
    // anything, and replies come to it through forward().
    ClientProtocol::getInstance()->RegisterRunMsgReceiverObj(parent());
}

Button* PopPlayerInfoLayer::button(std::string_view name) const {
    return panelOf(Tab::Main)->find<Button>(name);
}

// ---- Replies

void PopPlayerInfoLayer::forward(const localMessage& message) {
    switch (message.m_nMsgType) {
        case NET_SUC_FRIEND_ADD: endFriendRequest(message.flag()); break;
        case NET_SUC_FRIEND_DELETE: endDeletion(message.flag()); break;
        // This error does not tell which request failed, so all three waits end. An action that
        // was not pending is not affected, as its flag is already down.
        case NET_ERR_GAME:
            endFriendRequest(false);
            endDeletion(false);
            button(kGiftButton)->setTouchEnabled(true);
            break;
        default: break;
    }
    route(message);
}

void PopPlayerInfoLayer::SelectHandle(const PlayerDetailed& record) {
    removeLoadingRound();
    // The answer to a gift comes as the same kind of record as a page and is told apart by its
    // func. It must not go on to the base class, which would take it for a page. A failed gift
    // makes the button usable again.
    if (record.getFunc() == CardPage::ChipGift) return updateBtGiveChipStatus(record.getIsSuc());
    // This page's request has overtaken a gift, whose answer is dropped; only the info page can tell it now.
    if (!button(kGiftButton)->isTouchEnabled()) markStale(Tab::Main);
    CardLayer::SelectHandle(record);
}

// The info page shows the number of comments.
void PopPlayerInfoLayer::UpdateShowOpenph(const Image_Details* details) {
    // Details may be null, and are passed on all the same. The mark takes effect when the info tab
    // is next chosen.
    if (details && details->func == PhotoFunc::Comment) markStale(Tab::Main);
    CardLayer::UpdateShowOpenph(details);
}

void PopPlayerInfoLayer::endFriendRequest(bool sent) {
    removeLoadingRound();
    // Reads the flag and lowers it in one step, so a second answer changes nothing. After a
    // success the button is shut, as the request is with the other player; after a failure it can
    // be tapped again.
    if (std::exchange(awaitsFriendRequest_, false)) setUsable(button(kBondButton), !sent);
}

void PopPlayerInfoLayer::endDeletion(bool deleted) {
    removeLoadingRound();
    // The player is a stranger from here on: the delete button goes, the bond button offers
    // friendship and the gift button is shut.
    if (std::exchange(awaitsDeletion_, false) && deleted) updateInfoUI(false, true);
}

// ---- The info page

void PopPlayerInfoLayer::updatePlayerInfo(const PlayerDetailed& record) {
    // Kept for a later tap on follow, when the record is no longer at hand. They are set before
    // updateInfoUI(), which already asks canFollow().
    roomId_ = record.getRoomId();
    bigBlind_ = record.getBigBlindChip();
    allowsFollowing_ = record.getPlayerAllowFollowMark();
    const Node* panel = panelOf(Tab::Main);
    showHead(panel->childByName("spr_touxiang"), "spr_touxiang1", record, headScale_);
    showProfile(panel, record);
    updateInfoUI(record.getAlreadyFriend(), record.getAlreadyGiveChip());
}

void PopPlayerInfoLayer::updateInfoUI(bool isFriend, bool chipsGiven) {
    // Only on a change, because every switch lays another set of count icons on the panel.
    if (showsFriend_ != isFriend) switchLook(isFriend);
    // A stranger can always be asked, a friend only followed when canFollow() agrees.
    setUsable(button(kBondButton), !isFriend || canFollow());
    // Free chips are for friends who have not had them yet, so a stranger's button counts as
    // given.
    updateBtGiveChipStatus(!isFriend || chipsGiven);
}

void PopPlayerInfoLayer::switchLook(bool isFriend) {
    // The tap handler reads this flag to tell following from befriending, so it has to change
    // together with the button's look.
    showsFriend_ = isFriend;
    const Look& look = isFriend ? kFriendLook : kStrangerLook;
    button(kDeleteButton)->setVisible(isFriend);
    Button* bond = button(kBondButton);
    // The normal picture also serves as the pressed one; the press is shown by the round effect
    // set next.
    bond->setPictures(look.bondPicture, look.bondPicture, look.bondDisabledPicture);
    useRoundPressEffect(bond, look.bondPressedIcon);
    setCaption(bond, "Caption", textOf(look.bondCaptionKey));
    addCountIcons(panelOf(Tab::Main), look);
}

void PopPlayerInfoLayer::updateBtGiveChipStatus(bool given) {
    setUsable(button(kGiftButton), !given);
}

// ---- Friend actions

void PopPlayerInfoLayer::info_buttonLister(const std::string& name) {
    if (!getmIsShow()) return;
    log("====%s", name.c_str());
    if (name == kDeleteButton) return askToDelete();
    if (name == kGiftButton) return giveFreeChips();
    // The bond button has one name for both uses, so the look on show decides which action is
    // meant.
    showsFriend_ ? askToFollow() : requestFriendship();
}

void PopPlayerInfoLayer::send(LocalMsgType command, NetDataSet data) {
    // Filled in here for every request, so callers give only what is special to theirs.
    data.playerID = playerId_;
    addLoadingRound();
    // The receiver is registered before the message leaves, or the answer could go to whoever
    // claimed the replies last.
    claimReplies();
    ClientProtocol::getInstance()->HandleMsg(command, data);
}

void PopPlayerInfoLayer::askToDelete() {
    const auto box = TipsBox::create(TipsBoxType::YesNo, "", "STR_FRIEND_DEL", [this] {
        // The card may have been closed while the question stood open, and then nothing is sent.
        if (!getmIsShow()) return;
        awaitsDeletion_ = true;
        send(NET_REQ_FRIEND_DELETE, {});
    });
    box->setActionStartPostion(visibleSize().center());
    addChild(box, kTipsBoxTag, kTipsBoxTag);
}

void PopPlayerInfoLayer::requestFriendship() {
    if (awaitsFriendRequest_) return;
    const LandProtocol* land = LandProtocol::getInstance();
    // A maximum of 0 means no limit. With a maximum of 50, the user can still ask at 49 friends
    // but is sent to the shop question at 50. That way out comes before the flag is raised, so he
    // can try again.
    if (land->getFriendMaxNumber() != 0 && land->getFriendNumber() >= land->getFriendMaxNumber()) {
        return TipsBox::CallTips(TipsBoxType::YesNo, "", "STR_FRIEND_LIMIT",
                                 [] { openShopFrom(InShopPlace::FriendLimit); });
    }
    awaitsFriendRequest_ = true;
    // Shut until endFriendRequest() opens it again or shuts it for good.
    button(kBondButton)->setTouchEnabled(false);
    send(NET_REQ_FRIEND_ADD, {});
    track(Behavior::AddFriend, {{BehaviorParam::PlayerId, playerId_}});
}

void PopPlayerInfoLayer::askToFollow() {
    // The text names the blinds of the friend's table, the small one being half of the big: a big
    // blind of 200 gives 100 and 200.
    TipsBox::CallTips(TipsBoxType::YesNo,
                      formatText("STR_FRIEND_FOLLOW", playerName_, bigBlind_ / 2, bigBlind_), "",
                      [weak = Weak<PopPlayerInfoLayer>(this)] {
                          if (PopPlayerInfoLayer* card = weak.get()) card->follow();
                      });
}

void PopPlayerInfoLayer::follow() {
    // Asked again, since the state may have changed between the question and the user's yes.
    if (!canFollow()) return;
    screens().CallLoadingToGameSceneByRoomID(roomId_);
    trackAction(playerId_, tracking::FriendAction::Follow);
    TrackSystem::getInstancd()->setInRoomType(InRoomType::FollowFriend);
}

void PopPlayerInfoLayer::giveFreeChips() {
    // Prevents a second gift while the first is under way, and also serves as the mark of a
    // pending gift: SelectHandle() looks at it when a page arrives first.
    button(kGiftButton)->setTouchEnabled(false);
    send(NET_REQ_GIVE_CHIP, {.pageType = kFreeChipsPage, .chip = kFreeChips});
    trackAction(playerId_, tracking::FriendAction::FreeChips);
}
