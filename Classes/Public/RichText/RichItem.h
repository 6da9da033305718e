/*
 * Describes what a RichTextUI shows, without drawing any of it. Each subclass passes its own Kind
 * to the base constructor, and the widget picks its cast by that value alone. Items do not know
 * their widget: a field changed after the layout shows only when something else causes the next
 * one.
 */
#pragma once

#include <cstdint>
#include <string>

#include "Platform/Scene/Node.h"

// One piece of the content of a RichTextUI.
class RichItem : public platform::Counted {
public:
    // RichTextUI casts statically by this value, so a class must pass the kind that matches it,
    // and a new kind needs its own case in handleItem.
    enum class Kind { Text, NewLine, Image, Custom };
    enum class HAlignment { Left, Right };

    // It works from both sides: an item with this tag passes every filter, and a widget whose
    // shown tag is this one lets every item pass.
    static constexpr int kAlwaysShown = 0;  // as a tag

    Kind kind() const { return kind_; }
    int getTag() const { return tag_; }
    platform::Color color() const { return color_; }
    int opacity() const { return opacity_; }

    // Whatever the owner wants to find again when the item is clicked.
    const std::string& getContext() const { return context_; }
    void setContext(std::string context) { context_ = std::move(context); }

    // The layout reads this for texts only, as the nodes of other kinds do not lead back to their
    // item.
    HAlignment getHAligment() const { return alignment_; }
    void setHAlignment(HAlignment alignment) { alignment_ = alignment; }

    // Such a text wraps by itself at the widget's width, and is never split into runs.
    bool getNoFromatModify() const { return staysWhole_; }
    void setNoFromatModify(bool staysWhole) { staysWhole_ = staysWhole; }

protected:
    RichItem(Kind kind, int tag, platform::Color color, int opacity)
        : kind_(kind), tag_(tag), color_(color), opacity_(opacity) {}

private:
    Kind kind_;
    int tag_;
    platform::Color color_;
    int opacity_;
    std::string context_;
    HAlignment alignment_ = HAlignment::Left;
    bool staysWhole_ = false;
};

class RichItemNewLine : public RichItem {
public:
    static platform::Ref<RichItemNewLine> create(int tag) { return platform::make<RichItemNewLine>(tag); }
    // A break makes no node, so its colour and opacity go unused; its tag still decides whether it
    // takes part under a filter.
    explicit RichItemNewLine(int tag) : RichItem(Kind::NewLine, tag, platform::kBlack, 0) {}
};

class RichItemText : public RichItem {
public:
    struct Stroke {
        platform::Color color = platform::kWhite;
        std::uint8_t size = 0;  // 0: none
    };

    static platform::Ref<RichItemText> create(int tag, platform::Color color, int opacity, std::string text,
                                              std::string fontName, float fontSize);
    RichItemText(int tag, platform::Color color, int opacity) : RichItem(Kind::Text, tag, color, opacity) {}

    std::string text;
    std::string fontName;
    float fontSize = 0;
    Stroke outline;
    // The size is in screen pixels, as enableLinkLine converts it; at 0 the label gets no line and
    // takes no touches.
    Stroke linkLine;  // an underlined text can be clicked
};

class RichItemImage : public RichItem {
public:
    static platform::Ref<RichItemImage> create(int tag, platform::Color color, int opacity,
                                               std::string filePath);
    RichItemImage(int tag, platform::Color color, int opacity) : RichItem(Kind::Image, tag, color, opacity) {}

    std::string filePath;
};

class RichItemCustom : public RichItem {
public:
    static platform::Ref<RichItemCustom> create(int tag, platform::Color color, int opacity,
                                                platform::Node* node);
    RichItemCustom(int tag, platform::Color color, int opacity)
        : RichItem(Kind::Custom, tag, color, opacity) {}

    // Each layout removes the children and adds this same node again, so the reference here keeps
    // it alive in between.
    platform::Ref<platform::Node> node;
};
