/*
 * Checks that a crowded table stays readable at several screen shapes, both for a seated user and
 * for a watcher. The helpers walk the scene in drawing order and list every visible node with its
 * clipped world box, so a later entry lies over an earlier one. The fixture brings a full table to
 * a standstill and puts the largest amounts everywhere. The tests then look for amounts, head
 * rings or cards that are covered or off screen, and save snapshots named after the look.
 */
#include "Classes/Engine/ExplorerSystem/TableGeometry.h"
#include "Classes/Engine/Tools/localTools.h"
#include "Classes/Table/TableSeats.h"
#include "Classes/TableComponents/ChipPile.h"
#include "Classes/TableComponents/ConfirmBar.h"
#include "Classes/TableComponents/GameExpPancel.h"
#include "Classes/TableComponents/ScoreBoard.h"
#include "Platform/Render/Label.h"
#include "Platform/Render/RadialProgress.h"
#include "Platform/Render/Sprite.h"
#include "Platform/Scene/Stage.h"
#include "Platform/Widgets/Bars.h"
#include "Platform/Widgets/Text.h"
#include "Tests/Play/Table/TableTest.h"

using namespace platform;

namespace {

// As wide as an amount gets: its text fills its box, and a longer one shrinks.
constexpr std::int64_t kLargest = 888'800'000'000;
constexpr int kOwnSeat = 4;
constexpr float kLeastMargin = 16;  // between a control and the screen's edge

struct Look {
    Size frame;
    bool seated;
};

// Gives 1136x640Seated for a seated look of that size. Test names may hold only letters, digits
// and underscores, so there is no hyphen. The index is not used, which lets the snapshots pass 0.
std::string nameOf(const testing::TestParamInfo<Look>& info) {
    const Size frame = info.param.frame;
    return std::to_string(static_cast<int>(frame.width)) + "x" +
           std::to_string(static_cast<int>(frame.height)) + (info.param.seated ? "Seated" : "Watching");
}

// The share of the free width that lies left of the text.
float shareOf(HAlign align) {
    return align == HAlign::Left ? 0 : align == HAlign::Center ? 0.5f : 1;
}

// The share of the free height that lies above the text.
float shareOf(VAlign align) {
    return align == VAlign::Top ? 0 : align == VAlign::Middle ? 0.5f : 1;
}

// Where the letters of a text are in the world: the line's width, and the height of the figures and the "$".
Rect lettersOf(const Text& text) {
    const Label& label = *text.label();
    const Rect box = label.boxInWorld();
    const Size letters = label.textSize();
    // Turns the label's own units into world units; the lower bound of 1 avoids a division by zero
    // for a label without height.
    const float scale = box.size.height / std::max(label.size().height, 1.f);
    constexpr float kInkHeight = 0.9f;  // of the font size
    const float height = kInkHeight * label.style().size * scale;
    // With a box 200 wide, letters 120 wide, scale 1 and centred text, half of the free 80 lies to
    // the left, so the letters begin 40 in.
    const float left = box.left() + (box.size.width - letters.width * scale) * shareOf(label.style().align);
    const float lineTop =
        box.top() - (box.size.height - letters.height * scale) * shareOf(label.style().verticalAlign);
    // The ink is centred on the line, because the line is taller than its letters and its empty
    // rim may be overlapped.
    const float middle = lineTop - letters.height * scale / 2;
    return {{left, middle - height / 2}, {letters.width * scale, height}};
}

// Text is asked about first, so that it counts by its characters and not by a picture. Plain
// containers draw nothing and can hide nothing.
bool draws(const Node& node) {
    if (const auto* text = dynamic_cast<const Text*>(&node)) return !text->text().empty();
    if (const auto* widget = dynamic_cast<const Widget*>(&node)) return !widget->picture().empty();
    return dynamic_cast<const Sprite*>(&node) || dynamic_cast<const Label*>(&node) ||
           dynamic_cast<const RadialProgress*>(&node) || dynamic_cast<const ProgressBar*>(&node);
}

// A node is also unseen when any ancestor has opacity 0, which the visibility flags do not tell.
bool isSeen(const Node& node) {
    if (!node.isVisibleInTree()) return false;
    for (const Node* each = &node; each; each = each->parent())
        if (each->opacity() == 0) return false;
    return true;
}

// Every node that shows something, in the order in which they are drawn, with what of it can be seen.
struct Drawn {
    // The box is in the world and already cut by the clipping ancestors. The pointer holds only as
    // long as the node stays in the scene.
    const Node* node;
    Rect box;
};

void collect(const Node& node, std::optional<Rect> clip, std::vector<Drawn>& out) {
    // The turn pointer is a faint beam that is meant to lie over the table.
    if (node.name() == "VecLayer") return;
    Rect box = node.boxInWorld();
    if (clip) box = box.intersection(*clip);
    // A clipping node passes its own cut box on to its children, so nested windows narrow the area
    // step by step.
    const std::optional<Rect> inner = node.clipsChildren() ? std::optional{box} : clip;
    const auto& children = node.children();
    auto child = children.begin();
    // Children with a negative z come before the node itself and the rest after it, which gives
    // the drawing order. This relies on the children being sorted by z.
    for (; child != children.end() && (*child)->z() < 0; ++child) collect(**child, inner, out);
    if (draws(node) && isSeen(node) && box.size.width > 0) out.push_back({&node, box});
    for (; child != children.end(); ++child) collect(**child, inner, out);
}

// Where the node's turned rectangle crosses the height y in the world; empty (left >= right) where it does
// not.
std::pair<float, float> widthAt(const Node& node, float y) {
    const Size size = node.size();
    const std::array corners{node.localToWorld({0, 0}), node.localToWorld({size.width, 0}),
                             node.localToWorld({size.width, size.height}),
                             node.localToWorld({0, size.height})};
    // The start values are crossed over, so that left stays greater than right if no edge meets y.
    float left = std::numeric_limits<float>::max(), right = std::numeric_limits<float>::lowest();
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Vec2 from = corners[i], to = corners[(i + 1) % corners.size()];
        // Skips an edge with both ends on one side of y, and a level one, which would divide by
        // zero. For a square standing on its corner at (0,0), with corners at (10,10), (0,20) and
        // (-10,10), a y of 5 meets two edges and gives -5 to 5.
        if ((from.y - y) * (to.y - y) > 0 || from.y == to.y) continue;
        const float x = from.x + (to.x - from.x) * (y - from.y) / (to.y - from.y);
        left = std::min(left, x);
        right = std::max(right, x);
    }
    return {left, right};
}

