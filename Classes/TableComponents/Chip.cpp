/*
 * Maps a chip's type to its denomination and picture, and an amount to the type that stands for
 * it. Both directions read one table, in which the position is the type.
 */
#include "Classes/TableComponents/Chip.h"

#include <algorithm>
#include <array>

#include "Platform/Base/Log.h"
#include "Platform/Render/Sprite.h"

using namespace platform;

namespace {

// Keep it ascending, because AnalyticalValueToType() searches it by halves.
constexpr std::array<std::int64_t, 15> kValues{
    10,      50,      100,       500,       1'000,      5'000,      10'000,      50'000,
    100'000, 500'000, 1'000'000, 5'000'000, 10'000'000, 50'000'000, 100'000'000,
};

}  // namespace

bool Chip::initByType(int type) {
    setCascadeOpacity(true);
    value_ = AnalyticalTypeToValue(type);
    if (value_ == kNone) return false;
    const auto picture = Sprite::create(format("Png/CardAndChip/Chip_CM%d.png", type));
    if (picture) addChild(picture);
    return picture != nullptr;
}

std::int64_t Chip::AnalyticalTypeToValue(int type) {
    return type >= 0 && type < std::ssize(kValues) ? kValues[type] : kNone;
}

int Chip::AnalyticalValueToType(std::int64_t amount) {
    if (amount < 1) return kNone;
    // The search finds the first denomination above the amount: 700 gives position 4, so type 3,
    // worth 500. An amount of 5 gives -1, which becomes 0.
    const auto fitting = std::ranges::upper_bound(kValues, amount) - kValues.begin();
    return std::max(static_cast<int>(fitting) - 1, 0);
}
