#pragma once

#include "Platform/Render/Font.h"
#include "Platform/Render/Renderer.h"
#include "Platform/Render/TextStyle.h"

namespace platform {

// UTF-8 text in the node's colour, anchored at its centre. Every change updates its size at once.
class Label : public Node {
public:
    static Ref<Label> create(std::string text, TextStyle style) {
        return make<Label>(std::move(text), std::move(style));
    }
    static Ref<Label> create(std::string text, const std::string& font, float size) {
        return create(std::move(text), TextStyle{.font = font, .size = size});
    }
    explicit Label(std::string text = {}, TextStyle style = {});

    const std::string& text() const { return text_; }
    void setText(std::string text);
    std::string shownText() const override { return text_; }

    const TextStyle& style() const { return style_; }
    void setStyle(TextStyle style);
    // Changes one member of the style: label->set(&TextStyle::maxWidth, 200).
    template <class Value>
    void set(Value TextStyle::*member, std::type_identity_t<Value> value) {
        style_.*member = std::move(value);
        layOut();
    }

    Size textSize() const { return textSize_; }  // of the lines alone, whatever the box
    int lineCount() const { return static_cast<int>(lines_.size()); }
    Vec2 endOfText() const;  // where a caret would stand, at the middle of the last line

    std::size_t letterCount() const { return letters_.size(); }
    // How many of the first letters take no more than that width together.
    std::size_t lettersWithin(float width) const;
    void shiftLetter(std::size_t index, Vec2 offset);

protected:
    void draw(Renderer& renderer, const DrawState& state) override;

private:
    struct Line {
        std::size_t begin;
        std::size_t end;
        float width;
    };
    struct Run {
        Ref<Texture> texture;
        bool isOutline;
        bool isInColour;  // pictures
        std::vector<Quad> quads;
    };

    float lineHeight() const { return style_.lineHeight > 0 ? style_.lineHeight : font_->lineHeight(); }
    float widthOf(std::size_t begin, std::size_t end) const;
    void layOut();
    void breakLines(float limit);
    void endInEllipsis(float limit);
    Vec2 startOfLine(std::size_t index) const;
    void buildRuns(bool outline);
    bool mustBuildRuns();
    const Glyph* glyphAtHand(char32_t letter, float outline);

    std::string text_;
    TextStyle style_;
    Font* font_ = nullptr;
    std::u32string letters_;
    std::u32string keys_;  // of the font, one for each letter
    std::vector<Line> lines_;
    std::vector<Vec2> shifts_;
    Size textSize_;
    float shrink_ = 1;
    std::vector<Run> runs_;
    std::vector<GlyphPlace> places_;  // of the glyphs that the runs show
    bool hasRuns_ = false;
    // Of the letters that found no room in the glyph atlas when the runs were built, and the atlas's count of
    // evictions then: they are asked for again only once the atlas has made room.
    std::size_t missing_ = 0;
    std::uint64_t evictionsSeen_ = 0;
    bool wasRefused_ = false;  // in this build: the rest of the letters take only the glyphs at hand
};

}  // namespace platform