// A plate with round ends, as wide as the box and as tall.
bool isInPill(const Rect& box, Vec2 point) {
    // The plate is every point within the radius of a line along its middle. In a box of 100 x 20
    // at the origin that line runs from x 10 to 90 at y 10, so the corner (0,0) is 14.1 away from
    // it and lies outside the radius of 10. The box must be at least as wide as it is tall, or the
    // clamp's limits would be reversed.
    const float radius = box.size.height / 2;
    const Vec2 nearestOnSpine{std::clamp(point.x, box.left() + radius, box.right() - radius), box.center().y};
    return (point - nearestOnSpine).length() <= radius;
}

bool isOnScreen(const Rect& box) {
    constexpr float kRounding = 0.01f;
    // A box is on screen when cutting it to the visible area takes nothing away, apart from
    // rounding.
    const Size seen = box.intersection({{}, Stage::get().visibleSize()}).size;
    return seen.width >= box.size.width - kRounding && seen.height >= box.size.height - kRounding;
}

class TableLook : public TableTest, public testing::WithParamInterface<Look> {
protected:
    TableLook() : TableTest(GetParam().frame) {}

    void SetUp() override {
        // Set ahead of the base's SetUp, so that whatever it starts already finds these chips.
        play.server.user().chips = 50'000'000;  // for the largest buy-in
        TableTest::SetUp();
    }

    Text& stackOf(int number) { return dynamic_cast<Text&>(play.node(seat(number) + "/T_Value")); }

