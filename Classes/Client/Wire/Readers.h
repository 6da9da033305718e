#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/Client/Card_Data.h"
#include "Classes/Client/Records/PhotoRecords.h"
#include "Classes/Engine/Json/Json.h"

enum class FriendListKind;
class PlayerInfo;
class PlayerProfile;
class PlayStatistics;
struct Room_Info;

// Readers for the pieces that several of the server's messages share. Like the JSON readers, none can fail.
namespace wire {

// No screen shows more entries of a list that comes in one message.
inline constexpr std::size_t kMostEntries = 1000;

// Logs what of a list of that many entries is left out when only the first `most` are read.
void leaveOut(const char* key, std::size_t entries, std::size_t most);

// Calls `each` with the first `most` entries of the array, before anything is made of the others.
template <class Each>
void forFirst(const Json::Value& parent, const char* key, std::size_t most, Each each) {
    const Json::Value& array = json::readArray(parent, key);
    std::size_t read = 0;
    for (auto entry = array.begin(); entry != array.end() && read < most; ++entry, ++read) each(*entry);
    leaveOut(key, array.size(), most);
}

template <class Reader>
auto readList(const Json::Value& parent, const char* key, Reader readEntry, std::size_t most = kMostEntries) {
    std::vector<decltype(readEntry(parent))> list;
    forFirst(parent, key, most, [&](const Json::Value& entry) { list.push_back(readEntry(entry)); });
    return list;
}

// A text that a screen shows, cut to at most `longest` characters (see ShownTexts.h).
std::string readShownText(const Json::Value& parent, const char* key, std::size_t longest);

// The number need not be one that the enumeration names.
template <class Enum>
Enum readEnum(const Json::Value& parent, const char* key) {
    return static_cast<Enum>(json::readInt(parent, key));
}

// For the few values that are sent wider than they are kept.
template <class Narrow = int>
Narrow readLowBits(const Json::Value& parent, const char* key) {
    return static_cast<Narrow>(json::readInt64(parent, key));
}

// kNoSeat for anything but a whole number: a broken message must not act on seat 0.
int toSeat(const Json::Value& value);
int readSeat(const Json::Value& parent, const char* key);

// An amount of chips, limited so that no sum or difference of a few of them overflows.
std::int64_t toChips(const Json::Value& value);
std::int64_t readChips(const Json::Value& parent, const char* key);

// The same limit for a running total.
std::int64_t addChips(std::int64_t total, std::int64_t change);

// The text key for "pokerType"; empty without one.
std::string readHandTypeKey(const Json::Value& parent);

float readRate(const Json::Value& parent, const char* key);

// No card for a suit or a rank that does not exist.
Card_Data toCard(const Json::Value& card);

// Each ignores the cards that there is no room for.
void appendPublicCards(Room_Info& room, const Json::Value& cards);
void takeOwnCards(Room_Info& room, const Json::Value& cards);

// "chip" and "diamond" become the user's.
void takePurse(const Json::Value& result);

// "exp" and "needExp" become the user's.
void takeExperience(const Json::Value& source);

// What both the login and the lobby's refresh tell of the user.
void takeLobbyCounters(const Json::Value& result);

void readProfile(const Json::Value& source, PlayerProfile& profile);
void readStatistics(const Json::Value& source, PlayStatistics& statistics);

// An entry of the player wall has no name, and its head under a key of its own.
PlayerInfo toWallPlayer(const Json::Value& entry);
PlayerInfo toListedPlayer(const Json::Value& entry);

const char* nameOf(FriendListKind kind);
const char* nameOf(PhotoFunc func);
PhotoFunc readPhotoFunc(const Json::Value& result);
void readPhoto(const Json::Value& base, Image_Details& photo);
// Appends as many of the reply's comments as keep the photo at kMostEntries or fewer.
void appendComments(const Json::Value& result, Image_Details& photo);

}  // namespace wire
