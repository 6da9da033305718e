#pragma once

#include "Platform/Widgets/Widget.h"

namespace platform {

// A container, anchored at its lower left corner, which may be filled with a colour and clip its children.
class Panel : public Widget {
public:
    Panel();

    Color fill() const { return fill_; }
    void setFill(Color fill);  // its alpha counts

    bool clipsChildren() const override { return clips_; }
    void setClipsChildren(bool clips) { clips_ = clips; }

protected:
    Ref<Widget> makeBlank() const override { return make<Panel>(); }
    void copySettings(const Widget& model) override;
    void updateLook() override;
    void drawTree(Renderer& renderer, const DrawState& state) override;

private:
    Color fill_{0, 0, 0, 0};
    bool clips_ = false;
    Ref<Sprite> filling_;
};

}  // namespace platform
