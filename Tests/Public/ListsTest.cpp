/*
 * Checks the helpers that lists, lazily built rows, scrolling texts and tab strips share, on real
 * widgets in an empty scene. The list tests start from a fixture whose list has no rows until
 * grow() adds a batch. They then move the inner container or step frames, and compare what is
 * hidden, built or marked with worked numbers.
 */
#include <gtest/gtest.h>

#include "Classes/Public/Screen/Lists.h"
#include "Classes/Public/Screen/TabStrip.h"
#include "Platform/Widgets/Button.h"
#include "Tests/Support/Frames.h"

using namespace platform;
using namespace test;

namespace {

// A view of 250 points on rows of 100.
class ListsTest : public testing::Test {
protected:
    ListsTest() {
        const auto row = make<Panel>();
        row->setSize({400, 100});
        list->setSize({400, 250});
        list->setItemModel(row);
        runEmptyScene()->addChild(list);
    }

    // Adds up to 10 rows until there are 25, so successive calls leave 10, 20 and 25 rows, and a
    // fourth returns false.
    bool grow() {
        return growList(list, 25, 10, [](Widget* row, int index) { row->setTag(index); });
    }

    Ref<ListView> list = make<ListView>();
};

}  // namespace

TEST_F(ListsTest, SnapsToTheNearerRowAndComesToRest) {
    grow();
    list->onScroll([&](ScrollView*, ScrollEvent event) {
        // Stays connected during the cases below, so a snap that set off another at its own end
        // would show as a list still moving.
        if (hasComeToRest(event)) snapToRows(list, rowStep(list));
    });
    // Ten rows make 1000 points, of which at most 750 are hidden. Half a row rounds up, so 150
    // goes to 200, while 750 is the limit and stays.
    const std::pair<float, float> cases[] = {{149, 100}, {150, 200}, {30, 0}, {333.3f, 300}, {750, 750}};
    for (const auto& [hiddenBelow, snapped] : cases) {
        list->setInnerPosition({0, -hiddenBelow});
        snapToRows(list, rowStep(list));
        stepSeconds(0.3);
        EXPECT_NEAR(list->hiddenAtEnd(), snapped, 0.01) << hiddenBelow;
        EXPECT_FALSE(list->isMoving());
    }
}

TEST_F(ListsTest, GrowsInBatchesAndPointsAtWhatIsHidden) {
    const auto up = make<Node>();
    const auto down = make<Node>();
    const auto arrows = [&] {
        updateListArrows(list, up, down);
        return std::string(up->isVisible() ? "^" : "") + (down->isVisible() ? "v" : "");
    };
    EXPECT_EQ(arrows(), "");
    grow();
    EXPECT_EQ(arrows(), "v");
    list->jumpToEnd();
    EXPECT_EQ(arrows(), "^");
    // The ten new rows go below the view, which was at the end, so the down arrow returns.
    EXPECT_TRUE(grow());
    EXPECT_EQ(arrows(), "^v");
    EXPECT_TRUE(grow());
    EXPECT_FALSE(grow());
    EXPECT_EQ(list->items().back()->tag(), 24);
}

// A view of 250 points over 25 rows of 100: what shows and a view below it are built, each row once and in
// order, wherever the view has been.
TEST_F(ListsTest, BuildsTheRowsThatComeIntoViewOnce) {
    const auto view = make<ScrollView>();
    view->setSize({400, 250});
    view->setInnerSize({400, 2500});
    std::vector<int> built;
    RowsInView rows([&](int row) { built.push_back(row); });
    // With 120 hidden, the view and another below it reach 120 + 500 = 620, hence 7 rows. Going
    // back to 40 adds none, and 2250 is capped at 25.
    const std::pair<float, std::size_t> cases[] = {{0, 5}, {120, 7}, {40, 7}, {1000, 15}, {2250, 25}};
    for (const bool again : {false, true}) {
        built.clear();
        // Forgets what was built, so the second pass must build each row afresh.
        rows.reset(25, 100);
        for (const auto& [hidden, count] : cases) {
            // An inner y of -2250 shows the start, and adding the hidden points moves the content
            // up.
            view->setInnerPosition({0, -(view->innerSize().height - view->size().height) + hidden});
            ASSERT_NEAR(view->hiddenAtStart(), hidden, 0.01);
            rows.build(*view);
            EXPECT_EQ(built.size(), count) << hidden << (again ? " again" : "");
        }
        for (std::size_t index = 0; index < built.size(); ++index)
            EXPECT_EQ(built[index], static_cast<int>(index));
        EXPECT_EQ(rows.built(), 25);
    }
}

TEST_F(ListsTest, ALongTextScrollsToItsEndAndAShortOneNotAtAll) {
    const auto view = make<ScrollView>();
    view->setSize({200, 100});
    const Label* label = showScrollingText(view, "detailTxt", std::string(400, 'w'));
    EXPECT_GT(label->lineCount(), 10);
    EXPECT_EQ(label->boxInParent(), (Rect{{}, view->innerSize()}));

    // Leaves the view scrolled, so the short text must also bring it back to the top.
    view->jumpToEnd();
    EXPECT_EQ(showScrollingText(view, "detailTxt", "Hello"), label);
    EXPECT_TRUE(view->contentFits());
    EXPECT_EQ(label->boxInWorld().top(), 100);
}

TEST(TabStripTest, KeepsExactlyOneTabMarked) {
    Scene* scene = runEmptyScene();
    for (const char* name : {"a", "b"}) {
        const auto tab = make<Button>();
        tab->setSize({100, 50});
        tab->setPosition({scene->children().empty() ? 100.f : 300.f, 100});
        scene->addChild(tab, 0, name);
    }
    std::string heard;
    // The missing name keeps its index, so "b" reports 2, not 1.
    const TabStrip strip(scene, {"a", "missing", "b"});
    strip.select(0);
    strip.onChosen([&](int index, bool changed) { heard += std::to_string(index) + (changed ? "! " : " "); });
    for (const char* name : {"a", "b", "b"}) tap(scene->find(name));
    EXPECT_EQ(heard, "0 2! 2 ");
    EXPECT_FALSE(scene->find<Button>("a")->isHighlighted());
    EXPECT_TRUE(scene->find<Button>("b")->isHighlighted());
}
