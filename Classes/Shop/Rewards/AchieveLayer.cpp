/*
 * Shows the achievements as a grid of two columns and lets the player claim the rewards of those
 * that are done. onEnter grows the board and then requests the list; HandleMsg passes the reply to
 * upDataAchievePageView, and rows are built from achievements_ as they scroll into view. Each item
 * carries its own achievement as user data, which claim reads to send the request. claimed_
 * remembers the tapped item until onAward pays out and redraws it.
 */
#include "Classes/Shop/Rewards/AchieveLayer.h"

#include <algorithm>
#include <utility>

#include "Classes/Client/LandProtocol.h"
#include "Classes/Client/UserInfo.h"
#include "Classes/Engine/MsgSystem/MsgSystem.h"
#include "Classes/Engine/SoundSystem/SoundSystem.h"
#include "Classes/Engine/TextSystem/Texts.h"
#include "Classes/Engine/Tools/localTools.h"
#include "Classes/Engine/Tracking/TrackSystem.h"
#include "Classes/Public/Screen/Busy.h"
#include "Classes/Public/Screen/Layouts.h"
#include "Classes/Public/Screen/Lists.h"
#include "Classes/Public/Screen/PopupMotion.h"
#include "Classes/Public/Tips/MaskTouchLayer.h"
#include "Classes/Public/Tips/TipsBox.h"
#include "Classes/Shop/PlacePicture.h"
#include "Classes/Shop/Rewards/AwardItems.h"
#include "Platform/Actions/Actions.h"
#include "Platform/Base/Log.h"
#include "Platform/Render/Particles.h"
#include "Platform/Scene/Stage.h"
#include "Platform/Widgets/Text.h"

using namespace platform;

namespace {

enum LayerZ { kMaskZ = 1, kRootZ };
enum ItemZ { kSparklesZ = 2, kColouredIconZ = 100, kIconZ };

constexpr const char* kMaskName = "MaskTouchLayer";
constexpr int kMaskAlpha = 229;

constexpr int kColumns = 2;
constexpr Vec2 kGap{15, 20};
constexpr int kDimOpacity = 102;
constexpr float kLeastColouredHeight = 10;
constexpr float kLeastProgress = 1e-6f;

enum class Look { Claimed, PartlyDone, Claimable, Open };

// The goal must not be zero; lookOf sorts out goals below 1 before it divides.
float progressOf(const AchieveData::AchieveListItemData& achievement) {
    return static_cast<float>(achievement.currFinish) / static_cast<float>(achievement.condition);
}

// Only the exact goal can be claimed; a count beyond it cannot.
Look lookOf(const AchieveData::AchieveListItemData& achievement) {
    // With a goal of 10, a count of 0 is Open, 3 is PartlyDone, 10 is Claimable and 12 is
    // PartlyDone again. A finished one is Claimed whatever its count.
    if (achievement.finish) return Look::Claimed;
    if (achievement.condition < 1) return Look::Open;
    if (achievement.currFinish == achievement.condition) return Look::Claimable;
    return progressOf(achievement) > kLeastProgress ? Look::PartlyDone : Look::Open;
}

}  // namespace

bool AchieveLayer::init() {
    root_ = loadScreenLayout("UI/Achieve/Achieve_layer.csb");
    if (!root_) return false;
    addChild(root_, kRootZ);
    addChild(MaskTouchLayer::create(kMaskAlpha, {}), kMaskZ, kMaskName);

    board_ = root_->find("Achieve_diban");
    board_->find<Button>("Achi_btBack")->onTap([this] { touchScreen(); });
    view_ = board_->find<ScrollView>("Achi_ScrollView");
    view_->onScroll([this](ScrollView*, ScrollEvent event) { publicScrollView(event); });

    model_ = view_->find<Button>("Achi_bt");
    // The sample item leaves the view, so that clearing the view does not touch it, and stays in
    // model_ to be cloned.
    model_->removeFromParent();
    // Items get no handler of their own in buildRow, so the clones rely on this one. Setting the
    // highlight in every phase keeps the look of a claimable item during the touch, and a finger
    // that scrolled does not claim.
    model_->onTouch([this](Widget* item, TouchPhase phase) {
        item->setHighlighted(true);
        if (phase == TouchPhase::Ended && !wasDraggedVertically(item)) claim(static_cast<Button*>(item));
    });
    iconPosition_ = model_->find("Achi_spr_icon")->position();
    awardIconPosition_ = model_->find("Achi_spr_couma")->position();
    step_ = Vec2{model_->size().width, model_->size().height} + kGap;
    isShowPageView(false);
    return true;
}

// ---- Opening and closing

