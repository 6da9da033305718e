#pragma once

#include "Platform/Render/Label.h"
#include "Platform/Widgets/Widget.h"

namespace platform {

// A caption in the widget's colour, in a font file or a bitmap font. Its size follows the text at once; a
// size that it is given becomes the text's box, in which a side of 0 goes on following the text.
class Text : public Widget {
public:
    static Ref<Text> create(std::string text, TextStyle style = {});

    Text();

    const std::string& text() const { return label_->text(); }
    void setText(std::string text);
    std::string shownText() const override { return text(); }

    const TextStyle& style() const { return label_->style(); }
    void setStyle(TextStyle style);
    // Changes one member of the style: text->set(&TextStyle::maxWidth, 200).
    template <class Value>
    void set(Value TextStyle::*member, std::type_identity_t<Value> value) {
        label_->set(member, std::move(value));
        refreshLook();
    }

    // For measuring, and for effects on letters.
    Label* label() const { return label_; }

protected:
    Ref<Widget> makeBlank() const override { return make<Text>(); }
    void copySettings(const Widget& model) override;
    void onResizedFromOutside() override;
    void updateLook() override;
    void draw(Renderer&, const DrawState&) override { label_->setColor(color()); }

private:
    Ref<Label> label_ = make<Label>();
};

}  // namespace platform
