/*
 * Puts the end of a hand on a player's panel: the two revealed cards, the flash for received
 * chips, and the win or loss amount with its effects. The panel handle keeps no pointer to what it
 * adds. Each lasting node gets a fixed name on the skin or a card holder, and the later fade or
 * removal looks it up by that name. The glow behind a win is part of the panel itself, so it is
 * faded in and out but not removed.
 */
#include <array>

#include "Classes/Table/PlayerPanel.h"
#include "Classes/Table/TableMotion.h"
#include "Classes/Table/TableServices.h"
#include "Classes/TableComponents/Card.h"
#include "Platform/Base/Log.h"
#include "Platform/Render/Label.h"
#include "Platform/Render/Particles.h"
#include "Platform/Render/Sprite.h"

using namespace platform;
using namespace table;

namespace {

// The position is the card's place inside its holder, while the angle turns the holder with the
// card in it.
struct CardHolder {
    const char* name;
    Vec2 cardPosition;
    float angle;
    float delay;
};

// The second card waits for kSlowFade, which is exactly how long the first takes to fade in, so
// the cards appear one after the other.
constexpr std::array<CardHolder, 2> kCardHolders{
    {{"ShowCard_1", {15, 27}, -17, 0}, {"ShowCard_2", {15, 30}, 12, kSlowFade}}};
// Both cards can share this name because each sits in a holder of its own.
constexpr const char* kRevealedCardName = "Card";
constexpr float kRevealedCardFade = 0.8f;

constexpr const char* kWinAmountName = "WinInfo";
constexpr const char* kLossAmountName = "FailInfo";
constexpr const char* kWinFlashName = "Winflash";
// fadeResult and removeResult go by this list, so a result node whose name is not in it would stay
// on the skin.
constexpr std::array kResultNames{kWinAmountName, kLossAmountName, kWinFlashName};

enum SkinZ { kResultZ = 50, kChipSparksZ = 199, kChipFlashZ = 200 };

constexpr float kOwnSparksScale = 1.15f;
constexpr float kOtherSparksScale = 0.73f;
constexpr float kSparksTime = 1.5f;

constexpr float kOwnAmountScale = 0.8f;
constexpr float kOtherAmountScale = 0.7f;
constexpr float kAmountFontSize = 46;
constexpr float kRiseTime = 0.4f;
constexpr float kWinFadeTime = 0.32f;
constexpr float kLossFadeTime = 0.2f;

// Shares of the skin's size
constexpr Vec2 kAmountStart{0.5f, 0.8f};
// This is an offset for moveBy and not a point: the amount starts at 0.8 of the skin's height and
// ends at 1.2, above the upper edge.
constexpr Vec2 kAmountRise{0, 0.4f};
constexpr Vec2 kWinFlashPoint{0.5f, 0.1f};

struct WinFlashPart {
    const char* name;
    int z;
    bool glows;
};

constexpr WinFlashPart kWinFlashParts[] = {
    {"Sprite_5", 0, false}, {"Sprite_1", 11, false}, {"Sprite_2", 12, false}, {"Sprite_3", 13, false},
    {"Sprite_6", 14, true}, {"Sprite_7", 15, true},  {"Sprite_8", 16, true},  {"Sprite_9", 17, true},
};
constexpr Vec2 kWinSparksPosition{-1.5f, 42};
// Above Sprite_5 at 0 and below the other parts, which start at 11.
constexpr int kWinSparksZ = 2;

}  // namespace

// The holders must be empty by now: an earlier card is not taken out here, and a second one would
// lie in the same holder under the same name.
void PlayerPanel::revealCards(Card_Data first, Card_Data second) const {
    const auto reveal = [this](const CardHolder& place, Card_Data data) {
        const auto card = Card::createByType(data.suit, data.point, _Card_Type_::Small, true);
        if (!card) return;
        card->setPosition(place.cardPosition);
        card->setOpacity(0);
        card->runAction(act::sequence({act::delay(place.delay), act::fadeIn(kSlowFade)}));
        Node* holder = skin_->childByName(place.name);
        holder->setRotation(place.angle);
        holder->addChild(card, 0, kRevealedCardName);
    };
    reveal(kCardHolders[0], first);
    reveal(kCardHolders[1], second);
}

