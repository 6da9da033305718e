/*
 * Counts a label up from one amount to another, a step each frame, then lets go of the label and
 * removes itself. The optional wave runs on a timer of the label and has to be started before the
 * count ends, while the label is still held.
 */
#include "Classes/Public/Tools/NumberAdd.h"

#include <algorithm>
#include <cmath>

#include "Classes/Engine/Tools/localTools.h"
#include "Platform/Base/Log.h"
#include "Platform/Scene/Stage.h"
#include "Platform/Widgets/Text.h"

using namespace platform;

namespace {

constexpr double kCountTime = 1.5;  // seconds
constexpr float kRiseTime = 0.2f;   // and as long to fall
constexpr float kWaveHeight = 10;
constexpr const char* kWaveTimer = "wave";

// Each letter waits a frame longer than the one before it, rises, falls and starts again.
void shiftLetters(Label& label, float seconds) {
    for (std::size_t index = 0; index < label.letterCount(); ++index) {
        const float wait = index * Stage::get().frameInterval();
        // With frames of 1/60 s, letter 2 waits 0.033 s. At 0.133 s it has moved for 0.1 s and
        // stands 5 points high; it peaks at 10 after 0.2 s of moving.
        const float moving = std::max(std::fmod(seconds, wait + 2 * kRiseTime) - wait, 0.0f);
        label.shiftLetter(index, {0, kWaveHeight * (1 - std::abs(moving / kRiseTime - 1))});
    }
}

}  // namespace

Ref<NumberAdd> NumberAdd::create(Node* label, std::int64_t from, std::int64_t to) {
    return expect(label, "numberAdd create ref is nullptr") ? make<NumberAdd>(label, from, to) : nullptr;
}

NumberAdd::NumberAdd(Node* label, std::int64_t from, std::int64_t to)
    : label_(label), current_(from), to_(to) {
    const auto frames = std::max<std::int64_t>(kCountTime / Stage::get().frameInterval(), 1);
    // With 90 frames, a difference of 1000 gives steps of 11, so the count runs slightly over its
    // time. Small differences go up by 1 and end sooner.
    step_ = std::max<std::int64_t>((to - from) / frames, 1);
    scheduleEveryFrame("update", [this](float) { update(); });
}

void NumberAdd::update() {
    // A target that is not above the start ends here at once, without setting a text.
    if (current_ >= to_) {
        label_ = nullptr;
        return removeFromParent();
    }
    // Cuts the last step short, so the count lands exactly on the target.
    current_ += std::min(step_, to_ - current_);
    setCurNumber(current_);
}

void NumberAdd::setCurNumber(std::int64_t amount) {
    const std::string text = localTools::ToChipString(amount, true);
    if (auto* widget = dynamic_cast<Text*>(label_.get())) widget->setText(text);
    if (auto* label = dynamic_cast<Label*>(label_.get())) label->setText(text);
}

void NumberAdd::setAinmateEnable(bool waves) {
    if (waves) numberWaveAction();
}

// The wave belongs to the label, and goes on after the count.
void NumberAdd::numberWaveAction() {
    auto* label = dynamic_cast<Label*>(label_.get());
    if (!label) return;
    label->scheduleEveryFrame(kWaveTimer, [label, elapsed = 0.0f](float seconds) mutable {
        shiftLetters(*label, elapsed += seconds);
    });
}
