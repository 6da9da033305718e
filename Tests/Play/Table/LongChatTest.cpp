#include <json/value.h>

#include "Classes/Client/Records/ChatRecords.h"
#include "Platform/Base/Log.h"
#include "Platform/Base/MainThread.h"
#include "Platform/Base/Utf8.h"
#include "Platform/Render/Font.h"
#include "Platform/Render/Label.h"
#include "Platform/Scene/Stage.h"
#include "Platform/Widgets/ListView.h"
#include "Tests/Play/Table/TableTest.h"
#include "Tests/Support/Memory.h"

using namespace platform;

namespace {

constexpr int kSeats = 9;
constexpr std::size_t kMegabyte = 1 << 20;
constexpr std::size_t kLongText = 16 << 10;  // bytes; a chat package much longer is dropped as it comes
constexpr char32_t kFirstIdeograph = U'\u4E00';
constexpr std::size_t kTellingStart = 20;  // characters that tell one text of a round from those before

void collectLabels(const Node& node, std::vector<const Label*>& labels) {
    if (const auto* label = dynamic_cast<const Label*>(&node)) labels.push_back(label);
    for (const Node* child : node.children()) collectLabels(*child, labels);
}

std::string distinctCharacters(char32_t first, std::size_t count) {
    std::string text;
    for (char32_t character = first; character < first + count; ++character) utf8::append(text, character);
    return text;
}

// A long text of a phrase, in Latin letters or in ideographs.
std::string longTextOf(const std::string& phrase) {
    std::string text;
    while (text.size() < kLongText) text += phrase;
    return text;
}

Play* drawnPlay = nullptr;

// Nine other players fill the table, and the user watches, so that no hand is dealt. Every frame is drawn, as
// on a screen, so that the glyphs of what shows are taken. Glyphs are drawn at the same pixels to a point
// whatever the frame, and a frame of the design's shape shows the same points, so the frame is a quarter of
// the design's pixels: what is counted is the same, and the driver's work on each frame a quarter.
class LongChat : public TableTest {
protected:
    static constexpr platform::Size kFrame{568, 320};

    LongChat() : TableTest(kFrame) {}

    void SetUp() override {
        drawnPlay = &play;
        addPoller([] {
            if (drawnPlay) drawnPlay->draw();
        });
        TableTest::SetUp();
        open(callersAt({0, 1, 2, 3, 4, 5, 6, 7, 8}));
        joinAndWatch();
        play.settle();
    }

    // Each player says a text, all at once; back when the last has reached the record, and `rest` seconds
    // later.
    void everyoneSays(const std::function<std::string(int seat)>& text, double rest = 0.2) {
        for (int number = 0; number < kSeats; ++number) {
            Json::Value chat;
            chat["suceess"] = true;
            chat["type"] = 2;
            chat["name"] = "Ann";
            chat["uid"] = server().seats[number].playerId;
            chat["msg"] = text(number);
            play.server.push("room_chat", chat);
        }
        // Told by its start, which is the same whether the text was cut or not.
        const std::string last =
            withoutBlanks(std::string(utf8::firstCharacters(text(kSeats - 1), kTellingStart)));
        play.until(
            [&] {
                const Label* record = lastRecord();
                return record && withoutBlanks(record->text()).starts_with(last);
            },
            "the last text");
        play.sleep(rest);
    }

    static std::string withoutBlanks(std::string text) {
        std::erase(text, ' ');  // and so without the break that a long text gets
        return text;
    }
    static std::string shownOf(const std::string& text) { return shortened(text, kLongestChatText); }