    // A full table mid-hand: every seat has cards, and somebody is to act.
    void openFullTable() {
        practice::TableSetup setup;
        setup.level = 5;
        setup.waitsForPerson = GetParam().seated;
        // Fills all nine seats, leaving out the user's own when the user is to sit. Two cards for
        // each seat make the 18 checked at the end.
        for (int number = 0; number < 9; ++number)
            if (!GetParam().seated || number != kOwnSeat)
                setup.computers.push_back({number, kLargest, Style::AlwaysCalls, ""});
        open(setup);
        if (GetParam().seated) {
            joinAndSit(kOwnSeat);
            untilOwnTurn();
        } else {
            // Seat 3 is told to stall, so the hand stands still while a watcher's table is
            // measured; for a seated user, the wait for the own turn does the same.
            play.server.scriptSeat(roomId, 3, {{Move::Kind::Stall}});  // the first to act
            joinAndWatch();
            play.until([&] { return hasRing(3); }, "the first turn");
        }
        play.sleep(1);
        ASSERT_EQ(countIn("CardLayer"), 18);
    }

    // Every bet board open and every pot at its tallest, each with the largest amount.
    void fillTable() {
        // Writes into the nodes directly, past the protocol, so it needs the open table and a hand
        // that is standing still.
        const std::string largest = localTools::ToChipString(kLargest, true);
        for (int number = 0; number < 9; ++number) {
            stackOf(number).setText(largest);
            auto* board = play.node("UserChipLayer").childByTag<ScoreBoard>(2021 + number);
            board->setmValue(kLargest);
            board->SetScoreBoard(true);
        }
        Node& pots = play.node("PublicChipLayer");
        for (int pot = 0; pot < std::ssize(kPotPlaces); ++pot) {
            // Any pile already under this tag goes first, so that a lookup by tag finds the new
            // one.
            pots.removeChildByTag(2013 + pot);
            const auto pile = ChipPile::createByValue(kLargest);
            pile->setPosition(kPotPlaces[pot]);
            pots.addChild(pile, 0, 2013 + pot);
            pile->RankChipPile(true);
            pile->setShowValueText(true);
        }
    }

    // Collects the stack and the bet of every seat and then the pots. The pots are looked up by
    // the tags that fillTable() gives them, so it has to run before.
    std::vector<const Text*> amounts() {
        std::vector<const Text*> texts;
        for (int number = 0; number < 9; ++number) {
            texts.push_back(&stackOf(number));
            texts.push_back(play.node("UserChipLayer").childByTag(2021 + number)->find<Text>("Value"));
        }
        for (int pot = 0; pot < std::ssize(kPotPlaces); ++pot)
            texts.push_back(play.node("PublicChipLayer").childByTag(2013 + pot)->find<Text>("Value"));
        return texts;
    }

    // Each text lies on screen, and nothing drawn after it hides any of its letters.
    void expectReadable(const std::vector<const Text*>& texts, const std::string& when) {
        // Taken afresh at each call, because the tests move nodes between calls.
        const std::vector<Drawn> drawn = drawnNow();
        for (const Text* text : texts) {
            const Rect letters = lettersOf(*text);
            EXPECT_TRUE(isOnScreen(letters)) << text->text() << " " << when;
            // A text missing from the list is hidden, empty or clipped away entirely. The
            // assertion stops here, since the search for covers starts behind this entry.
            const auto self = std::ranges::find(drawn, text, &Drawn::node);
            ASSERT_NE(self, drawn.end()) << text->text() << " " << when;
            for (const Drawn* cover : coversOf(drawn, self, letters))
                ADD_FAILURE() << text->text() << " at " << letters.center().x << "," << letters.center().y
                              << " lies under " << describe(*cover) << " " << when;
        }
    }

