/*
 * Shows a pop-up with seven day cards and lets the user claim today's with a tap. init reads
 * positions from the layout's marker nodes and builds the cards from the calendar that
 * LandProtocol holds. A tap runs claim, which sends NET_REQ_LOGIN_AWARD; the answer comes through
 * HandleMsg to onAward, which stores the award, unfolds a tip with the prize and turns the card
 * into a claimed one. While there is an award to take the back button is hidden, and the claim's
 * outcome or a slow reply brings it back.
 */
#include "Classes/Shop/Rewards/LoginAwardLayer.h"

#include "Classes/Client/ClientProtocol.h"
#include "Classes/Client/LandProtocol.h"
#include "Classes/Engine/MsgSystem/MsgSystem.h"
#include "Classes/Engine/SoundSystem/SoundSystem.h"
#include "Classes/Engine/TextSystem/Texts.h"
#include "Classes/Engine/Tracking/TrackSystem.h"
#include "Classes/Public/Screen/Busy.h"
#include "Classes/Public/Screen/Layouts.h"
#include "Classes/Public/Screen/PopupMotion.h"
#include "Classes/Public/Tips/MaskTouchLayer.h"
#include "Classes/Public/Tools/TimerNode.h"
#include "Classes/Shop/PlacePicture.h"
#include "Classes/Shop/Rewards/AwardItems.h"
#include "Platform/Actions/Actions.h"
#include "Platform/Base/Log.h"
#include "Platform/Scene/Stage.h"
#include "Platform/Widgets/Button.h"

using namespace platform;

namespace {

enum Z { kClaimedTextZ = 1, kMaskZ = 100, kTipZ };

constexpr int kDays = 7;
constexpr int kCardsPerRow = 4;
constexpr int kDefaultPicture = 402001;

constexpr const char* kCardFace = "Png/LoginAwardLayer/Loginaward_zhengmian.png";
constexpr const char* kTodaysFace = "Png/LoginAwardLayer/Loginaward_zhengmianfg.png";
constexpr const char* kClaimedBand = "Png/LoginAwardLayer/Loginaward_hb.png";
constexpr float kClaimedTextSize = 20;
constexpr float kDayTextSize = 28;
constexpr float kAmountTextSize = 40;

constexpr SpringClosing kClosing{.shadeTime = 0.5f, .boxTime = 0.5f, .boxScale = 0.4f};
constexpr float kPulseTime = 1;
constexpr int kPulseLowOpacity = 55;
constexpr int kSecondsBeforeSpinner = 6;
constexpr float kCaptionFadeTime = 0.75f;

constexpr float kTipTime = 0.3f;
constexpr Vec2 kFoldedTipScale{1, 0.1f};
constexpr float kTipLineShare = 0.5438f;  // of the tip's height
constexpr float kTipHalfGap = 5;

constexpr const char* kTimerName = "TimerNode";
constexpr const char* kMaskName = "maskLayer";

std::string awardPicture(int pictureId) {
    return format("Png/LoginAwardLayer/LgAwad_%d.png", pictureId);
}

Label* addLabel(Node* parent, std::string text, float size, Vec2 position) {
    const auto label = Label::create(std::move(text), kRegularFont, size);
    label->setPosition(position);
    parent->addChild(label);
    return label;
}

}  // namespace

void LoginAwardLayer::callShowLayer() {
    showOnRunningScreen<LoginAwardLayer>(kLoginAwardTag);
}

bool LoginAwardLayer::init() {
    const auto root = loadScreenLayout("UI/LoginAwardLayer/LoginAwardLayer.csb");
    if (!root) return false;
    setName("LoginAwardLayer");
    addChild(root, 0, 0);
    shade_ = root->find("panel");
    board_ = shade_->find("loginaward_db");
    auto* back = board_->find<Button>("lgAd_btBack");
    back->onTap([this] { HideLayer(); });
    backButton_ = back;

    const auto placeOf = [this](std::string_view marker) { return board_->find(marker)->position(); };
    // The order must follow the fields of CardPlaces: icon, claimed band, claimed text, open band,
    // open text.
    places_ = {placeOf("lgAd_NodeAdIcon"), placeOf("lgAd_sprGetBg"), placeOf("lgAd_txtGetTxt"),
               placeOf("lgAd_sprUnGetBg"), placeOf("lgAd_txtUnGetTxt")};
    firstCard_ = placeOf("lgAd_sprAdBg");
    // With the first card at (100, 400), lgAd_NodeR at x 250 and lgAd_NodeD at y 200, the step is
    // (150, 200). The marker card is removed just after this, so its position has to be read
    // first.
    cardStep_ = {placeOf("lgAd_NodeR").x - firstCard_.x, firstCard_.y - placeOf("lgAd_NodeD").y};
    board_->removeChildByName("lgAd_sprAdBg");
    upDateLoginAward();
    return true;
}

