#pragma once

#include "Platform/Render/Label.h"

class LinkLable;

// Hears what happens to an underlined label.
class LableDelegate {
public:
    virtual void labelClicked(LinkLable* label) = 0;
    virtual void labelMoved(const platform::Touch& touch) = 0;  // the touch has become a vertical drag

protected:
    ~LableDelegate() = default;
};

// A label that takes touches once it is underlined.
class LinkLable : public platform::Label {
public:
    // A font that is no file stands for the regular face. A side of 0 in `dimensions` follows the text.
    static platform::Ref<LinkLable> create(std::string text, const std::string& fontFile, float fontSize,
                                           platform::Size dimensions = {}, platform::HAlign align = {},
                                           platform::VAlign verticalAlign = {});
    using Label::Label;

    void enableLinkLine(platform::Color color, int heightInPixels);
    Node* getLinkline() const { return line_; }  // a child; null without one
    void setLableDelegate(LableDelegate* delegate) { delegate_ = delegate; }

private:
    platform::TouchClaim claimTouch(const platform::Touch& touch) override;
    bool swallowsTouchAt(platform::Vec2 worldPoint) const override;
    void followTouch(platform::TouchPhase phase, const platform::Touch& touch) override;

    platform::Ref<Node> line_;
    LableDelegate* delegate_ = nullptr;
};
