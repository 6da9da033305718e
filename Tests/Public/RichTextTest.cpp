/*
 * Checks how a rich text view, 200 wide and 100 high unless a test resizes it, breaks its items
 * into runs, places them, scrolls and reports taps. The tests insert items, have formatText lay
 * them out, and then read the view's child nodes, in order or by tag. Expected positions are
 * counted down from the view's height.
 */
#include <gmock/gmock.h>

#include "Classes/Public/RichText/RichTextUI.h"
#include "Platform/Base/Utf8.h"
#include "Tests/Support/Frames.h"

using namespace platform;
using namespace test;
using testing::ElementsAre;

namespace {

class RichText : public testing::Test {
protected:
    void SetUp() override {
        view->setSize({200, 100});
        runEmptyScene()->addChild(view);
    }

    RichItemText& add(const std::string& text, int tag = 0) {
        const auto item = RichItemText::create(tag, kWhite, kOpaque, text, "Helvetica", 20);
        view->insertElement(item);
        return *item;
    }

    // The number is both the text and the tag, so line n can be found by tag n. The break goes
    // before each line but the first: after an earlier item, "1" stands on that item's line.
    void addLines(int count) {
        for (int line = 1; line <= count; ++line) {
            if (line > 1) view->insertNewLine();
            add(std::to_string(line), line);
        }
    }

    std::vector<std::string> runs() {
        view->formatText();
        std::vector<std::string> texts;
        for (const Node* run : view->children()) texts.push_back(run->shownText());
        return texts;
    }

    Ref<RichTextUI> view = RichTextUI::create();
};

TEST_F(RichText, ShowsTheChosenTagAndTheUntagged) {
    add("a");
    add("b", 2);
    add("c", 3);
    view->showItemByTag(3);
    EXPECT_THAT(runs(), ElementsAre("a", "c"));
    view->showItemByTag(0);
    EXPECT_THAT(runs(), ElementsAre("a", "b", "c"));
}

TEST_F(RichText, SplitsBetweenCharactersHoweverNarrowItIs) {
    const std::string text = "一二三四五六七八九十一二三四五六七八九十一二三";
    // The text has 23 characters: ten to a line make 10 + 10 + 3, so 3 lines. A width of 5 holds
    // no whole character, and each must still get a line of its own, hence 23.
    for (const auto& [width, lines] : {std::pair{210.0f, 3u}, {5.0f, 23u}}) {
        view->clearAll();
        view->setSize({width, 100});
        add(text);
        std::string joined;
        for (const std::string& run : runs()) {
            // Joining the runs would hide a cut inside a character's three bytes, so each run must
            // be valid UTF-8 by itself.
            EXPECT_TRUE(utf8::toUtf16(run));
            joined += run;
        }
        EXPECT_EQ(joined, text);
        EXPECT_EQ(runs().size(), lines);
    }
}

TEST_F(RichText, WideLettersStayInView) {
    add(std::string(15, 'W') + std::string(40, 'i'));
    view->formatText();
    for (const Node* run : view->children()) EXPECT_LE(run->boxInParent().right(), 200);
}

TEST_F(RichText, NodesWrapAndOnlyANewTagAddsItsGap) {
    std::vector<Ref<Node>> nodes;
    for (int i = 0; i < 3; ++i) {
        nodes.push_back(make<Node>());
        nodes.back()->setSize({80, 30});
        view->insertElement(RichItemCustom::create(i, kWhite, kOpaque, nodes.back()));
    }
    view->formatText();
    // Two nodes of 80 fit into 200; a third would need 240, so it wraps to x = 0, 34 below the
    // first line.
    EXPECT_EQ(nodes[1]->position(), (Vec2{80, 100 - 54}));
    EXPECT_EQ(nodes[2]->position(), (Vec2{0, 100 - 54 - 34}));
}

TEST_F(RichText, KeepsTheNewestLinesAndScrollsToATag) {
    addLines(205);
    EXPECT_EQ(runs().size(), 200u);
    EXPECT_EQ(runs().front(), "6");
    EXPECT_EQ(view->hiddenAtStart(), 0);

    view->setScrollToTag(106);
    view->formatText();
    EXPECT_NEAR(view->childByTag(1000)->boxInWorld().top(), 100 - 24, 0.1);
}

TEST_F(RichText, ALinkReportsATapButNotADrag) {
    RichItemText& link = add("a link");
    link.linkLine.size = 2;
    link.setContext("room 7");
    addLines(20);
    std::vector<RichItem*> clicked;
    view->addEventListener([&](RichItem* item, RichTextEventType) { clicked.push_back(item); });
    view->formatText();

    // The drag starts on the link itself, so it must scroll the view without counting as a tap
    // there. The twenty lines above make the content tall enough to scroll.
    dragFrom(view->childByTag(0)->boxInWorld().center(), {0, 15});
    EXPECT_GT(view->hiddenAtStart(), 10);
    tap(view->childByTag(1));
    EXPECT_TRUE(clicked.empty());
    tap(view->childByTag(0));
    EXPECT_THAT(clicked, ElementsAre(&link));
    EXPECT_EQ(view->lastClickedContext(), "room 7");
}

}  // namespace
