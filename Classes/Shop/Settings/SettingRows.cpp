/*
 * Wires the rows of a settings screen to callbacks: a slider for a volume, and areas with marks
 * for yes/no and audience choices. Both kinds of choice go through wireChoiceRow, which stores no
 * current value: the visible mark is the state.
 */
#include "Classes/Shop/Settings/SettingRows.h"

#include <span>

#include "Classes/Engine/ConfigSystem/ConfigSystem.h"
#include "Classes/Engine/SoundSystem/SoundSystem.h"
#include "Platform/Widgets/Bars.h"

using namespace platform;

namespace {

struct Choice {
    const char* area;
    const char* mark;
    int value;
};
constexpr Choice kYesOrNo[]{{"YesBg", "SelectYes", true}, {"NoBg", "SelectNo", false}};
constexpr Choice kAudiences[]{{"Select1Bg", "Select", kPhotosForFriends},
                              {"Select2Bg", "Select", kPhotosForNoOne},
                              {"Select3Bg", "Select", kPhotosForAnyone}};

// Searches inside the area first, because the three audience areas share one mark name.
Node* markOf(const Node* row, const Choice& choice) {
    return row->find(choice.area)->find(choice.mark);
}

void showChoice(const Node* row, std::span<const Choice> choices, int value) {
    for (const Choice& choice : choices) markOf(row, choice)->setVisible(choice.value == value);
}

void wireChoiceRow(Node* row, std::span<const Choice> choices, int value,
                   const std::function<void(int)>& changed) {
    showChoice(row, choices, value);
    for (const Choice& choice : choices) {
        // The handler copies the span but not the choices behind it, which works because those
        // arrays are constants that last as long as the program.
        row->find<Widget>(choice.area)->onTap([=] {
            playSound(kPressSound);
            // A tap on the choice already marked makes the sound but reports nothing.
            if (markOf(row, choice)->isVisible()) return;
            showChoice(row, choices, choice.value);
            changed(choice.value);
        });
    }
}

}  // namespace

void wireVolumeRow(Node* row, int percent, std::function<void(int)> changed) {
    auto* slider = row->find<Slider>("Slider");
    slider->setPercent(percent);
    // Attached after the first percent is set, so that setting it isn't reported as a change.
    slider->onChange([changed = std::move(changed)](Slider* sender) { changed(sender->percent()); });
    slider->onTap([] { playSound(kPressSound); });
}

void wireYesNoRow(Node* row, bool value, std::function<void(bool)> changed) {
    wireChoiceRow(row, kYesOrNo, value, changed);
}

void wireAudienceRow(Node* row, int audience, std::function<void(int)> changed) {
    wireChoiceRow(row, kAudiences, audience, changed);
}