void LoginAwardLayer::ShowLayer() {
    springOpen(shade_, board_);
}

void LoginAwardLayer::HideLayer() {
    springClose(
        shade_, board_, [this] { removeFromParent(); }, kClosing);
}

// ---- The cards

void LoginAwardLayer::upDateLoginAward() {
    const LoginAward* calendar = LandProtocol::getInstance()->getLoginAward();
    // Without a calendar no card is made, todaysCard_ stays null and the back button is shown.
    for (int index = 0; calendar && index < kDays; ++index) {
        const int day = index + 1;
        // With loginDay 3, days 1 and 2 are Claimed, day 3 is Today and days 4 to 7 are Later.
        const CardState state = day < calendar->loginDay    ? CardState::Claimed
                                : day == calendar->loginDay ? CardState::Today
                                                            : CardState::Later;
        const auto card = Button::create(state == CardState::Today ? kTodaysFace : kCardFace);
        // Day 6 has index 5, so it goes to column 1 of row 1, one step right of and one step below
        // the first card.
        const int column = index % kCardsPerRow, row = index / kCardsPerRow;
        card->setName(format("day%d", day));
        card->setPosition(firstCard_ + Vec2{column * cardStep_.x, -row * cardStep_.y});
        card->setTouchEnabled(false);
        // Must come after the position is set, which the highlight copies, and after the touch is
        // switched off, which would otherwise undo makeClaimable.
        if (state == CardState::Today) makeClaimable(card);
        board_->addChild(card, 0, index);

        // A calendar with fewer than seven items gets the default picture for the days it doesn't
        // cover.
        const bool isListed = index < std::ssize(calendar->awardItems);
        makeCard(card, state, day, isListed ? calendar->awardItems[index].awardItemImgId : kDefaultPicture);
    }
    // The way out is hidden only while there is an award to take.
    backButton_->setVisible(todaysCard_ == nullptr);
}

void LoginAwardLayer::makeCard(Node* card, CardState state, int day, int pictureId) const {
    placePicture(card, awardPicture(pictureId), places_.icon, "Icon");
    if (state == CardState::Claimed) {
        placePicture(card, kClaimedBand, places_.claimedBand);
        addLabel(card, textOf("STR_LOGINREWARD_RECEIVED"), kClaimedTextSize, places_.claimedText);
        return;
    }
    // An unclaimed card names its band and caption, because updateSelBt looks them up as txtbg and
    // txt.
    placePicture(card, "Png/LoginAwardLayer/Loginaward_hb1.png", places_.openBand, "txtbg");
    Label* caption = addLabel(card, formatText("STR_LOGINREWARD_DAY", day), kDayTextSize, places_.openText);
    caption->setName("txt");
    caption->setColor(kBlack);
}

void LoginAwardLayer::makeClaimable(Button* card) {
    todaysCard_ = card;
    card->setTouchEnabled(true);
    card->setZoomsOnPress(false);
    card->setEfectSwitch(false);
    card->onTap([this] { claim(); });
    highlight_ = placePicture(board_, "Png/LoginAwardLayer/Loginaward_zhengmian1.png", card->position());
    startAction(true);
}

void LoginAwardLayer::startAction(bool pulses) {
    if (!highlight_) return;
    // Stopping first keeps a second call from adding another pulse to a running one.
    highlight_->stopAllActions();
    if (!pulses) return;
    highlight_->runAction(
        act::forever(act::sequence({act::fadeTo(kPulseTime, kPulseLowOpacity), act::fadeIn(kPulseTime)})));
}

// ---- Claiming

void LoginAwardLayer::claim() {
    todaysCard_->setTouchEnabled(false);
    // After six seconds without an answer the spinner appears and the back button returns, so a
    // lost reply doesn't hold the user here.
    const auto onSlowReply = [this] {
        showBusy(this);
        backButton_->setVisible(true);
    };
    addChild(TimerNode::createTimer(TimerNode::kSecondsDown, kSecondsBeforeSpinner, onSlowReply), 0,
             kTimerName);
    takeReplies();
    ClientProtocol::getInstance()->HandleMsg(NET_REQ_LOGIN_AWARD);
    playSound("Sound/sfx_button_loginreward.ogg");
}

