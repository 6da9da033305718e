/*
 * Drives lists, pages and a table with simulated drags, taps, wheel turns and stepped time, then
 * compares where they stop and what they report. The fixture puts a 400 by 300 view on an empty
 * scene, and listOf() fills it with rows of 100, so five rows leave 200 to scroll. Scroll events
 * gather in one member; taps, and in some tests selections or page numbers, gather in a string, so
 * that one comparison checks their order as well as their number.
 */
#include <gtest/gtest.h>

#include "Platform/Scene/Input.h"
#include "Platform/Widgets/Button.h"
#include "Platform/Widgets/PageView.h"
#include "Platform/Widgets/Panel.h"
#include "Platform/Widgets/TableView.h"
#include "Tests/Support/Frames.h"

using namespace platform;
using namespace test;
using Events = std::vector<ScrollEvent>;

namespace {

constexpr Vec2 kMiddle{200, 150};

class ScrollingTest : public testing::Test {
protected:
    void show(ScrollView* view) {
        view->setSize({400, 300});
        view->onScroll([this](ScrollView*, ScrollEvent event) {
            // Scrolling is dropped so that a test can compare the whole record with just the
            // events that end or bounce a movement.
            if (event != ScrollEvent::Scrolling) events.push_back(event);
        });
        runEmptyScene()->addChild(view);
    }

    template <class List = ListView>
    List* listOf(int count) {
        const auto list = make<List>();
        show(list);
        const auto row = make<Button>();
        row->setSize({400, 100});
        // Set before the copies are made, since they take the handler along: the first test taps
        // row 1 and hears it.
        row->onTap([this] { heard += "tap "; });
        list->setItemModel(row);
        while (list->itemCount() < count) list->addModelCopy();
        return list;
    }

    Events events;
    std::string heard;
};

}  // namespace

TEST_F(ScrollingTest, ARowIsSelectedBeforeItIsTappedAndADragDoesNeither) {
    ListView* list = listOf(10);
    list->onSelection([&](ListView*, ListView::Selection phase, int index) {
        if (phase == ListView::Selection::Ended) heard += std::to_string(index) + " ";
    });
    // The view's 300 less the 1,000 of ten rows: y points up, so a list that shows its top has its
    // lower edge 700 below the view's.
    EXPECT_EQ(list->innerPosition().y, -700);
    tapAt(kMiddle);
    dragFrom(kMiddle, {0, 30});
    EXPECT_EQ(heard, "1 tap ");
    EXPECT_NEAR(list->hiddenAtStart(), 30, 0.01);
    EXPECT_EQ(events, Events{ScrollEvent::InertiaEnded});

    list->setEnabled(false);
    tapAt(kMiddle);
    EXPECT_EQ(heard, "1 tap ");
}

TEST_F(ScrollingTest, AFlingGlidesOnAndBouncesOnceAtTheEnd) {
    ListView* list = listOf(5);
    dragFrom(kMiddle, {0, 140}, Release::Flung);
    stepSeconds(2);
    // The drag covers 140 of the hidden 200 and the glide the rest. The bounce is the one event:
    // no InertiaEnded comes with it.
    EXPECT_EQ(events, Events{ScrollEvent::BounceBottom});
    EXPECT_EQ(list->innerPosition().y, 0);

    // A sixth row raises the range from 200 to 300, but what is shown must stay where it was.
    list->addModelCopy();
    EXPECT_EQ(list->hiddenAtStart(), 200);
    Input::get().wheel(kMiddle, {0, 9});
    EXPECT_EQ(list->hiddenAtStart(), 0);
    EXPECT_EQ(events.back(), ScrollEvent::BounceTop);
}

TEST_F(ScrollingTest, TheWheelStopsWhereATouchWouldStop) {
    struct Case {
        bool touchable, swallows, visible, scrolls;
    };
    // Only the first cover is touchable, swallowing and visible at once; each of the others lacks
    // one of the three and lets the wheel through.
    const Case cases[] = {{true, true, true, false},
                          {true, false, true, true},
                          {false, true, true, true},
                          {true, true, false, true}};
    ListView* list = listOf(5);  // its rows swallow touches, but the list hears of them first
    for (const Case& c : cases) {
        const auto cover = make<Panel>();
        cover->setSize({100, 100});
        cover->setTouchEnabled(c.touchable);
        cover->setSwallowTouches(c.swallows);
        cover->setVisible(c.visible);
        list->parent()->addChild(cover);
        const float before = list->hiddenAtStart();
        Input::get().wheel({50, 50}, {0, -1});
        EXPECT_EQ(list->hiddenAtStart() != before, c.scrolls) << c.touchable << c.swallows << c.visible;
        cover->removeFromParent();
        // Takes back a turn that reached the list, after the cover is gone, so that the next case
        // has room to scroll.
        Input::get().wheel({50, 50}, {0, 1});
    }
}

