#pragma once

#include "Platform/Java/JavaSide.h"

namespace desktop {

// Picks a picture with the system's file dialog, and delivers its middle square as a JPEG of the wanted size.
// A file that is no picture counts as a cancelled pick.
class DialogPhotoPicker : public platform::java::PhotoPicker {
public:
    bool startPick(int size, int kind) override;
    std::optional<std::string> imageData() override { return pick_->image; }

private:
    struct Pick {
        bool dialogIsOpen = false;
        std::optional<std::string> image;
    };

    std::shared_ptr<Pick> pick_ = std::make_shared<Pick>();  // the dialog may outlive the picker
};

}  // namespace desktop
