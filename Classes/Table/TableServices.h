#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>

#include "Classes/Engine/SoundSystem/SoundSystem.h"
#include "Classes/Engine/TextSystem/Texts.h"
#include "Classes/TableComponents/CurrentRoom.h"

// Short names for what every part of a table needs.
namespace table {

inline bool userIsToAct() {
    return userIsSeated() && room().curSeat == room().ownSeat;
}

// Both stay within what the felt has places for.
inline int publicCardCount() {
    return std::clamp(protocol().GetPublicCardsCurGetMarkSize(), 0, Room_Info::kMaxPublicCards);
}

inline int potCount() {
    return std::clamp(protocol().GetPublicPoolsCurGetMarkSize(), 0, Room_Info::kMaxPots);
}

// Stops short of overflowing, whatever bet the server names.
std::int64_t minimumBetTimes(int factor);

std::string chipText(std::int64_t amount);  // "15K"
void showToast(const std::string& text);
void tellUser(const std::string& textKey);  // in a box with one button
void askUser(const std::string& questionKey, std::function<void()> onYes);

}  // namespace table
