/*
 * Tests chip stacks and the score board they fly to. A stack is made from an amount, which fixes
 * its chips, and is then sent off by MoveChip or handed to a board by AddChipPile, which opens the
 * board on landing. The tests step the stage and look at the callbacks, the chips and the board's
 * widgets at chosen times.
 */
#include "Classes/TableComponents/Chip.h"
#include "Classes/TableComponents/ChipPile.h"
#include "Classes/TableComponents/ScoreBoard.h"
#include "Tests/TableComponents/TableStage.h"

using namespace platform;
using namespace test;

namespace {

using Chips = TableStage;
using Values = std::vector<std::int64_t>;
using MoveMode = ChipPile::ChipPile_Move_Mode;

// The chips sit under the pile's last child. The reference points into the pile, which has to
// outlive it.
const std::vector<Ref<Node>>& chipsOf(const ChipPile& pile) {
    return pile.children().back()->children();
}

TEST_F(Chips, AStackIsBuiltFromTheLargestChipDown) {
    // A remainder smaller than the smallest chip still gets a 10: 1'234 is laid as 1'240, and 5 as
    // one chip. The largest amount stops at kMaxChips chips.
    const std::pair<std::int64_t, Values> cases[] = {
        {0, {}},
        {-5, {}},
        {5, {10}},
        {1'234, {1'000, 100, 100, 10, 10, 10, 10}},
        {160'050, {100'000, 50'000, 10'000, 50}},
        {266'505'500,
         {100'000'000, 100'000'000, 50'000'000, 10'000'000, 5'000'000, 1'000'000, 500'000, 5'000, 500}},
        {std::numeric_limits<std::int64_t>::max(), Values(ChipPile::kMaxChips, 100'000'000)},
    };
    for (const auto& [amount, expected] : cases) {
        const auto pile = ChipPile::createByValue(amount);
        Values values;
        for (const Node* chip : chipsOf(*pile))
            values.push_back(static_cast<const Chip*>(chip)->getChipValue());
        EXPECT_EQ(values, expected);
        pile->setChipPileValue(-1);
        // The pile reports the amount it was given, not the sum of its chips, and a negative new
        // value leaves it unchanged.
        EXPECT_EQ(pile->getChipPileValue(), amount);
    }
    EXPECT_FALSE(Chip::createByType(15));
    EXPECT_FALSE(Chip::createByType(-1));
}

TEST_F(Chips, TheTopChipLandsFirstAndEvenAnEmptyStackArrives) {
    const struct {
        // The returned wait is the flight time plus 0.035 for each chip: 990 makes ten chips, so
        // 0.6 + 10 * 0.035 = 0.95. It is not the exact moment of the last landing.
        std::int64_t amount;
        float wait, first, last;
    } cases[] = {{990, 0.95f, 0.6f, 0.96f}, {10, 0.635f, 0.6f, 0.6f}, {0, 0.6f, 0.6f, 0.6f}};
    for (const auto& flight : cases) {
        SCOPED_TRACE(flight.amount);
        ChipPile* pile = add(ChipPile::createByValue(flight.amount), {100, 100});
        float now = 0;
        std::vector<std::pair<char, float>> arrivals;
        // The letter is captured by value because the parameter is gone when the callback runs.
        // The clock and the list are captured by reference, so the flight must end within this
        // pass of the loop, and stepping to 1.2 seconds sees to that.
        const auto note = [&](char which) { return [&, which] { arrivals.emplace_back(which, now); }; };
        EXPECT_NEAR(pile->MoveChip(MoveMode::Gather, 0.6f, 0.05f, {400, 300}, true, note('F'), note('L')),
                    flight.wait, 1e-4);
        while ((now += 1.0f / 60) < 1.2f) stepFrames();

        using testing::FloatNear, testing::Pair;
        // Exactly two calls in this order are accepted, so a stack without chips must report both
        // as well.
        EXPECT_THAT(arrivals, testing::ElementsAre(Pair('F', FloatNear(flight.first, 0.02f)),
                                                   Pair('L', FloatNear(flight.last, 0.02f))));
        for (const Node* chip : chipsOf(*pile)) {
            EXPECT_NEAR((chip->localToWorld({}) - Vec2{400, 300}).length(), 0, 0.01);
            EXPECT_FALSE(chip->isVisible());
        }
    }
}

TEST_F(Chips, ABoardOpensWhenTheBetLandsAndTheStackGoes) {
    ScoreBoard* board = add(ScoreBoard::create(), {300, 300});
    const Node* plate = board->find("Infodb");
    // A weak pointer does not keep the stack alive, so it shows that the stack is gone after
    // landing.
    const Weak<ChipPile> pile = add(ChipPile::createByValue(200));
    board->setmValue(400);
    board->setScoreBoardMode(ScoreBoardMode::Raise);
    // This second mode must change nothing: the mark is still the one for Raise.
    board->setScoreBoardMode(ScoreBoardMode{1005});
    board->AddChipPile(pile.get(), board->position(), 0, 0.2f);
    stepSeconds(0.4);
    EXPECT_FALSE(board->getmIsShow());
    stepSeconds(0.5);
    // The board shows the value set on it, not the 200 of the stack that landed.
    EXPECT_EQ(plate->find("Value")->shownText(), "$400");
    EXPECT_EQ(plate->opacity(), kOpaque);
    EXPECT_GT(plate->size().width, plate->find("Value")->size().width);
    EXPECT_EQ(board->find<Widget>("Image_Mark")->picture(), "Png/GameScene/GameScene_R.png");
    EXPECT_FALSE(pile.get());

    board->HideScoreBoard();
    board->setmValue(0);
    board->AddChipPile(add(ChipPile::createByValue(10)), board->position());
    stepSeconds(1);
    EXPECT_EQ(plate->parent()->opacity(), 0) << "chips that land after the street has ended open nothing";
}

TEST_F(Chips, SettingABoardAtOnceEndsItsAnimation) {
    ScoreBoard* board = add(ScoreBoard::create());
    board->HideScoreBoard();
    board->SetScoreBoard(true);
    // A hiding animation that still ran would have lowered the opacity by the end of this second.
    stepSeconds(1);
    EXPECT_EQ(board->find("Infodb")->opacity(), kOpaque);
    EXPECT_EQ(board->find("Infodb")->parent()->opacity(), kOpaque);
}

}  // namespace
