/*
 * Opens the raise column over a range of amounts, moves its knob by touch or by code, and compares
 * the amount, the knob's percent, the caption and the sounds. The knob travels only part of the
 * track, from 13 to 95 percent, and the amount is spread over that stretch. Hiding the bar returns
 * the chosen amount and closes the column.
 */
#include "Classes/TableComponents/ConfirmBar.h"
#include "Tests/TableComponents/TableStage.h"

using namespace platform;
using namespace test;

namespace {

class RaiseSlider : public TableStage {
protected:
    void open(std::int64_t min, std::int64_t max) {
        // A bar that is already open ignores a new range, so it has to be hidden before each
        // opening.
        bar->HideConfirmBar(0);
        bar->ShowConfirmBar(min, max, 0);
        stepFrames();
    }

    ConfirmBar* bar = add(ConfirmBar::create(), {758, 42});
};

TEST_F(RaiseSlider, DraggingPicksAnAmountAndStopsAtBothEnds) {
    open(100, 1'100);
    const struct {
        // With 82 percent of travel for 1,000 chips, a knob at 20 gives 100 + 7 * 1000 / 82 = 185,
        // fractions dropped.
        int pulledTo, restsAt, amount;
    } cases[] = {{20, 20, 185}, {5, 13, 100}, {94, 94, 1'087}, {110, 95, 1'100}};
    for (const auto& [pulledTo, restsAt, amount] : cases) {
        drag("BetBar", pulledTo);
        EXPECT_EQ(bar->getSliderBar()->percent(), restsAt);
        EXPECT_EQ(text("T_Cmk_mValue"), "$" + std::to_string(amount));
        EXPECT_EQ(bar->getCurValue(), amount);
    }
    bar->ShowConfirmBar(1, 2, 0);
    EXPECT_EQ(bar->HideConfirmBar(0), 1'100);
    EXPECT_EQ(bar->HideConfirmBar(0), ConfirmBar::kNotOpen);
}

TEST_F(RaiseSlider, TheTopIsExactlyAllInWhateverTheRange) {
    using Limits = std::numeric_limits<std::int64_t>;
    for (const auto& [min, max] :
         {std::pair<std::int64_t, std::int64_t>{3, 987'654'321}, {-1, Limits::max()}}) {
        open(min, max);
        drag("BetBar", 100);
        EXPECT_EQ(bar->getCurValue(), max);
    }
}

TEST_F(RaiseSlider, ASetAmountIsKeptExactlyAndSilently) {
    const struct {
        // 607 puts the knob at 13 + 507 * 82 / 1000 = 54, the same place as 600, so the amount
        // can't be read back from the knob. A maximum below the minimum leaves only the minimum.
        int min, max, asked, amount, percent;
    } cases[] = {{100, 1'100, 600, 600, 54},     {100, 1'100, 607, 607, 54}, {100, 1'100, 50, 100, 13},
                 {100, 1'100, 5'000, 1'100, 95}, {500, 500, 500, 500, 13},   {500, 300, 900, 500, 13}};
    for (const auto& [min, max, asked, amount, percent] : cases) {
        open(min, max);
        bar->setCurValue(asked);
        EXPECT_EQ(bar->getCurValue(), amount);
        EXPECT_EQ(bar->getSliderBar()->percent(), percent);
    }
    EXPECT_THAT(sounds.take(), testing::IsEmpty());
}

TEST_F(RaiseSlider, SoundsComeEveryTenPercentAndDoNotPileUp) {
    open(100, 1'100);
    drag("BetBar", 19);
    EXPECT_THAT(sounds.take(), testing::IsEmpty());
    // No frame passes between these six drags, and they leave just three sounds.
    for (const int percent : {25, 35, 45, 95, 55, 95}) drag("BetBar", percent);
    const auto tick = testing::HasSubstr("scrollbarmove");
    EXPECT_THAT(sounds.take(), testing::ElementsAre(tick, tick, "Sound/sfx_game_scrollbarmax.ogg"));
}

TEST_F(RaiseSlider, OnlyTheOpenColumnKeepsTapsFromTheFelt) {
    int feltTaps = 0;
    const auto felt = make<Widget>();
    felt->setSize(visibleSize() * 2);
    felt->onTap([&] { ++feltTaps; });
    table->addChild(felt, -1);
    open(100, 1'100);
    const Vec2 onColumn = bar->find("BetBar_Bg")->boxInWorld().center();
    tapAt(onColumn);
    EXPECT_EQ(feltTaps, 0);
    bar->HideConfirmBar(0);
    stepFrames();
    tapAt(onColumn);
    tapAt(bar->position());
    EXPECT_EQ(feltTaps, 2);
}

}  // namespace