    // No part of `over` lies on any seat's head ring or on any card dealt face down to a seat.
    void expectSeatsClearOf(const Node& over, const std::string& when) {
        // Looks at every ring and card back in the scene, but reports only covers that belong to
        // the given node, as neighbouring seats may overlap each other.
        const std::vector<Drawn> drawn = drawnNow();
        int rings = 0, cards = 0;
        for (auto each = drawn.begin(); each != drawn.end(); ++each) {
            const auto* widget = dynamic_cast<const Widget*>(each->node);
            const bool isRing = widget && std::ranges::count(kRings, widget->picture()) > 0;
            const bool isCard = widget && widget->picture() == TableSeats::kCardBack;
            if (!isRing && !isCard) continue;
            (isRing ? rings : cards) += 1;
            for (const Drawn* cover : coversOf(drawn, each, each->box)) {
                if (!cover->node->isWithin(over)) continue;
                const Rect cut = cover->box.intersection(each->box);
                ADD_FAILURE() << widget->picture() << " at " << each->box.center().x << ","
                              << each->box.center().y << " lies under " << describe(*cover) << " by "
                              << cut.size.width << " x " << cut.size.height << " " << when;
            }
        }
        // The counts keep the check from passing because it found nothing. The 16 cards are two
        // for each of the eight other seats.
        EXPECT_EQ(rings, 9) << when;
        EXPECT_EQ(cards, 16) << when;  // the own two are shown enlarged instead
    }

private:
    static constexpr std::array<std::string_view, 2> kRings{"Png/GameScene/Seat_ring.png",
                                                            "Png/GameScene/Seat_ringOwn.png"};

    static std::vector<Drawn> drawnNow() {
        std::vector<Drawn> drawn;
        collect(*Stage::get().runningScene(), std::nullopt, drawn);
        return drawn;
    }

    // What is drawn after `self` over any of `box`, but for the parts of `self`.
    static std::vector<const Drawn*> coversOf(const std::vector<Drawn>& drawn,
                                              std::vector<Drawn>::const_iterator self, const Rect& box) {
        std::vector<const Drawn*> covers;
        // Entries after this one are drawn over it. Its own descendants are left out, since a
        // node's parts are no cover for it.
        for (auto later = self + 1; later != drawn.end(); ++later)
            if (!later->node->isWithin(*self->node) && later->box.intersects(box)) covers.push_back(&*later);
        return covers;
    }

    static std::string describe(const Drawn& drawn) {
        return drawn.node->name() + " #" + std::to_string(drawn.node->tag()) + " at " +
               std::to_string(drawn.box.center().x) + "," + std::to_string(drawn.box.center().y);
    }
};

TEST_P(TableLook, EveryStackBetAndPotCanBeRead) {
    openFullTable();
    fillTable();
    play.snap(std::string("full-table-") + nameOf({GetParam(), 0}));

    Node& button = *play.node("DLayer").children().front();
    // At opacity 0 the button would drop out of the list of drawn nodes, and the check could not
    // notice it over an amount. It is then tried at each of the nine places.
    button.setOpacity(kOpaque);
    for (int place = 0; place < 9; ++place) {
        button.setPosition(kSeatPlaces[place].dealerButton);
        expectReadable(amounts(), "with the dealer at place " + std::to_string(place));
    }
}

using OwnSeatLook = TableLook;

TEST_P(OwnSeatLook, TheExperienceBarIsOnScreenAndClearOfTheStack) {
    openFullTable();
    auto& bar = dynamic_cast<GameExpPancel&>(play.node(seat(kOwnSeat) + "/#2007"));
    bar.ShowPanel(0);
    play.sleep(0.5);
    play.snap(std::string("experience-") + nameOf({GetParam(), 0}));

    expectReadable({&stackOf(kOwnSeat), bar.find<Text>("Text_Lv"), bar.find<Text>("Text_Exp")}, "");
    const Rect barBox = bar.find("Image_bg")->boxInWorld();
    EXPECT_TRUE(isOnScreen(barBox));
    // Compared with the whole plate and not just with the letters on it, so the bar may not touch
    // the plate's edge either.
    EXPECT_FALSE(barBox.intersects(play.node(seat(kOwnSeat) + "/T_Value_bg").boxInWorld()));
}

