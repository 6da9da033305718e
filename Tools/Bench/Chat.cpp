// The rows of table chat: frames while the longest texts and emoji of every kind keep coming.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Classes/Client/Records/ChatRecords.h"
#include "Platform/Base/Utf8.h"
#include "Tools/Bench/Rows.h"

using namespace platform;

namespace bench {

namespace {

// Each other player at the table says a text of the ideographs that follow `next`, which no text had before:
// one more than shows, so that each is cut, and then `tail`.
void everyoneSays(Play& play, int room, char32_t& next, const std::string& tail = {}) {
    const practice::TableView table = *play.server.table(room);
    for (const auto& seat : table.seats) {
        if (!seat.playerId || seat.playerId == play.server.user().id) continue;
        std::string text;
        for (std::size_t i = 0; i <= kLongestChatText; ++i) utf8::append(text, next++);
        Json::Value chat;
        chat["suceess"] = true;
        chat["type"] = 2;
        chat["uid"] = seat.playerId;
        chat["msg"] = text + tail;
        play.server.push("room_chat", chat);
    }
}

struct ChatFrames {
    double longest = 0;    // while the longest texts that show keep coming, every frame counted
    double megabytes = 0;  // once texts of a megabyte have been laid out
};

// At a full table, with the chat panel closed and then open: rounds of the longest texts that show, each of
// characters that no other text has, and then a text of a megabyte from every other player. Opening the panel
// counts, with the first showing of the records that came while it was closed. The long text is as long as
// a chat package may be, in letters that take a byte each on the wire.
ChatFrames worstFramesOfLongChat(FrameMeter& meter) {
    constexpr int kRounds = 8;
    constexpr double kRoundSeconds = 1.5, kLayingOutSeconds = 2, kShowingSeconds = 3;
    constexpr std::size_t kLongText = 60'000;
    Play& play = meter.play();
    practice::TableSetup setup;
    for (int seat = 1; seat < setup.seats; ++seat)
        setup.computers.push_back({seat, 20'000, practice::Style::AlwaysFolds, ""});
    const int room = play.server.setUpTable(setup);
    play.tap("playPanel");
    play.waitScreen(SceneId::HoldemTable);
    play.settle();

    char32_t next = U'\u4E00';
    const std::string megabyte(kLongText, 'w');
    ChatFrames worst;
    const auto note = [](double& figure, const Frames& frames) {
        figure = std::max(figure, frames.percentile(&FrameCost::cpuMs, 100));
    };
    for (const bool panelOpen : {false, true}) {
        note(worst.longest, meter.measure([&] {
            if (panelOpen) play.tap("B_SnsMsg");
            for (int i = 0; i < kRounds; ++i) {
                everyoneSays(play, room, next);
                play.sleep(kRoundSeconds);
            }
        }));
        meter.measure([&] {
            everyoneSays(play, room, next, megabyte);
            play.sleep(kLayingOutSeconds);
        });
        note(worst.megabytes, meter.measure([&] { play.sleep(kShowingSeconds); }));
    }
    backToLobby(play);
    return worst;
}

// Emoji of every kind, none alike: hands in each skin tone, flags, families, symbols that a variation
// selector makes emoji, keycaps and faces.
std::vector<std::string> emojiOfEveryKind() {
    constexpr char32_t kJoiner = U'\u200D', kAsEmoji = U'\uFE0F', kKeycap = U'\u20E3';
    constexpr char32_t kMan = U'\U0001F468', kWoman = U'\U0001F469', kGirl = U'\U0001F467',
                       kBoy = U'\U0001F466';
    std::vector<std::string> clusters;
    const auto add = [&](std::initializer_list<char32_t> characters) {
        std::string cluster;
        for (const char32_t character : characters) utf8::append(cluster, character);
        clusters.push_back(cluster);
    };
    for (char32_t hand = U'\U0001F44A'; hand <= U'\U0001F450'; ++hand) {
        for (char32_t tone = U'\U0001F3FB'; tone <= U'\U0001F3FF'; ++tone) add({hand, tone});
    }
    for (const char* country :
         {"TH", "US", "GB", "FR", "DE", "JP", "CN", "IN", "BR", "IT", "ES", "CA", "AU", "KR"}) {
        const auto letter = [](char code) { return static_cast<char32_t>(U'\U0001F1E6' + (code - 'A')); };
        add({letter(country[0]), letter(country[1])});
    }
    for (const char32_t parent : {kMan, kWoman}) {
        for (const char32_t child : {kGirl, kBoy}) {
            add({parent, kJoiner, child});
            add({kMan, kJoiner, kWoman, kJoiner, child});
            add({parent, kJoiner, parent, kJoiner, child, kJoiner, child});
        }
    }
    for (const char32_t symbol : {U'\u2764', U'\u263A', U'\u270C', U'\u2600', U'\u2708', U'\u260E'})
        add({symbol, kAsEmoji});
    for (char32_t digit = U'0'; digit <= U'9'; ++digit) add({digit, kAsEmoji, kKeycap});
    for (char32_t face = U'\U0001F600'; face <= U'\U0001F64F'; ++face) add({face});
    return clusters;
}

struct ChatLoad {
    double longest = 0;  // ms
    double drawCalls = 0;
};

enum class ChatIn { Emoji, Ideographs };

// At a full table whose players have emoji in their names, with the chat panel closed and then open: rounds
// in which every other player says as many emoji as a chat text shows, taken in turn from those of every
// kind, and one says 60 different ones that those lack. In ideographs, each name and text shows as many
// characters, a new ideograph in place of each emoji.
ChatLoad worstFramesOfEmojiChat(FrameMeter& meter, ChatIn script) {
    constexpr int kRounds = 4;
    constexpr double kRoundSeconds = 1.5;
    constexpr std::size_t kDistinct = 60;
    Play& play = meter.play();
    const std::vector<std::string> kinds = emojiOfEveryKind();
    char32_t nextIdeograph = U'\u4E00';
    const auto shown = [&](const std::string& emoji) {
        if (script == ChatIn::Emoji) return emoji;
        std::string ideograph;
        utf8::append(ideograph, nextIdeograph++);
        return ideograph;
    };
    const std::vector<practice::Account*> players = fullTableOfFolders(play);
    for (std::size_t i = 1; i < players.size(); ++i)
        players[i]->name = "Ann " + shown(kinds[i * 7]) + shown(kinds[i * 11]);
    play.tap("playPanel");
    play.waitScreen(SceneId::HoldemTable);
    play.settle();

    const int room = play.server.userRoom();
    std::size_t next = 0;
    const auto say = [&](int playerId, const std::string& text) {
        Json::Value chat;
        chat["suceess"] = true;
        chat["type"] = 2;
        chat["uid"] = playerId;
        chat["msg"] = text;
        play.server.push("room_chat", chat);
    };
    const auto round = [&] {
        const practice::TableView table = *play.server.table(room);
        bool first = true;
        for (const auto& seat : table.seats) {
            if (!seat.playerId || seat.playerId == play.server.user().id) continue;
            std::string text;
            if (std::exchange(first, false)) {
                for (char32_t other = U'\U0001F300'; other < U'\U0001F300' + kDistinct; ++other) {
                    std::string emoji;
                    utf8::append(emoji, other);
                    text += shown(emoji);
                }
            } else {
                for (std::size_t length = 0;
                     length + utf8::length(kinds[next % kinds.size()]) <= kLongestChatText; ++next) {
                    length += utf8::length(kinds[next % kinds.size()]);
                    text += shown(kinds[next % kinds.size()]);
                }
            }
            say(seat.playerId, text);
        }
    };
    ChatLoad worst;
    for (const bool panelOpen : {false, true}) {
        const Frames frames = meter.measure([&] {
            if (panelOpen) play.tap("B_SnsMsg");
            for (int i = 0; i < kRounds; ++i) {
                round();
                play.sleep(kRoundSeconds);
            }
        });
        worst.longest = std::max(worst.longest, frames.percentile(&FrameCost::cpuMs, 100));
        worst.drawCalls = std::max(worst.drawCalls, frames.percentile(&FrameCost::drawCalls, 100));
    }
    backToLobby(play);
    return worst;
}

}  // namespace

void chatRows(FrameMeter& meter) {
    Play& play = meter.play();
    measureRows(
        play,
        {{"worst frame at a full table whose chat shows the longest messages allowed, of distinct "
          "characters",
          16, "ms"},
         {"worst frame at a full table once every other player's longest chat text, of 60 KB, is laid out",
          16, "ms"}},
        [&] {
            const ChatFrames chat = worstFramesOfLongChat(meter);
            return std::vector<Measured>{chat.longest, chat.megabytes};
        });
    measureRows(
        play,
        {{"worst frame at a full table whose players all chat in emoji of every kind, one in 60 different "
          "ones",
          16, "ms"},
         {"most draw calls a frame at that table, against the same chat in ideographs", 1.25, "x"}},
        [&] {
            const ChatLoad emoji = worstFramesOfEmojiChat(meter, ChatIn::Emoji);
            const ChatLoad ideographs = worstFramesOfEmojiChat(meter, ChatIn::Ideographs);
            return std::vector<Measured>{emoji.longest, emoji.drawCalls / ideographs.drawCalls};
        });
}

}  // namespace bench
