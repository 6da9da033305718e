/*
 * Draws the changing parts of one player's panel at the table. Apart from the head, which hangs on
 * root_, the pieces added here are children of skin_ and are found again by tag or name, so the
 * node tree itself is the state and the methods can be const. playFold() and showFolded() mark the
 * same fold, one with an animation and one at once. clearHand() takes away what a hand has left
 * behind, so that the panel is ready for the next.
 */
#include "Classes/Table/PlayerPanel.h"

#include "Classes/Client/Records/TablePalyerInfo.h"
#include "Classes/Engine/Tools/localTools.h"
#include "Classes/Public/Pictures/SpriteUrlNode.h"
#include "Classes/Table/TableMotion.h"
#include "Classes/TableComponents/Chat/MsgPanel.h"
#include "Classes/TableComponents/GameExpPancel.h"
#include "Classes/TableComponents/ReckonTimerSet.h"
#include "Classes/TableComponents/SelfCardSetShow.h"
#include "Platform/Base/Random.h"
#include "Platform/Widgets/Text.h"

using namespace platform;
using namespace table;

namespace {

enum SkinTag {
    kHandTypeTag = 100,
    kFirstLeavingTag = 500,  // captions that are fading out
    kLastLeavingTag = 600,
    kExperienceTag = 2007,
    kTurnRingTag = 2064,
    kOwnCardsTag = 2065,
};

// A first bubble at 110 lies over the hand type and the fold mark but under the fold flash at 200;
// a second one at 211 lies over the flash too.
enum SkinZ {
    kTurnRingZ = 0,
    kOwnCardsZ = 1,
    kExperienceZ = 50,
    kHandTypeZ = 100,
    kFoldMarkZ = 100,
    kFirstBubbleZ = 110,
    kBubbleZStep = 101,
    kFoldFlashZ = 200,
};

constexpr const char* kHeadName = "Icon";
constexpr const char* kFoldMarkName = "Out";
constexpr const char* kBubbleName = "MsgPanel";

constexpr float kOwnHeadScale = 0.90625f;
constexpr float kOtherHeadScale = 0.5807292f;
constexpr float kOtherEffectScale = 0.75f;
constexpr float kOwnExtrasY = -5;
constexpr float kOwnCardsCutAbovePlateMiddle = 7;
constexpr float kOwnBubbleY = 190;
constexpr float kOtherBubbleY = 115;

// Shares of the skin's size
constexpr Vec2 kFoldMarkPoint{0.6746f, 0.2606f};
constexpr Vec2 kHandTypePoint{0.5f, 1.22f};

constexpr float kShowdownCaptionTime = 9;

}  // namespace

Vec2 PlayerPanel::pointOnSkin(Vec2 share) const {
    // A share above 1 falls outside the skin: on a skin 200 high, kHandTypePoint gives a y of 244.
    return {skin_->size().width * share.x, skin_->size().height * share.y};
}

float PlayerPanel::effectScale() const {
    return isOwn() ? 1 : kOtherEffectScale;
}

void PlayerPanel::showHead(const TablePalyerInfo& player, int z) const {
    // Clears the name for the new head, so that a change of player does not leave two heads on top
    // of each other.
    root_->removeChildByName(kHeadName);
    const auto head = makeRoundHead(player.getm_playerID(), player.getm_headImg(),
                                    isOwn() ? kOwnHeadScale : kOtherHeadScale);
    head->setPosition(root_->size().center());
    root_->addChild(head, z, kHeadName);
}

void PlayerPanel::showStack(std::int64_t chips) const {
    skin_->childByName<Text>("T_Value")->setText(localTools::ToChipString(chips, true));
}

void PlayerPanel::hideStack() const {
    // The stack is hidden by opacity and not by visibility, because fadeInStack() brings it back
    // with a fade.
    skin_->childByName("T_Value")->setOpacity(0);
    skin_->childByName("T_Value_bg")->setOpacity(0);
}

void PlayerPanel::fadeInStack(float duration) const {
    skin_->childByName("T_Value")->runAction(act::fadeIn(duration));
    skin_->childByName("T_Value_bg")->runAction(act::fadeIn(duration));
}

void PlayerPanel::addOwnExtras() const {
    const auto add = [this](Node* extra, float y, int z, int tag) {
        if (!extra) return;
        extra->setPosition({skin_->size().width / 2, y});
        skin_->addChild(extra, z, tag);
    };
    // Each extra is added only if missing, so the method can be called again without doubling
    // them.
    if (!experienceBar()) add(GameExpPancel::create(), kOwnExtrasY, kExperienceZ, kExperienceTag);
    // The cards rise out of the stack's plate, which lies over them and so hides where they are cut off.
    const float cut = skin_->childByName("T_Value_bg")->position().y + kOwnCardsCutAbovePlateMiddle;
    if (!ownCards()) add(SelfCardSetShow::create(), cut, kOwnCardsZ, kOwnCardsTag);
}

SelfCardSetShow* PlayerPanel::ownCards() const {
    return skin_->childByTag<SelfCardSetShow>(kOwnCardsTag);
}

GameExpPancel* PlayerPanel::experienceBar() const {
    return skin_->childByTag<GameExpPancel>(kExperienceTag);
}

