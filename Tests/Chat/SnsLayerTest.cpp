/*
 * Drives the chat panel as a player does: open a tab, tap or type, and read what would have gone
 * to the server. Messages from other players are put into the record with say() and the createMsg
 * calls, and their entries are then measured on the screen. For long records, lettersWithin() and
 * linesOf() work out from the font's own widths where the lines must end, so the expected breaks
 * do not come from the label under test.
 */
#include "Classes/Client/VoiceCache.h"
#include "Classes/Engine/TextSystem/XmlText.h"
#include "Classes/TableComponents/Chat/QuickChat.h"
#include "Classes/TableComponents/Chat/SnsLayer.h"
#include "Platform/Base/Utf8.h"
#include "Platform/Render/Label.h"
#include "Platform/Render/ThaiText.h"
#include "Platform/Storage/Files.h"
#include "Platform/Widgets/ListView.h"
#include "Platform/Widgets/TextField.h"
#include "Tests/Chat/AtTable.h"
#include "Tests/Support/Tones.h"

using namespace platform;
using namespace test;

namespace {

class ChatPanel : public AtTable {
protected:
    void store(const std::string& key, const std::string& text) {
        auto* xml = XmlText::getInstance();
        // Loading comes first, so that entries stored earlier are still there when the file is
        // saved.
        xml->loadXmlFileFromWriteDir(quick_chat::kStore);
        xml->setValueForKeyFromWriteDir(key, text);
        xml->saveFileFromWriteDir();
    }

    SnsLayer& panel() {
        // The panel is made on first use, so a test can store its phrases and voices before the
        // panel exists.
        if (!panel_) table->addChild(panel_ = SnsLayer::create());
        return *panel_;
    }

    void open(const char* tab = "Exp") {
        // The first wait lets a panel that is still closing finish its slide, the second lets it
        // finish opening. A tap during the slide would do nothing.
        stepSeconds(0.4);
        panel().ShowLayer();
        stepSeconds(0.4);
        tap(panel().find(tab));
    }

    void type(const std::string& text) {
        tap(panel().find("Input"));
        Input::get().typeText(text);
        tap(panel().find("Enter"));
    }