// Any message passed in ends the wait: the spinner and the timer go before its type is looked at.
// Once an award is stored, later messages do nothing more.
bool LoginAwardLayer::HandleMsg(const localMessage& message) {
    hideBusy(this);
    removeChildByName(kTimerName);
    if (award_) return false;
    const auto* award =
        message.m_nMsgType == NET_SUC_LOGIN_AWARD ? message.data<ClaimedLoginAward>() : nullptr;
    if (award) {
        onAward(*award);
        return false;
    }
    // Reached on another message type, or if the award message brings no data. The way out opens
    // in both cases, but today's card can be tapped again only after NET_ERR_GAME.
    backButton_->setVisible(true);
    if (message.m_nMsgType == NET_ERR_GAME && todaysCard_) todaysCard_->setTouchEnabled(true);
    return false;
}

void LoginAwardLayer::onAward(const ClaimedLoginAward& award) {
    // Stored first, because fillResult reads it once the tip has unfolded, and HandleMsg takes it
    // as the sign that the claim is done.
    award_ = award;
    if (LoginAward* calendar = LandProtocol::getInstance()->getLoginAward()) {
        track(Behavior::LoginReward, {{BehaviorParam::AwardDay, calendar->loginDay},
                                      {BehaviorParam::ItemId, award.itemId},
                                      {BehaviorParam::Amount, award.num}});
        calendar->isCanRecive = false;
    }
    showAwardInPurse(*this, award.itemId);
    showRecevieResult();
    updateSelBt();
}

// Today's card turns into a claimed one.
void LoginAwardLayer::updateSelBt() {
    if (!todaysCard_) return;
    startAction(false);
    todaysCard_->setTouchEnabled(false);
    todaysCard_->setPicture(kCardFace);
    if (Node* openBand = todaysCard_->childByName("txtbg"))
        openBand->runAction(act::fadeOut(kCaptionFadeTime));
    // The band waits 0.75 seconds while the old caption fades out, then appears together with the
    // new one; both sequences end after 1.5 seconds.
    if (Sprite* band = placePicture(todaysCard_, kClaimedBand, places_.claimedBand)) {
        band->setOpacity(0);
        band->runAction(act::sequence({act::delay(kCaptionFadeTime), act::fadeIn(kCaptionFadeTime)}));
    }
    auto* caption = todaysCard_->childByName<Label>("txt");
    // Runs between the two fades, while the caption is invisible, so the change of text, size,
    // colour and place isn't seen.
    const auto reword = [this, caption] {
        caption->setText(textOf("STR_LOGINREWARD_RECEIVED"));
        caption->set(&TextStyle::size, kClaimedTextSize);
        caption->setColor(kWhite);
        caption->setPosition(places_.claimedText);
        caption->setZ(kClaimedTextZ);
    };
    caption->runAction(
        act::sequence({act::fadeOut(kCaptionFadeTime), act::call(reword), act::fadeIn(kCaptionFadeTime)}));
}

// ---- The tip that shows what was won

void LoginAwardLayer::showRecevieResult() {
    resultTip_ =
        placePicture(this, "Background/Loginaward_Tipdb.png", visibleSize().center(), "tipdb", kTipZ);
    // Without the tip, fillResult never runs to bring the back button back, so it is shown at
    // once.
    if (!resultTip_) return backButton_->setVisible(true);
    const auto mask = MaskTouchLayer::create(0, [this](bool) { closeResult(); });
    mask->setChosenNode(resultTip_);
    addChild(mask, kMaskZ, kMaskName);
    resultTip_->setScale(kFoldedTipScale);
    resultTip_->runAction(act::sequence({act::scaleTo(kTipTime, 1), act::call([this] { fillResult(); })}));
}

// Runs when the tip has reached full scale. The icon's right edge lies 5 left of the middle and
// the text's left edge 5 right of it, which leaves a gap of 10 whatever their widths.
void LoginAwardLayer::fillResult() {
    const Vec2 middle{resultTip_->size().width / 2, resultTip_->size().height * kTipLineShare};
    const Vec2 halfGap{kTipHalfGap, 0};
    if (Sprite* icon = placePicture(resultTip_, awardPicture(award_->awardItemImgId), middle - halfGap)) {
        icon->setAnchor(kAnchorRight);
    }
    addLabel(resultTip_, format("x%d", award_->num), kAmountTextSize, middle + halfGap)
        ->setAnchor(kAnchorLeft);
    backButton_->setVisible(true);
}

void LoginAwardLayer::closeResult() {
    // Taps are ignored while the tip still unfolds or already folds, so it can't close before
    // fillResult has run.
    if (resultTip_->hasActions()) return;
    resultTip_->runAction(act::sequence({act::scaleTo(kTipTime, kFoldedTipScale), act::hide(),
                                         act::call([this] { removeChildByName(kMaskName); })}));
}