bool PlayerPanel::hideOwnCards() const {
    SelfCardSetShow* cards = ownCards();
    // The result tells the caller whether there were cards in view to hide.
    if (!cards || cards->getIsShow() == 0) return false;
    cards->HideCard();
    return true;
}

void PlayerPanel::playFold() const {
    // The marks are changed before the early return, so the shade comes up even if the fold mark
    // is already there.
    setOpacityAnew(&allInMark(), 0);
    fadeInAnew(&shade(), kQuickFade);
    if (skin_->childByName(kFoldMarkName)) return;
    Layout* flash =
        addAnimation(*skin_, "Animation/GameScene_OutFlash.csb", pointOnSkin(kFoldMarkPoint), kFoldFlashZ);
    // The flash takes the name of the still mark. This keeps showFolded() from adding a second
    // mark, and clearHand() removes whichever of the two is there.
    flash->setName(kFoldMarkName);
    flash->setScale(effectScale());
    flash->play();
}

void PlayerPanel::showFolded() const {
    shade().setOpacity(kOpaque);
    if (skin_->childByName(kFoldMarkName)) return;
    const auto mark = ImageView::create("Png/GameScene/GameScene_out.png");
    mark->setScale(effectScale());
    mark->setPosition(pointOnSkin(kFoldMarkPoint));
    skin_->addChild(mark, kFoldMarkZ, kFoldMarkName);
}

ReckonTimerSet* PlayerPanel::turnRing() const {
    return skin_->childByTag<ReckonTimerSet>(kTurnRingTag);
}

void PlayerPanel::addTurnRing(ReckonTimerSet& ring) const {
    ring.setPosition(skin_->size().center());
    skin_->addChild(&ring, kTurnRingZ, kTurnRingTag);
}

void PlayerPanel::closeTurnRing() const {
    if (ReckonTimerSet* ring = turnRing()) ring->closeTimer(false);
}

void PlayerPanel::showHandType(const std::string& text, const std::string& name, float seconds) const {
    // Frees kHandTypeTag for the new caption, as later lookups go by that tag.
    dismissHandType();
    // The caption in the layout serves only as a pattern; the copy is what gets shown and removed.
    const auto caption = cloneOf(skin_->childByName<Widget>("CardTypeBg"));
    caption->childByName<Text>("CardTypeText")->setText(text);
    caption->setName(name);
    caption->setVisible(true);
    caption->setOpacity(0);
    caption->setPosition(pointOnSkin(kHandTypePoint));
    // A negative time stands for the showdown: the caption stays for 9 seconds, fades and removes
    // itself. With a time of 0 or more it only fades, and the unseen node stays until
    // dismissHandType() is called.
    const bool isForShowdown = seconds < 0;
    caption->runAction(
        act::sequence({act::fadeIn(kQuickFade), act::delay(isForShowdown ? kShowdownCaptionTime : seconds),
                       act::fadeOut(kQuickFade), isForShowdown ? act::removeSelf() : nullptr}));
    skin_->addChild(caption, kHandTypeZ, kHandTypeTag);
}

bool PlayerPanel::rewriteHandType(const std::string& text, const std::string& name) const {
    const Node* caption = skin_->childByTag(kHandTypeTag);
    // The name tells which caption is up. Only the same one is rewritten, without starting its
    // fades again; false means that nothing was changed.
    if (!caption || caption->name() != name) return false;
    caption->childByName<Text>("CardTypeText")->setText(text);
    return true;
}

void PlayerPanel::dismissHandType() const {
    Node* caption = skin_->childByTag(kHandTypeTag);
    if (!caption) return;
    // The old caption gives up its tag so that a new one can be shown while it fades. A random tag
    // from 500 to 600 keeps captions that leave together mostly apart.
    caption->setTag(random::between(kFirstLeavingTag, kLastLeavingTag));
    // Otherwise the delay and fade begun in showHandType() would go on working against the fade
    // below.
    caption->stopAllActions();
    fadeAndRemove(caption, kQuickFade);
}

void PlayerPanel::clearHand() const {
    setOpacityAnew(&shade(), 0);
    setOpacityAnew(&allInMark(), 0);
    dismissHandType();
    removeRevealedCards();
    removeResult();
    skin_->removeChildByName(kFoldMarkName);
    // Only the cards are released; the node that holds them stays for the next hand.
    if (SelfCardSetShow* cards = ownCards()) cards->ReleaseAllCard();
}

void PlayerPanel::showBubble(Node& bubble) const {
    int z = kFirstBubbleZ;
    if (auto* previous = skin_->childByName<MsgPanel>(kBubbleName)) {
        // The new bubble must lie over the one still closing: the layers run 110, 211, 312 while
        // the bubble before is found, and start again at 110 when there is none.
        z = previous->z() + kBubbleZStep;
        // Without the new name, the next lookup could find the closing bubble instead of the
        // latest.
        previous->setName("unMsgPanel");
        previous->HideLayer();
    }
    bubble.setPosition({skin_->size().width / 2, isOwn() ? kOwnBubbleY : kOtherBubbleY});
    skin_->addChild(&bubble, z, kBubbleName);
}