    ListView& list(const char* name = "ListView") { return *panel().find<ListView>(name); }
    // Player 40 is not the user, who is 100, so the entry gets the bubble named NotSelf.
    void say(const std::string& text) { panel().createMsgQW_Item({.uid = 40, .msg = text}); }

private:
    Ref<SnsLayer> panel_;
};

TEST_F(ChatPanel, SendsAnExpressionButNotDuringTheSlide) {
    const Node* cell = panel().find("ExpPanel")->childByTag(901007);
    panel().ShowLayer();
    stepSeconds(0.2);
    tap(cell);
    EXPECT_TRUE(sent().empty());

    // Together with the first wait this makes 0.4 s, when the slide is over and the same tap
    // counts.
    stepSeconds(0.2);
    tap(cell);
    const Sent chat = onlySent("room_chat");
    EXPECT_EQ(chat.body["face"], 901007);
    EXPECT_EQ(chat.body["playerID"], -1);
    EXPECT_FALSE(panel().getmIsShow());
}

TEST_F(ChatPanel, ListsAndSendsTheStoredPhrases) {
    // The empty slot 0 is left out, so ten slots give nine entries and the entry at index 8 is
    // "Phrase 9".
    for (int slot = 0; slot < 10; ++slot)
        store(quick_chat::phraseKey(slot), slot == 0 ? "" : "Phrase " + std::to_string(slot));
    open("QW");
    ASSERT_EQ(list("QWListView").itemCount(), 9);
    EXPECT_TRUE(panel().find("Down")->isVisible());
    EXPECT_FALSE(panel().find("Up")->isVisible());

    // Moves the list to its end. Up and Down each show only while there is more to see in that
    // direction.
    dragFrom(list("QWListView").boxInWorld().center(), {0, 200});
    stepSeconds(1);
    EXPECT_TRUE(panel().find("Up")->isVisible());
    EXPECT_FALSE(panel().find("Down")->isVisible());
    tap(list("QWListView").item(8));
    const Sent chat = onlySent("room_chat");
    EXPECT_EQ(chat.body["msg"], "Phrase 9");
    // A stored phrase carries 0 here, typed text carries 1.
    EXPECT_EQ(chat.body["isQuickTxt"], 0);

    open("QV");
    // open() has chosen this tab already; a second tap must not switch it off.
    tap(panel().find("QV"));
    EXPECT_TRUE(panel().find<Widget>("QV")->isHighlighted());
    EXPECT_TRUE(panel().find("NoInfo")->isVisibleInTree());
}

TEST_F(ChatPanel, TypedTextStopsAtTheLongestThatShowsWhole) {
    open();
    // Of the 40 letters too many, none may reach the message.
    const std::string typed(kLongestChatText + 40, 'w');
    type(typed);
    EXPECT_EQ(onlySent("room_chat").body["msg"], typed.substr(0, kLongestChatText));

    // What shows as one character is typed whole or not at all.
    const std::string letters(kLongestChatText - 1, 'w');
    open();
    // The emoji and its skin tone are two code points that show as one, and there is only one
    // place left for them.
    type(letters + "😀🏽");
    EXPECT_EQ(onlySent("room_chat").body["msg"], letters);
}

TEST_F(ChatPanel, TypedTextLosesItsIdeographs) {
    open();
    // With nothing typed the panel stays open. Text of which only a blank remains closes the
    // panel, but is not sent either.
    type("");
    EXPECT_TRUE(panel().getmIsShow());
    type("你好 ");
    EXPECT_FALSE(panel().getmIsShow());
    EXPECT_TRUE(sent().empty());

    open();
    // Only the ideograph goes; the blank before it stays.
    type("nice 好hand");
    const Sent chat = onlySent("room_chat");
    EXPECT_EQ(chat.body["msg"], "nice hand");
    EXPECT_EQ(chat.body["isQuickTxt"], 1);
    EXPECT_EQ(panel().find<TextField>("Input")->text(), "");
}

TEST_F(ChatPanel, AStandingUserSendsNothing) {
    // No seat at all, and the first number past the nine seats, 0 to 8.
    for (const int ownSeat : {kNoSeat, 9}) {
        room().ownSeat = ownSeat;
        open();
        type("hello");
        // This also removes the message, so the second round has to bring its own.
        EXPECT_TRUE(wasTold("STR_ITEM_CHAT_STAND"));
        EXPECT_FALSE(panel().getmIsShow());
        EXPECT_TRUE(sent().empty());
    }
}

TEST_F(ChatPanel, AQuickVoiceIsItsFileAfterTheHeader) {
    store(quick_chat::voiceKey(2), "Cut short");
    // Three bytes are fewer than the header of four, so tapping this voice sends nothing.
    files::write(quickVoiceName(kUser, 2), "abc");
    store(quick_chat::voiceKey(7), "");
    // The header is the duration, lowest byte first: 0x09C4 is 2500 ms. The length of 10 is given
    // because the zeros would otherwise end the string after two bytes.
    files::write(quickVoiceName(kUser, 7), std::string("\xC4\x09\0\0frames", 10));

    open("QV");
    EXPECT_EQ(list("QVListView").item(1)->name(), "Untitled voice");
    tap(list("QVListView").item(0));
    EXPECT_TRUE(sent().empty());

    open("QV");
    // While a voice is playing, the tap sends nothing and the panel stays open. Two seconds later
    // the one-second voice is over, and the same tap works.
    startPlayback();
    tap(list("QVListView").item(1));
    EXPECT_TRUE(panel().getmIsShow());
    stepSeconds(2);
    tap(list("QVListView").item(1));
    const Sent chat = onlySent("room_chat");
    EXPECT_EQ(chat.body["time"], 2500);
    EXPECT_EQ(chat.extra, "frames");
    // The user's own voice is announced on the message bus without any answer from a server, and
    // only for the tap that sent it.
    EXPECT_EQ(table->voices.size(), 1u);
}

TEST_F(ChatPanel, TheRecordIsCutBackOnlyWhileHiddenAndFollowsItsEnd) {
    // While the panel is hidden the record keeps the newest 30, so of 35 messages the first five
    // are gone.
    for (int i = 1; i <= 35; ++i) say(std::to_string(i));
    ASSERT_EQ(list().itemCount(), 30);
    EXPECT_EQ(list().item(0)->find("Message")->shownText(), "6");

    open();
    say("36");
    stepSeconds(0.2);
    // Nothing is removed in front of a reader: the open record grows by one and scrolls to the new
    // entry.
    EXPECT_EQ(list().itemCount(), 31);
    EXPECT_NEAR(list().hiddenAtEnd(), 0, 0.01);

    // Open, it still keeps no more than a few hundred, the newest.
    for (int i = 37; i <= 260; ++i) say(std::to_string(i));
    ASSERT_EQ(list().itemCount(), 200);
    // Of 260 messages the newest 200 are left, and the oldest of those is 61.
    EXPECT_EQ(list().item(0)->find("Message")->shownText(), "61");
}

TEST_F(ChatPanel, OddMessagesStayInsideTheirEntries) {
    // A word far wider than the record, more lines than a short entry has, and two bytes that
    // never occur in UTF-8.
    for (const std::string& text :
         {std::string(3000, 'W'), std::string("a\nb\nc\nd\ne\nf"), std::string("\xFF\xFE")}) {
        say(text);
        const Widget* entry = list().items().back();
        const Rect label = entry->find("Message")->boxInWorld();
        // An intersection as large as the label itself means that no side of it sticks out.
        EXPECT_EQ(entry->boxInWorld().intersection(label).size, label.size);
    }
    panel().createMsgEXP_Item({.face = 901024});
    EXPECT_TRUE(list().items().back()->find("Expression"));
    // One past the last expression. The entry is still added, only without a picture; otherwise
    // back() would be the entry before, which has one.
    panel().createMsgEXP_Item({.face = 901025});
    EXPECT_FALSE(list().items().back()->find("Expression"));
}

// Every letter of the item's text is shown, inside the item, and the item does not overlap the one before.
void expectWhollyShown(const ListView& list, int index, const char* labelName) {
    const Widget& item = *list.item(index);
    const auto& label = *item.find<Label>(labelName);
    // A text cut short would show fewer letters than it has characters.
    EXPECT_EQ(label.letterCount(), utf8::length(label.text())) << label.text();
    EXPECT_EQ(label.textSize().height, label.size().height) << label.text();
    const Rect box = label.boxInWorld();
    EXPECT_EQ(item.boxInWorld().intersection(box).size, box.size) << label.text();
    if (index == 0) return;
    // The y axis points up, so the item before must end at or above the top of this one. The 0.01
    // absorbs rounding.
    EXPECT_GE(list.item(index - 1)->boxInWorld().bottom() + 0.01f, item.boxInWorld().top());
}

// Of a text of single-byte letters, at the record's size.
std::size_t lettersWithin(const std::string& text, float width) {
    Font& font = Font::get("Fonts/arial.ttf", 18);
    std::size_t count = 0;
    // The letter that passes the width has been added to taken but is not counted.
    for (float taken = 0; count < text.size() && (taken += font.advance(text[count])) <= width;) ++count;
    return count;
}

// The lines of a text without blanks, each as full as it can be.
int linesOf(std::string text, float width) {
    int lines = 0;
    // A letter wider than the line still takes a line of its own; without the minimum of one the
    // loop would never end.
    for (; !text.empty(); ++lines) text.erase(0, std::max<std::size_t>(1, lettersWithin(text, width)));
    return lines;
}

TEST_F(ChatPanel, ALongRecordWrapsWithOneBreakAndShowsAllOfIt) {
    std::string long270;
    while (long270.size() < 270) long270 += "the river was kind to me tonight, ";
    long270.resize(270);
    // Wide and narrow letters are mixed in different orders, so a break after a fixed number of
    // letters would not pass.
    const struct {
        std::string text;
        bool breaks;
    } cases[] = {{"Nice hand", false},
                 {std::string(80, 'W'), true},
                 {"mmmmmmmmmmiiiiiiiiiimmmmmmmmmmiiiiiiiiiimmmmmmmmmmiiiiiiiiii", true},
                 {std::string(50, 'i') + std::string(20, 'm'), true},
                 {std::string(20, 'm') + std::string(40, 'i'), true},
                 {long270, true}};

    for (const auto& [text, breaks] : cases) {
        say(text);
        const Widget& entry = *list().items().back();
        const auto& bubble = *entry.childByName<Widget>("NotSelf");
        const auto& label = *bubble.find<Label>("Message");
        // The text may take up three quarters of the entry's width, rounded down.
        const float widest = std::floor(entry.size().width * 0.75f);
        const float unwrapped = Label::create(text, "Fonts/arial.ttf", 18)->size().width;
        const std::size_t firstLine = lettersWithin(text, widest);
        // One blank goes in after the letters that fill the first line, even if the text has
        // blanks of its own. The lines after that are left to the label's wrapping.
        EXPECT_EQ(label.text(), breaks ? text.substr(0, firstLine) + " " + text.substr(firstLine) : text);
        // Text with blanks wraps between words, so its lines need not be full and linesOf() would
        // not fit it.
        if (text.find(' ') == std::string::npos) {
            EXPECT_EQ(label.lineCount(), linesOf(text, widest)) << text;
        }
        EXPECT_LE(label.size().width, widest);
        // The bubble is as wide as the text where that is short, at most the widest line, and 38
        // more for its edges.
        EXPECT_EQ(bubble.size().width, std::min(unwrapped, widest) + 38);
        const Rect box = label.boxInWorld();
        EXPECT_EQ(bubble.boxInWorld().intersection(box).size, box.size) << text;
        expectWhollyShown(list(), list().itemCount() - 1, "Message");
    }
    EXPECT_GT(list().items().back()->size().height, list().item(0)->size().height) << "the entry grew";
}

// Thai has no blanks between its words: a long record of it breaks between two of them, never inside one.
TEST_F(ChatPanel, ALongRecordInThaiBreaksBetweenWords) {
    // "The weather is very nice today, let's go and play pok deng at a friend's house"
    const std::string text =
        "\u0E27\u0E31\u0E19\u0E19\u0E35\u0E49\u0E2D\u0E32\u0E01\u0E32\u0E28\u0E14"
        "\u0E35\u0E21\u0E32\u0E01\u0E40\u0E23\u0E32\u0E44\u0E1B\u0E40\u0E25\u0E48"
        "\u0E19\u0E44\u0E1E\u0E48\u0E1B\u0E4A\u0E2D\u0E01\u0E40\u0E14\u0E49\u0E07"
        "\u0E17\u0E35\u0E48\u0E1A\u0E49\u0E32\u0E19\u0E40\u0E1E\u0E37\u0E48\u0E2D"
        "\u0E19\u0E01\u0E31\u0E19\u0E40\u0E16\u0E2D\u0E30";
    say(text);
    const auto& label = *list().items().back()->childByName<Widget>("NotSelf")->find<Label>("Message");
    EXPECT_GT(label.lineCount(), 1);
    const std::size_t blank = label.text().find(' ');
    ASSERT_NE(blank, std::string::npos);
    // The words are given as character positions, while find() counts bytes, so the position of
    // the blank is converted before it is looked up.
    const std::vector<std::size_t> words = thai::wordStarts(utf8::decode(text));
    EXPECT_TRUE(std::ranges::binary_search(words, utf8::length(text.substr(0, blank)))) << label.text();
    // Without the blank the text is the same again, so nothing else was changed or lost.
    EXPECT_EQ(label.text().substr(0, blank) + label.text().substr(blank + 1), text);
}

TEST_F(ChatPanel, AShortTextOfManyLinesShowsOnlyItsFirstFew) {
    std::string lines;
    for (int i = 0; i < 30; ++i) lines += "a\n";
    say("Hello");
    say(lines);
    const auto& label = *list().items().back()->find<Label>("Message");
    // The text has only 60 bytes, so a limit on length would not catch it; the number of lines
    // needs its own.
    EXPECT_EQ(label.lineCount(), 8);
    EXPECT_EQ(label.letterCount(), 16u) << "seven lines of a letter, and an eighth that ends in an ellipsis";
    EXPECT_LT(list().items().back()->size().height, list().size().height / 2);
    const Rect box = label.boxInWorld();
    EXPECT_EQ(list().items().back()->boxInWorld().intersection(box).size, box.size);
}

TEST_F(ChatPanel, LongCaptionsWrapWithinTheirRows) {
    const std::string phrases[] = {"Well played", std::string(60, 'W'),
                                   "One more hand and then I am going to bed"};
    for (int slot = 0; slot < 3; ++slot) store(quick_chat::phraseKey(slot), phrases[slot]);
    open("QW");
    for (int index = 0; index < 3; ++index) {
        const Widget& entry = *list("QWListView").item(index);
        // Unlike a long record, a caption gets no blank put in; it is only wrapped.
        EXPECT_EQ(entry.find<Label>("Caption")->text(), phrases[index]);
        EXPECT_LE(entry.find("Caption")->size().width, entry.find("Info")->size().width);
        expectWhollyShown(list("QWListView"), index, "Caption");
    }
    // Makes sure that the row of 60 letters really wrapped and did not just shrink or get cut.
    EXPECT_GT(list("QWListView").item(1)->find<Label>("Caption")->lineCount(), 1);
}

TEST_F(ChatPanel, AVoiceReplaysOnceAtATimeEvenIfItsSenderHasLeft) {
    const std::string frames = encoded(tone(400, 800));
    const std::string file = *storeTableVoice(60, 800, frames);
    // Nobody at the table is player 60, so the replay has only the stored file to go by.
    panel().createMsgQV_Item({.uid = 60, .voiceFile = file, .time = 800});
    open();
    const Node* bubble = list().item(0)->childByName(file);
    // Whole seconds are shown, so 800 ms read as 0.
    EXPECT_EQ(bubble->find("TimerInfo")->shownText(), "0 's");

    tap(bubble);
    // The first tap has started the voice, and this one is refused with a message.
    tap(bubble);
    EXPECT_TRUE(wasTold("STR_PERSONAL_QUICKVOICE_PLAY"));
    stepSeconds(3);
    // The phone has played the samples exactly once; a second replay would have added to them.
    EXPECT_TRUE(phone.record().playedPcm == decoded(frames));

    // Seven bytes that are no voice take the place of the stored file, so the tap must not start a
    // countdown.
    files::write(tableVoicePath(file), "1234567");
    tap(bubble);
    EXPECT_FALSE(bubble->childByName("TimerNode"));
}

}  // namespace
