#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

enum class RoomChatType { None = 0, Face = 1, Text = 2, Voice = 3 };

inline constexpr int kWholeTable = -1;  // as the addressee of a chat message
// Characters of a chat text: as many as the chat field takes, and as a received text shows before "…".
inline constexpr std::size_t kLongestChatText = 60;

// A chat message to send.
struct RoomChatSendInfo {
    RoomChatType type = RoomChatType::None;
    std::string msg{};
    int face = 0;
    int isQuickTxt = 0;       // the server's sense is reversed: 0 for a quick phrase, 1 for typed text
    int playerID = 0;         // the addressee, or kWholeTable
    std::string voiceData{};  // encoded frames
    int time = 0;             // milliseconds of voice
};

// A chat message that was received, or the echo of an own one.
struct RoomChatRecInfo {
    RoomChatType type = RoomChatType::None;
    int face = 0;
    int uid = 0;  // the sender
    std::string name{};
    std::string msg{};
    std::string voiceFile{};  // a name within "SnsCache/"
    int target = 0;           // only own echoes name their addressee
    bool success = false;
    int time = 0;  // milliseconds of voice
    std::string imgUrl{};
};

// A thing thrown, or chips given, from one seat to another. The seats are as the server sent them.
struct InterativeExp {
    int fromID = 0;
    int toID = 0;
    int faceID = 0;
    int fromSeat = 0;
    int toSeat = 0;
    std::int64_t chip = 0;
};