TEST_F(ScrollingTest, TheInnermostListUnderTheWheelScrollsAlone) {
    ListView* outer = listOf(5);
    const auto inner = make<ListView>();
    inner->setSize({200, 100});
    const auto line = make<Button>();
    line->setSize({200, 50});
    inner->setItemModel(line);
    while (inner->itemCount() < 4) inner->addModelCopy();
    outer->item(0)->addChild(inner);  // the top row, a button, holds it on its left half

    // Both points lie in the top row, at heights 200 to 300, but the inner list ends at x 200. Its
    // four lines of 50 leave it 100 to scroll.
    Input::get().wheel({100, 250}, {0, -1});
    EXPECT_GT(inner->hiddenAtStart(), 0);
    EXPECT_EQ(outer->hiddenAtStart(), 0);
    Input::get().wheel({300, 250}, {0, -1});
    EXPECT_GT(outer->hiddenAtStart(), 0);
}

TEST_F(ScrollingTest, ContentThatFitsStillBouncesAndADragOutlivesItsRow) {
    ListView* list = listOf(2);
    list->onScroll([&](ScrollView*, ScrollEvent event) {
        // Empties the list from inside its own event, so the list must go on without the row that
        // the drag began on.
        if (event == ScrollEvent::BounceTop) list->removeAllItems();
    });
    dragFrom(kMiddle, {0, -100});
    stepSeconds(1);
    EXPECT_EQ(list->itemCount(), 0);
    EXPECT_EQ(list->innerPosition().y, 0);
}

TEST_F(ScrollingTest, ATimedScrollIsEvenClampedAndSilentWhenItGoesNowhere) {
    ListView* list = listOf(5);
    list->scrollBy(500, 1);
    stepSeconds(0.5);
    // The 500 is cut to the possible 200 before the time is shared out, so half the time gives
    // 100. Cut only on the way, it would already be at 200.
    EXPECT_NEAR(list->hiddenAtStart(), 100, 1);
    stepSeconds(1);
    list->scrollBy(50, 0.1f);
    stepSeconds(1);
    EXPECT_EQ(events, Events{ScrollEvent::TimedScrollEnded});
}

TEST_F(ScrollingTest, PagesTurnPastTheThresholdAndMayBeAddedMeanwhile) {
    PageView* pages = listOf<PageView>(2);
    pages->setTurnThreshold(80);
    pages->onTurn([&](PageView*) {
        heard += std::to_string(pages->currentPage());
        if (pages->currentPage() == pages->itemCount() - 1) pages->addModelCopy();
    });
    // The handler is called after each drag, turned or not: 60 is under the threshold and stays on
    // 0, and the last drag has no page before 0. Reaching pages 1 and 2 adds a page each time,
    // which makes four pages of 400.
    for (const float distance : {-60.f, -100.f, -100.f, 100.f, 100.f, 100.f}) {
        dragFrom(kMiddle, {distance, 0});
        stepSeconds(0.5);
    }
    EXPECT_EQ(heard, "012100");
    EXPECT_EQ(pages->innerSize(), (Size{1600, 300}));
}

TEST_F(ScrollingTest, ATableReusesTheCellsThatLeaveTheView) {
    // The table works with this very object, as the counts read from it show, so it has to outlive
    // the table.
    static struct : TableSource {
        int made = 0;
        int touched = -1;
        int numberOfCellsInTableView(TableView*) override { return 100; }
        Size tableCellSizeForIndex(TableView*, int) override { return {400, 100}; }
        void tableCellTouched(TableView*, int index) override { touched = index; }
        Ref<Node> tableCellAtIndex(TableView* table, int) override {
            if (const Ref<Node> spare = table->takeSpareCell()) return spare;
            ++made;
            return make<Node>();
        }
    } source;
    const auto table = make<TableView>(source);
    show(table);
    table->reloadData();
    table->scrollBy(2000, 1);
    stepSeconds(1.1);
    tapAt(kMiddle);
    // With 2,000 hidden, row 20 is at the top, and the middle, 150 further down, falls in row 21.
    EXPECT_EQ(source.touched, 21);
    // Between two whole rows the view shows parts of four, so four cells are enough for the whole
    // way.
    EXPECT_EQ(source.made, 4);
    EXPECT_FALSE(table->cell(0));
}
