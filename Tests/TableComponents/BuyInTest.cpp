/*
 * Drives the buy-in dialog through its widgets and compares the sit-down requests that come out.
 * One dialog serves a whole test: open() closes it, writes the limits and the chips into the
 * shared room and user, and shows it again. A test that needs a certain config sets it before
 * open(), then drags, taps bt_sit and collects the requests with takeSent.
 */
#include "Classes/Client/ShopEntrance.h"
#include "Classes/Engine/ConfigSystem/ConfigSystem.h"
#include "Classes/TableComponents/SitDownTipLayer.h"
#include "Tests/TableComponents/TableStage.h"

using namespace platform;
using namespace test;

namespace {

constexpr std::int64_t kNoLimit = Room_Info::kNoBuyInLimit;

class BuyIn : public TableStage {
protected:
    BuyIn() {
        setShopOpener([this] { ++shopVisits; });
    }

    // The first wait lets the closing fade run out, since ShowLayer is ignored while it lasts.
    // Limits and chips are written before ShowLayer so that this opening already works with them.
    void open(std::int64_t min, std::int64_t max, std::int64_t chips, int seat = 3) {
        dialog->HideLayer();
        stepSeconds(0.4);
        room.minCarryMoney = min;
        room.maxCarryMoney = max;
        user.setChipCnt(chips);
        dialog->ShowLayer(seat);
        stepSeconds(0.4);
    }

    SitDownTipLayer* dialog = add(SitDownTipLayer::create());
    int shopVisits = 0;
};

TEST_F(BuyIn, TheChoiceIsSentOnceAndOfferedAgainNextTime) {
    room.minBetMoney = 200;
    config().setautofill(false);
    open(2'000, 20'000, 10'000);
    EXPECT_EQ(text("cnt_number"), "$2000");
    EXPECT_EQ(text("max_number"), "10K");
    EXPECT_EQ(text("text_tip"), "Blinds 100 / 200");
    // The range ends at the user's 10'000 chips, not at the room's 20'000, so 37 percent gives
    // 2'000 + 0.37 * 8'000 = 4'960.
    drag("Slider_1", 37);
    EXPECT_EQ(text("cnt_number"), "4960");
    drag("Slider_1", 50);
    tap("CheckBox");
    tap("bt_sit");
    tap("bt_sit");
    const auto sent = takeSent("room_sit_down");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["seat"], 3);
    EXPECT_EQ(sent[0]["carryBet"], 6'000);
    EXPECT_EQ(sent[0]["autofill"], 1);

    open(2'000, 20'000, 10'000);
    EXPECT_EQ(text("cnt_number"), "$6000");
    EXPECT_EQ(text("Slider_1"), "50");
    EXPECT_EQ(text("CheckBox"), "on");
}

TEST_F(BuyIn, WhatIsSentLiesWithinTheLimitsAndTheUsersChips) {
    constexpr int kUntouched = -1;
    // With 12'345 chips the top of the slider sends 12'000, and a remembered 90'000 is cut to the
    // same. With nothing remembered and the slider untouched, the minimum goes out unrounded, as
    // 10'001 does. In the last row the maximum lies below the minimum, and the minimum wins.
    const struct {
        std::int64_t min, max, chips, remembered;
        int slider;
        std::int64_t sent;
    } cases[] = {
        {2'000, 20'000, 12'345, 0, 100, 12'000},         {2'000, 20'000, 12'345, 90'000, kUntouched, 12'000},
        {2'000, 20'000, 90'000, 0, 100, 20'000},         {2'000, 20'000, 2'000, 9'000, 50, 2'000},
        {1'000, kNoLimit, 50'000, 0, 100, 50'000},       {10'001, 20'000, 10'500, 0, kUntouched, 10'001},
        {10'500, 50'000, 40'000, 0, kUntouched, 10'500}, {1'001, 900'000'000, 67'100'000, 0, 100, 67'100'000},
        {5'000, 1'000, 40'000, 0, 100, 5'000},
    };
    for (const auto& [min, max, chips, remembered, slider, expected] : cases) {
        // Every amount sent is remembered for the next opening, so each case overwrites what the
        // one before it left.
        config().setmSitDown_Chip(remembered);
        open(min, max, chips);
        if (slider != kUntouched) drag("Slider_1", slider);
        tap("bt_sit");
        const auto sent = takeSent("room_sit_down");
        ASSERT_EQ(sent.size(), 1u) << expected;
        EXPECT_EQ(sent[0]["carryBet"].asInt64(), expected);
    }
}

TEST_F(BuyIn, TooFewChipsLeadToTheShopAndLeaveNoTrace) {
    open(1'000, kNoLimit, 900);
    EXPECT_TRUE(shows("textnochip") && shows("infinite") && !shows("cnt_number"));
    tap("bt_sit");
    EXPECT_EQ(shopVisits, 1);
    EXPECT_FALSE(dialog->getIsShow());
    stepSeconds(0.1);
    tap("bt_sit");
    EXPECT_EQ(shopVisits, 2) << "the closing fade does not stop the way to the shop";
    EXPECT_TRUE(takeSent("room_sit_down").empty());

    open(1'000, kNoLimit, 1'000);
    open(1'000, kNoLimit, 5'000);
    EXPECT_TRUE(!shows("textnochip") && !shows("infinite") && shows("max_number"));
    drag("Slider_1", 50);
    EXPECT_EQ(text("cnt_number"), "3000");
    // The dialog has put the user's chips in place of kNoLimit in the room itself. The slider's
    // middle follows from it: 1'000 + 4'000 / 2 = 3'000.
    EXPECT_EQ(room.maxCarryMoney, 5'000);
}

TEST_F(BuyIn, NoSeatIsAskedForWithoutOneOrWhileSeated) {
    open(1'000, 5'000, 9'000, kNoSeat);
    tap("bt_sit");
    open(1'000, 5'000, 9'000);
    // The seat is taken only after the dialog has opened, so the tap itself has to notice it.
    room.ownSeat = 2;
    tap("bt_sit");
    EXPECT_TRUE(takeSent("room_sit_down").empty());

    tapAt({20, 20});
    dialog->ShowLayer(1);
    stepSeconds(0.4);
    EXPECT_FALSE(dialog->isVisible()) << "an opening during the closing fade is ignored";
}

}  // namespace
