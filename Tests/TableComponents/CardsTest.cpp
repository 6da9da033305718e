/*
 * Tests the cards on a stepped stage: which of them exist, how a flip changes sides, at what angle
 * a card is seen edge-on, and how the user's own two cards come and go. Animations are checked by
 * stepping to just before and just after the moment that matters. What a card shows is read from
 * its visible sprites, and how far it has turned from the transform of its first child.
 */
#include "Classes/TableComponents/Card.h"
#include "Classes/TableComponents/SelfCardSetShow.h"
#include "Platform/Render/Sprite.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/Stage.h"
#include "Tests/TableComponents/TableStage.h"

using namespace platform;
using namespace test;

namespace {

using Cards = TableStage;

// The names of the pictures that can be seen.
std::string picturesOf(const Node& node) {
    if (!node.isVisible()) return {};
    const auto* sprite = dynamic_cast<const Sprite*>(&node);
    std::string names = sprite ? sprite->pictureName() : "";
    for (const Node* child : node.children()) names += picturesOf(*child);
    return names;
}

float widthSeen(const Card& card) {
    return card.children().front()->toParent().a;
}

TEST_F(Cards, OnlyTheFiftyTwoExistAndEachHasItsOwnFace) {
    std::set<std::string> faces;
    for (int suit = -1; suit <= 4; ++suit) {
        for (int point = -1; point <= 15; ++point) {
            const auto card = Card::createByType(suit, point, _Card_Type_::Table, true);
            EXPECT_EQ(card != nullptr, suit >= 0 && suit <= 3 && point >= 2 && point <= 14);
            if (card) faces.insert(picturesOf(*card));
        }
    }
    EXPECT_EQ(faces.size(), 52u);
    EXPECT_EQ(picturesOf(*Card::createByType(2, 14, _Card_Type_::Small, true)),
              "Png/CardAndChip/Card_Club_14.png");
}

TEST_F(Cards, AFlipSwapsTheSidesWhileTheCardIsEdgeOn) {
    Card* card = add(Card::createByType(3, 10, _Card_Type_::Table, false), {200, 300});
    int ends = 0;
    card->Rotion(0.3f, nullptr, [&](Node*) { ++ends; });
    // At 60 frames a second the flip takes 18 frames and swaps sides at the ninth. After eight, an
    // even turn stands at 80 of 180 degrees, where the cosine is 0.17, within the tolerance of
    // 0.2.
    stepFrames(8);
    EXPECT_EQ(picturesOf(*card), "Png/CardAndChip/Card_dipai.png");
    EXPECT_NEAR(widthSeen(*card), 0, 0.2);
    stepFrames(2);
    EXPECT_EQ(picturesOf(*card), "Png/CardAndChip/Card_Diamond_10.png");
    stepFrames(8);
    EXPECT_NEAR(widthSeen(*card), 1, 1e-3) << "the face must not end up mirrored";
    EXPECT_EQ(ends, 1);

    // With false as the last argument the call returns a value but does not turn the card, which
    // is still face up a second later.
    EXPECT_TRUE(card->Rotion(0.3f, nullptr, {}, false));
    stepSeconds(1);
    EXPECT_TRUE(card->isFaceUp());
    card->Rotion(0.3f);
    stepSeconds(1);
    EXPECT_FALSE(card->isFaceUp());
}

TEST_F(Cards, UnderTheDistantCameraEveryCardOnScreenIsEdgeOnAfterAQuarterTurn) {
    const auto card = Card::createByType(0, 2, _Card_Type_::Table, false);
    // Before the card is added to the scene the answer is 0.
    EXPECT_EQ(card->SetFunAngle(), 0);
    add(card, {40, 600});
    for (const Vec3 angles : {Vec3{}, Vec3{-30, 0, 0}, Vec3{-30, 0, 70}}) {
        card->setRotation3D(angles);
        EXPECT_NEAR(card->SetFunAngle(), 90, 0.01);
    }

    // As far to the right as the camera is high, it is seen at a slant.
    card->setRotation3D({});
    const Vec3 camera = Stage::get().runningScene()->cameraPosition();
    card->setPosition({camera.x + camera.z, camera.y});
    // The line of sight is already slanted by 45 degrees here, so only the other 45 of the quarter
    // turn are left.
    EXPECT_NEAR(card->SetFunAngle(), 45, 0.01);
}

TEST_F(Cards, OwnCardsRiseSinkAndIgnoreWhatIsNoCard) {
    SelfCardSetShow* hand = add(SelfCardSetShow::create());
    hand->SetShowCard2(false, 0);
    hand->SetCard1({0, 2});
    hand->SetCard1({1, 14});
    for (const Card_Data bad : {Card_Data{}, Card_Data{7, 5}, Card_Data{0, 99}}) hand->SetCard1(bad);
    hand->SetCard2({1, 13});
    ASSERT_EQ(hand->getIsShow(), 2);
    // The first child of the first slot is the card now held: the ace has replaced the two, and
    // the three invalid ones changed nothing.
    const auto* first = static_cast<Card*>(hand->children().front()->children().front().get());
    EXPECT_EQ(first->point(), 14);

    hand->SetShowCard1(false, 0.5f);
    // The second argument is a delay: at 0.4 seconds the card is still unseen, and by 0.8 it has
    // risen to its place.
    stepSeconds(0.4);
    EXPECT_EQ(first->opacity(), 0);
    stepSeconds(0.4);
    EXPECT_EQ(first->opacity(), kOpaque);
    EXPECT_NEAR((first->position() - Vec2{68.5f, 23}).length(), 0, 0.01);

    hand->HideCard();
    // The cards count as shown until they have sunk, about ten frames after HideCard.
    stepFrames(9);
    EXPECT_EQ(hand->getIsShow(), 2);
    stepFrames(2);
    EXPECT_EQ(hand->getIsShow(), 0);
}

}  // namespace