    // Whether the panel is open or not.
    static const ListView* list() {
        return Stage::get().runningScene()->find<ListView>("ShowMsgPanel/ListView");
    }
    std::vector<const Label*> records() {
        std::vector<const Label*> labels;
        if (!list()) return labels;
        for (const Node* item : list()->items())
            if (const auto* label = item->find<Label>("Message")) labels.push_back(label);
        return labels;
    }
    // Of the newest row, which every frame of a wait looks at.
    static const Label* lastRecord() {
        const ListView* shown = list();
        return shown && !shown->items().empty() ? shown->items().back()->find<Label>("Message") : nullptr;
    }
    // The texts of the seats' bubbles.
    std::vector<std::string> bubbles() {
        std::vector<std::string> texts;
        for (int number = 0; number < kSeats; ++number) {
            std::vector<const Label*> labels;
            if (const Node* bubble = play.find(seat(number) + "/MsgPanel")) collectLabels(*bubble, labels);
            texts.push_back(labels.empty() ? "" : labels.front()->text());
        }
        return texts;
    }

    void TearDown() override { drawnPlay = nullptr; }
};

// What long chat leaves behind is the start of each text, in the bubbles and in the record, with the
// panel closed and open.
TEST_F(LongChat, LongTextsShowTheirStartAndTakeLittleMemory) {
    constexpr std::ptrdiff_t kMostGrowth = 64 << 20;  // bytes
    const std::string latin = longTextOf("Good luck, everybody! "), ideographs = longTextOf("祝大家好运！");
    const auto text = [&](int round, int number) {
        return format("Round %d, seat %d: ", round, number) + (number % 2 ? ideographs : latin);
    };
    const auto sayRounds = [&](int first, int end) {
        for (int round = first; round < end; ++round)
            everyoneSays([&](int number) { return text(round, number); });
    };
    const test::Growth growth;

    sayRounds(0, 4);
    EXPECT_EQ(records().size(), 30u);
    for (int number = 0; number < kSeats; ++number) EXPECT_EQ(bubbles()[number], shownOf(text(3, number)));
    EXPECT_EQ(shownOf(text(3, 0)), text(3, 0).substr(0, kLongestChatText) + "…");
    for (const Label* record : records()) EXPECT_LE(record->letterCount(), kLongestChatText + 2);
    EXPECT_LT(growth.bytes(), kMostGrowth);

    play.tap("B_SnsMsg");
    play.settle();
    sayRounds(4, 6);
    EXPECT_EQ(records().size(), 30u + 2 * kSeats);
    EXPECT_LT(growth.bytes(), kMostGrowth);
}

// With the panel open, 20,000 different characters pass through the bubbles and the record, 60 a text. What
// shows is never drawn again while it stays, and no glyph twice at one size.
TEST_F(LongChat, TwentyThousandCharactersAreEachDrawnOnceAtEachSize) {
    constexpr std::size_t kCharacters = 20'000, kARound = kSeats * kLongestChatText, kSizes = 2,
                          kOthersDrawn = 2'000;
    // The atlas makes room only at the end of a frame, and what it put out of what shows comes back in the
    // next: a few frames tell it.
    constexpr double kShownAgain = 0.1;  // seconds
    play.tap("B_SnsMsg");
    play.settle();
    const std::uint64_t drawnBefore = Font::atlasFigures().drawnGlyphs;

    // Of a text longer than shows, only what shows is drawn; a chat of all of them would be dropped as it
    // comes.
    everyoneSays([&](int) { return distinctCharacters(kFirstIdeograph, kCharacters / 5); });
    std::size_t next = 0;
    for (; next < kCharacters; next += kARound) {
        // Looked at from a few frames after the last text shows, once what the round brings has been drawn.
        everyoneSays(
            [&](int number) {
                return distinctCharacters(kFirstIdeograph + next + number * kLongestChatText,
                                          kLongestChatText);
            },
            kShownAgain);
        const std::uint64_t drawn = Font::atlasFigures().drawnGlyphs;
        play.sleep(kShownAgain);
        ASSERT_EQ(Font::atlasFigures().drawnGlyphs, drawn) << "what shows stays in the atlas";
    }
    const Font::AtlasFigures atlas = Font::atlasFigures();
    EXPECT_LE(atlas.drawnGlyphs - drawnBefore, kSizes * next + kOthersDrawn);
    EXPECT_LE(atlas.bytes, 12 * kMegabyte);
}

}  // namespace
