/*
 * Turns a slider's share into an amount, and its movement into sounds. SliderSounds remembers the
 * last percent and its step of ten; restAt sets both quietly, and moveTo compares the new percent
 * with them to choose between chime, tick and silence.
 */
#include "Classes/TableComponents/AmountSlider.h"

#include <utility>

#include "Classes/Engine/SoundSystem/SoundSystem.h"
#include "Platform/Base/Log.h"
#include "Platform/Base/Random.h"

namespace {

constexpr const char* kTopSound = "Sound/sfx_game_scrollbarmax.ogg";
constexpr const char* kFirstTick = "Sound/sfx_game_scrollbarmove1.ogg";
constexpr const char* kSecondTick = "Sound/sfx_game_scrollbarmove2.ogg";
constexpr int kPercentPerTick = 10;
constexpr int kMostTicksAtOnce = 2;

}  // namespace

std::int64_t amountBetween(std::int64_t lowest, std::int64_t highest, float share) {
    if (highest <= lowest || share <= 0) return lowest;
    // Unsigned, so that no pair of limits overflows.
    const auto range = static_cast<float>(static_cast<std::uint64_t>(highest) - lowest);
    // From 100 to 300, a share of 0.25 gives 50 above, so 150. Rounding to a float can lift the
    // product to the whole range or past the true one, and then the exact limit is returned.
    const float above = share * range;
    return above >= range ? highest : static_cast<std::int64_t>(lowest + static_cast<std::uint64_t>(above));
}

void SliderSounds::restAt(int percent) {
    percent_ = percent;
    tens_ = percent / kPercentPerTick;
}

void SliderSounds::moveTo(int percent) {
    if (std::exchange(percent_, percent) == percent) return;
    auto* sounds = engine::SoundSystem::getInstance();
    if (percent == topPercent_) {
        // tens_ is left alone at the top: with a top of 100, the moves 95, 100, 95 give one chime
        // and no tick on the way back.
        if (sounds->getCurEMNumber(kTopSound) == 0) sounds->PlayEMSound(kTopSound);
    } else if (tens_ != percent / kPercentPerTick) {
        tens_ = percent / kPercentPerTick;
        platform::log("obj  CurPercentOne = %d", tens_);
        // Both ticks count together, so a fast drag drops ticks instead of piling them up.
        if (sounds->getCurEMNumber(kFirstTick) + sounds->getCurEMNumber(kSecondTick) < kMostTicksAtOnce) {
            sounds->PlayEMSound(platform::random::real() < 0.5f ? kFirstTick : kSecondTick);
        }
    }
}