void AchieveLayer::onEnter() {
    Node* mask = childByName(kMaskName);
    mask->setOpacity(0);
    mask->runAction(act::fadeTo(kGrowTime / 2, kMaskAlpha));
    root_->runAction(act::sequence({growFrom(root_, visibleSize().center()), act::call([this] {
                                        addLoadingRound();
                                        LandProtocol::getInstance()->sendGetAchieveList();
                                    })}));
    sheets::load("Image/AchieveIcon.plist");
    sheets::load("Image/ItemIcon.plist");
}

void AchieveLayer::touchScreen() {
    // Ignores the button while the board is still growing or already shrinking, so the closing
    // cannot start twice.
    if (root_->hasActions()) return;
    root_->runAction(
        act::sequence({shrinkTo(visibleSize().center()), act::call([this] { removeFromParent(); })}));
    childByName(kMaskName)->runAction(act::fadeOut(kGrowTime));
}

void AchieveLayer::addLoadingRound() {
    // Switched off only when a mark was put up, as removeLoadingRound switches it on only when it
    // took one down.
    if (showBusy(this)) view_->setEnabled(false);
}

void AchieveLayer::removeLoadingRound() {
    if (hideBusy(this)) view_->setEnabled(true);
}

bool AchieveLayer::HandleMsg(const localMessage& message) {
    removeLoadingRound();
    if (message.m_nMsgType == NET_SUC_ACHIEVE_LIST) {
        isShowPageView(true);
        if (const auto* list = message.data<AchieveData>()) upDataAchievePageView(*list);
    } else if (message.m_nMsgType == NET_SUC_ACHIEVE_AWARD) {
        if (const auto* reply = message.data<Achievement>()) onAward(*reply);
    }
    return true;
}

// ---- The grid

void AchieveLayer::isShowPageView(bool shown) {
    for (const char* name : {"PersonalInfo_sence_left", "Public_LRbg_1", "PersonalInfo_sence_right",
                             "Public_LRbg_2", "Achi_ScrollView"}) {
        board_->find(name)->setVisible(shown);
    }
}

void AchieveLayer::upDataAchievePageView(const AchieveData& list) {
    achievements_ = list.items;
    const int count = static_cast<int>(achievements_.size());
    // Rounds up: 5 achievements make (5 + 1) / 2 = 3 rows. With items 100 high and a step of 120,
    // the height is 3 * 120 - 20 = 340, as the last row has no gap below it, and the first row's
    // middle lies at 340 - 50 = 290.
    const int rows = (count + kColumns - 1) / kColumns;
    const float height = rows * step_.y - kGap.y;
    view_->removeAllChildren();
    view_->setInnerSize({view_->size().width, height});
    view_->jumpToStart();
    firstRowY_ = height - model_->size().height / 2;
    rows_.reset(rows, step_.y);
    rows_.build(*view_);
    board_->find("Achi_empty")->setVisible(count == 0);
    dealArrow();
}

void AchieveLayer::buildRow(int row) {
    // The last row may be short: with 5 achievements, row 2 ends at min(6, 5) and gets just index
    // 4, in the left column.
    const int end = std::min<int>((row + 1) * kColumns, std::ssize(achievements_));
    for (int index = row * kColumns; index < end; ++index) {
        const Ref<Button> item = cloneOf(model_.get());
        item->setVisible(true);
        item->setPosition({model_->position().x + index % kColumns * step_.x, firstRowY_ - row * step_.y});
        view_->addChild(item);
        upDataAchieveItem(item, achievements_[index]);
    }
}

void AchieveLayer::upDataAchieveItem(Button* item, const Achievement& achievement) {
    const Look look = lookOf(achievement);
    const bool isAtGoal = achievement.currFinish == achievement.condition;
    item->setUserData(achievement);
    item->setBright(look != Look::Claimed);
    item->setHighlighted(look == Look::Claimable);
    item->setEnabled(look == Look::Claimable);

    // The look may have changed from a split icon to a whole one, and placePicture clears only the
    // name it is given, so all three go first.
    for (const char* name : {"Completed", "UnCompleted", "GetCompleted"}) item->removeChildByName(name);
    const std::string picture = format("AchieveIcon/achi_%d.png", achievement.id);
    if (look == Look::PartlyDone) {
        // A count beyond the goal, such as 12 of 10, is capped at 1; 1.2 would give the dim part a
        // negative height.
        addSplitIcon(item, picture, std::min(progressOf(achievement), 1.f));
    } else if (Sprite* icon = placePicture(item, picture, iconPosition_, "GetCompleted", kIconZ)) {
        // A goal below 1 that equals the count, such as 0 of 0, is Open too but keeps its full
        // strength.
        if (look == Look::Open && !isAtGoal) icon->setOpacity(kDimOpacity);
    }

    auto* progress = item->find<Text>("Achi_bm_progress");
    progress->setText(localTools::ToChipString(achievement.currFinish, false) + "/" +
                      localTools::ToChipString(achievement.condition, false));
    progress->setVisible(look != Look::Claimed && !(isAtGoal && achievement.currFinish != 0));
    item->find("Achi_text_claim")->setVisible(look == Look::Claimable);
    item->find("Achi_text_claimed")->setVisible(look == Look::Claimed);
    item->find<Text>("Achi_text_des")->setText(achievement.desc);
    item->find<Text>("Achi_bm_chipNumber")->setText(std::to_string(achievement.award));

    const std::string awardPicture = format("ItemIcon/acAwardIcon_%d.png", achievement.awardType);
    // placePicture removes the old icon even when the new picture is missing; the test keeps the
    // old one in that case.
    if (Picture::exists(awardPicture)) placePicture(item, awardPicture, awardIconPosition_, "AwardIcon");
}