void PlayerPanel::fadeRevealedCards() const {
    for (const CardHolder& holder : kCardHolders) {
        fadeAndRemove(skin_->childByName(holder.name)->childByName(kRevealedCardName), kRevealedCardFade);
    }
}

// Empties the holders at once, whatever state the cards are in, and leaves the holders themselves
// for the next reveal.
void PlayerPanel::removeRevealedCards() const {
    for (const CardHolder& holder : kCardHolders) skin_->childByName(holder.name)->removeAllChildren();
}

// Both effects end by themselves, the flash when it has played and the sparks after kSparksTime,
// so they are not in kResultNames. Without the particles the flash still plays.
void PlayerPanel::flashForChips() const {
    Layout* flash =
        addAnimation(*skin_, "Animation/GameScene_yingpai.csb", root_->size().center(), kChipFlashZ);
    flash->setName("GetChipFalsh");
    flash->setScale(effectScale());
    playAndRemove(*flash);

    const auto sparks = Particles::create("Particle/jiangchi.plist");
    if (!sparks) return;
    sparks->setScale(isOwn() ? kOwnSparksScale : kOtherSparksScale);
    sparks->setPosition(skin_->size().center());
    sparks->runAction(act::sequence({act::delay(kSparksTime), act::removeSelf()}));
    skin_->addChild(sparks, kChipSparksZ, "Particlenode");
}

void PlayerPanel::showWin(std::int64_t chips) const {
    playWinFlash();
    addAmount("+" + chipText(chips), "Fonts/GameWinBMfont.fnt", kWinAmountName);
    fadeInAnew(&winGlow(), kWinFadeTime);
}

// The fade runs beside the rise that addAmount started: at 0.2 of its 0.4 seconds the amount is
// fully visible and still moving.
void PlayerPanel::showLoss(std::int64_t chips) const {
    Node& amount = addAmount("-" + chipText(chips), "Fonts/GameFailBMFont.fnt", kLossAmountName);
    amount.setOpacity(0);
    amount.runAction(act::fadeIn(kLossFadeTime));
}

// Replaces an amount of the same name, so a repeated result does not pile up labels. The caller
// may add further actions to the label it gets back.
Node& PlayerPanel::addAmount(const std::string& text, const char* font, const char* name) const {
    const auto amount = Label::create(text, font, kAmountFontSize);
    amount->setScale(isOwn() ? kOwnAmountScale : kOtherAmountScale);
    amount->setPosition(pointOnSkin(kAmountStart));
    amount->runAction(act::moveBy(kRiseTime, pointOnSkin(kAmountRise)));
    skin_->removeChildByName(name);
    skin_->addChild(amount, kResultZ, name);
    return *amount;
}

void PlayerPanel::playWinFlash() const {
    // The old flash has to go before the new one takes the same name, or the lookup could find the
    // wrong one.
    skin_->removeChildByName(kWinFlashName);
    Layout* flash =
        addAnimation(*skin_, "Animation/GameScene_WinFalsh.csb", pointOnSkin(kWinFlashPoint), kResultZ);
    flash->setName(kWinFlashName);
    flash->setScale(effectScale());
    for (const WinFlashPart& part : kWinFlashParts) {
        auto* sprite = flash->childByName<Sprite>(part.name);
        if (!sprite) continue;
        sprite->setZ(part.z);
        if (part.glows) sprite->setBlend(Blend::Additive);
    }
    // Set before play, so that an event on an early frame finds its handler. The sparks become
    // children of the flash and go when it goes.
    flash->onFrameEvent([flash](const std::string& event) {
        log("FrameEventCallFunc mFrame Event = %s", event.c_str());
        const auto sparks = event == "CallPartcle" ? Particles::create("Particle/x_win.plist") : nullptr;
        if (!sparks) return;
        sparks->setPosition(kWinSparksPosition);
        flash->addChild(sparks, kWinSparksZ);
    });
    flash->play();
}

void PlayerPanel::fadeResult() const {
    for (const char* name : kResultNames) fadeAndRemove(skin_->childByName(name), kSlowFade);
    fadeOutAnew(&winGlow(), kSlowFade);
}

// The immediate counterpart of fadeResult: the named nodes are dropped and the glow is made
// transparent without a fade.
void PlayerPanel::removeResult() const {
    for (const char* name : kResultNames) skin_->removeChildByName(name);
    setOpacityAnew(&winGlow(), 0);
}