// The cards are cut off at the lower edge of their window, and the stack's plate, drawn over them, hides that
// edge wherever a card reaches it.
TEST_P(OwnSeatLook, TheOwnCardsSinkBehindTheStacksPlate) {
    openFullTable();
    play.snap(std::string("own-cards-") + nameOf({GetParam(), 0}));
    const Node& window = play.node(seat(kOwnSeat) + "/#2065/#500");
    const Node& plate = play.node(seat(kOwnSeat) + "/T_Value_bg");
    std::vector<Drawn> drawn;
    collect(*Stage::get().runningScene(), std::nullopt, drawn);
    const auto plateInOrder = std::ranges::find(drawn, &plate, &Drawn::node);
    ASSERT_NE(plateInOrder, drawn.end());

    // The lower edge of this box is the height at which the cards are cut off.
    const Rect cut = window.boxInWorld();
    const Rect pill = plate.boxInWorld();
    for (const int tag : {1000, 1001}) {
        const Node* card = window.childByTag(tag);
        int pieces = 0;
        // Each drawn part of the card is measured where it crosses the cut, limited to the sides
        // of the window. The plate has no dents, so if both ends of that stretch lie inside it,
        // everything between them does too.
        for (auto each = drawn.begin(); each != drawn.end(); ++each) {
            if (!each->node->isWithin(*card)) continue;
            const auto [left, right] = widthAt(*each->node, cut.bottom());
            if (left >= right) continue;
            ++pieces;
            EXPECT_TRUE(isInPill(pill, {std::max(left, cut.left()), cut.bottom()})) << tag << " at " << left;
            EXPECT_TRUE(isInPill(pill, {std::min(right, cut.right()), cut.bottom()}))
                << tag << " at " << right;
            EXPECT_TRUE(each < plateInOrder) << tag << " is drawn before the plate";
        }
        // Without any part reaching the cut, the loop would have checked nothing.
        EXPECT_GT(pieces, 0) << tag << " reaches the cut";
    }
}

TEST_P(OwnSeatLook, TheOpenRaiseSliderHidesNoAmountHeadOrCard) {
    openFullTable();
    fillTable();
    play.tap("B_Raise");
    auto& slider = dynamic_cast<ConfirmBar&>(play.node("ButtonLayer/#2063"));
    // The slider and the bet buttons must really be open, or there would be nothing that could
    // cover an amount.
    ASSERT_TRUE(slider.getIsShow());
    ASSERT_TRUE(play.find("B_Bet4"));
    play.sleep(0.5);

    std::vector<const Text*> texts = amounts();
    texts.push_back(slider.getTextNode());
    const auto expectClear = [&](const std::string& when) {
        expectReadable(texts, when);
        expectSeatsClearOf(play.node("ButtonLayer"), when);
    };
    // Tries both ends, as the slider's value can change how its parts and its text lie.
    for (const std::int64_t amount : {std::int64_t{0}, kLargest}) {
        slider.setCurValue(amount);
        play.snap("raise-slider-" + std::to_string(amount) + "-" + nameOf({GetParam(), 0}));
        expectClear("with the slider at " + slider.getTextNode()->text());
    }
    // Puts the widest amount straight into the text, so this check does not depend on what the
    // slider made of the value it was given.
    slider.getTextNode()->setText(localTools::ToChipString(kLargest, true));
    play.snap("raise-slider-widest-" + nameOf({GetParam(), 0}));
    expectClear("with the widest amount on the slider");
    for (int step = 1; step <= 4; ++step) {
        const Rect button = play.node("B_Bet" + std::to_string(step)).boxInWorld();
        EXPECT_GE(Stage::get().visibleSize().width - button.right(), kLeastMargin) << step;
    }
}

// The frames differ in shape, with width to height of about 1.78, 1.33 and 2.22, so both a squarer
// and a longer screen than the first are covered.
INSTANTIATE_TEST_SUITE_P(ThreeFrames, TableLook,
                         testing::Values(Look{{1136, 640}, true}, Look{{1136, 640}, false},
                                         Look{{1280, 960}, true}, Look{{1280, 960}, false},
                                         Look{{1600, 720}, true}, Look{{1600, 720}, false}),
                         nameOf);
// The alias gives these tests a suite name of their own, so they run with seated looks only; they
// need the user's own cards, stack or raise button.
INSTANTIATE_TEST_SUITE_P(ThreeFrames, OwnSeatLook,
                         testing::Values(Look{{1136, 640}, true}, Look{{1280, 960}, true},
                                         Look{{1600, 720}, true}),
                         nameOf);

}  // namespace