// The icon fills with colour from the bottom.
void AchieveLayer::addSplitIcon(Node* item, const std::string& picture, float progress) const {
    Sprite* dim = placePicture(item, picture, iconPosition_, "Completed", kIconZ);
    Sprite* coloured = placePicture(item, picture, iconPosition_, "UnCompleted", kColouredIconZ);
    if (!dim || !coloured) return;
    const Size whole = dim->size();
    // At least 10 of the height stay coloured. For an icon 110 high at a quarter, the dim part is
    // 100 * 0.75 = 75 and the coloured one 35; at full progress nothing is dim.
    const float dimHeight = (whole.height - kLeastColouredHeight) * (1 - progress);

    dim->crop({{0, 0}, {whole.width, dimHeight}});
    // Each part is anchored at its outer edge, so that the two cuts meet in the place of a whole
    // icon.
    dim->setAnchor(kAnchorTop);
    dim->setPositionY(iconPosition_.y + whole.height / 2);
    dim->setOpacity(kDimOpacity);

    coloured->crop({{0, dimHeight}, {whole.width, whole.height - dimHeight}});
    coloured->setAnchor(kAnchorBottom);
    coloured->setPositionY(iconPosition_.y - whole.height / 2);
}

void AchieveLayer::publicScrollView(ScrollEvent event) {
    rows_.build(*view_);
    if (hasComeToRest(event) && wasDraggedVertically(view_)) snapToRows(view_, step_.y);
    dealArrow();
}

void AchieveLayer::dealArrow() {
    updateListArrows(view_, board_->find("PersonalInfo_sence_left"),
                     board_->find("PersonalInfo_sence_right"));
    updateListArrows(view_, board_->find("Public_LRbg_1"), board_->find("Public_LRbg_2"));
}

// ---- Claiming

void AchieveLayer::claim(Button* item) {
    // Disabled before the request goes out, so a second tap cannot claim the same award again.
    item->setEnabled(false);
    if (const auto sparkles = Particles::create("Particle/chengjiu.plist")) {
        sparkles->setPosition(item->size().center());
        item->addChild(sparkles, kSparklesZ);
    }
    claimed_ = item;
    addLoadingRound();
    LandProtocol::getInstance()->sendGetAchieveAward(item->userData<Achievement>()->id);
    playSound("Sound/sfx_button_achievement.ogg");
}

// The reply is what the item shows from now on; the award is the one that the item promised.
void AchieveLayer::onAward(const Achievement& reply) {
    // Emptying claimed_ here means that a reply without a pending claim pays nothing.
    const Ref<Button> item = std::exchange(claimed_, nullptr);
    if (!item) return;
    // Copied, because upDataAchieveItem below overwrites the item's data with the reply.
    const Achievement won = *item->userData<Achievement>();

    const std::string itemName = textOf(format("STR_ITEM_NAME_%d", won.awardType));
    TipsBox::CallTips(TipsBoxType::Ok, formatText("STR_ACHIEVEMENT_SUCCESS", won.award, itemName), "");
    track(Behavior::AchievementReward, {{BehaviorParam::AchievementId, won.id},
                                        {BehaviorParam::ItemId, won.awardType},
                                        {BehaviorParam::Amount, won.award}});
    upDataAchieveItem(item, reply);

    UserInfo& user = *UserInfo::getInstance();
    // The local balances are raised by the promised award before the purse is shown; other kinds
    // of award leave both as they are.
    if (won.awardType == kChipsItem) user.setChipCnt(user.getChipCnt() + won.award);
    if (won.awardType == kDiamondsItem) user.setDiamond(user.getDiamond() + won.award);
    showAwardInPurse(*this, won.awardType);
}
