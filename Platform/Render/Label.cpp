/*
 * Turns a string into lines of letters and then into textured quads, grouped in runs that one draw
 * call each can show. A change of text or style goes through layOut() at once, which decodes,
 * wraps, shortens or shrinks the text and sets the node's size; the quads wait until draw() finds
 * the label in view. letters_ and keys_ keep the same length, and the lines and shifts refer to
 * them by index. The runs depend on places in a glyph atlas that other text shares, so draw()
 * checks them before using them again.
 */
#include "Platform/Render/Label.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Platform/Base/Utf8.h"
#include "Platform/Render/ThaiText.h"

namespace platform {
namespace {

constexpr char32_t kEllipsis = U'…';
constexpr float kUnlimited = std::numeric_limits<float>::infinity();

float shareOf(auto alignment) {
    return static_cast<float>(alignment) / 2;  // both enums run start, middle, end
}

}  // namespace

// setStyle() makes the first layout and with it sets font_, which the measuring methods use
// without a check.
Label::Label(std::string text, TextStyle style) : text_(std::move(text)) {
    setAnchor(kAnchorCenter);
    setStyle(std::move(style));
}

// An equal text costs no layout. The shifts stay with their indices, so they apply to the new
// letters too.
void Label::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    layOut();
}

void Label::setStyle(TextStyle style) {
    style_ = std::move(style);
    layOut();
}

// The index counts the letters left after layOut(), line breaks included. A shift moves only the
// drawn quad, so the runs are built again but the lines and the size stand.
void Label::shiftLetter(std::size_t index, Vec2 offset) {
    shifts_.resize(std::max(shifts_.size(), index + 1));
    shifts_[index] = offset;
    hasRuns_ = false;
}

float Label::widthOf(std::size_t begin, std::size_t end) const {
    float width = 0;
    for (std::size_t i = begin; i < end; ++i) width += font_->advance(keys_[i]);
    return width;
}

// Adds up advances from the first letter on, without regard to line breaks or to shrink_. If the
// letters take 10 each, a width of 25 gives 2.
std::size_t Label::lettersWithin(float width) const {
    std::size_t count = 0;
    for (float taken = 0; count < letters_.size() && (taken += font_->advance(keys_[count])) <= width;)
        ++count;
    return count;
}

void Label::layOut() {
    font_ = &Font::get(style_.font, style_.size);
    letters_ = utf8::decode(text_);
    // Tabs, carriage returns and other control characters go before the keys are made, so that
    // letters and keys match one to one; only the line break has a use later.
    std::erase_if(letters_, [](char32_t letter) { return letter < U' ' && letter != U'\n'; });
    keys_ = font_->keys(letters_);

    const float limit = style_.box.width > 0  ? style_.box.width
                        : style_.maxWidth > 0 ? style_.maxWidth
                                              : kUnlimited;
    // Shrinking text breaks only at its own line breaks, since its width is fitted by scale below.
    breakLines(style_.overflow == Overflow::Shrink ? kUnlimited : limit);
    if (style_.overflow == Overflow::Ellipsis) endInEllipsis(limit);

    float widest = 0;
    for (const Line& line : lines_) widest = std::max(widest, line.width);
    // With a limit of 200 and a widest line of 400 the scale is 0.5. Text that fits is never
    // enlarged.
    shrink_ = style_.overflow == Overflow::Shrink && widest > limit ? limit / widest : 1;
    // The width is rounded up to a whole number but not past the limit: 99.4 under a limit of 99.5
    // gives 99.5, not 100. A single letter wider than the limit keeps its exact width.
    textSize_ = {std::min(std::ceil(widest * shrink_), std::max(limit, widest * shrink_)),
                 lines_.size() * lineHeight()};
    setSize({style_.box.width > 0 ? style_.box.width : textSize_.width,
             style_.box.height > 0 ? style_.box.height : textSize_.height});
    hasRuns_ = false;
}

// Takes letters until one overflows, then goes back to the latest blank or Thai word start,
// failing that to just after a dot, and failing that breaks before the overflowing letter.
void Label::breakLines(float limit) {
    lines_.clear();
    // Thai leaves no blank between its words.
    const std::vector<std::size_t> wordStarts =
        limit < kUnlimited ? thai::wordStarts(letters_) : std::vector<std::size_t>{};
    // The end itself counts as a start, so an empty text has one empty line, as has the end of a
    // text that closes with a line break. lines_ is therefore never empty, which endOfText()
    // needs.
    for (std::size_t begin = 0; begin <= letters_.size();) {
        // A candidate that still equals begin means that none was found.
        std::size_t end = begin, lastBlank = begin, lastWord = begin, afterLastDot = begin;
        auto nextWord = std::ranges::upper_bound(wordStarts, begin);
        float width = 0;
        for (; end < letters_.size() && letters_[end] != U'\n'; ++end) {
            // Noted before the width is tested, so a blank that overflows can still end the line:
            // with letters 10 wide and a limit of 50, "hello world" breaks right after "hello".
            if (letters_[end] == U' ') lastBlank = end;
            if (nextWord != wordStarts.end() && *nextWord == end) lastWord = *nextWord++;
            width += font_->advance(keys_[end]);
            if (width > limit && end > begin) break;  // every line takes at least one letter
            if (letters_[end] == U'.') afterLastDot = end + 1;
        }
        const bool full = end < letters_.size() && letters_[end] != U'\n';
        const bool atBlank = full && lastBlank > begin && lastBlank >= lastWord;
        if (atBlank) {
            end = lastBlank;
        } else if (full && lastWord > begin) {
            end = lastWord;
        } else if (full && afterLastDot > begin) {
            end = afterLastDot;  // as in a player's place, "Australia.Victoria.Melbourne"
        }
        // Measured anew, because width also counts the letters beyond the break.
        lines_.push_back({begin, end, widthOf(begin, end)});
        // The blank or line break at the end is skipped; after any other break the next line
        // starts with the very letter at end.
        begin = full && !atBlank ? end : end + 1;
    }
}

// Must follow breakLines(), whose last visible line it fills again letter by letter, this time
// without care for words. The letters after it are dropped, so letterCount() counts only what is
// left and the ellipsis, while text() stays whole.
void Label::endInEllipsis(float limit) {
    // A box 50 high holds two lines of 20. Without a box height the text gets one line.
    const auto room = std::max<std::size_t>(1, static_cast<std::size_t>(style_.box.height / lineHeight()));
    if (lines_.size() <= room) return;
    lines_.resize(room);
    Line& line = lines_.back();
    // The ellipsis has its width reserved first; when nothing else fits it stands alone.
    line = {line.begin, line.begin, font_->advance(kEllipsis)};
    while (line.end < letters_.size() && letters_[line.end] != U'\n' &&
           line.width + font_->advance(keys_[line.end]) <= limit) {
        line.width += font_->advance(keys_[line.end++]);
    }
    letters_.resize(line.end);
    // The keys are cut at the old end, and then the line grows by one to take in the ellipsis
    // added below.
    keys_.resize(line.end++);
    letters_ += kEllipsis;
    keys_ += kEllipsis;
}

// The left end of the line at half its height, with y running upwards. In a box 100 high, two
// lines of 20 in the middle have their top at 70, so they stand at 60 and 40.
Vec2 Label::startOfLine(std::size_t index) const {
    const float top = size().height - (size().height - textSize_.height) * shareOf(style_.verticalAlign);
    return {(size().width - lines_[index].width * shrink_) * shareOf(style_.align),
            top - (index + 0.5f) * lineHeight()};
}

Vec2 Label::endOfText() const {
    return startOfLine(lines_.size() - 1) + Vec2{lines_.back().width * shrink_, 0};
}

void Label::buildRuns(bool outline) {
    for (std::size_t index = 0; index < lines_.size(); ++index) {
        Vec2 pen = startOfLine(index);
        for (std::size_t i = lines_[index].begin; i < lines_[index].end; ++i) {
            // Such a key draws nothing and leaves the pen where it is, but keeps its entry so that
            // the indices still match.
            if (keys_[i] == kJoined) continue;
            const Glyph* glyph = glyphAtHand(keys_[i], outline ? style_.outline : 0);
            // Kept even for a glyph without a picture, for mustBuildRuns() to check.
            if (glyph) places_.push_back(glyph->place);
            if (glyph && glyph->picture) {
                const auto& [picture, offset, place] = *glyph;
                // Quads join the last run as long as texture and pass stay the same, which keeps
                // draw calls few. The first glyph sets isInColour for the whole run.
                if (runs_.empty() || runs_.back().texture != picture.texture ||
                    runs_.back().isOutline != outline) {
                    runs_.push_back({picture.texture, outline, isPicture(keys_[i])});
                }
                const Vec2 corner = pen + offset * shrink_ + (i < shifts_.size() ? shifts_[i] : Vec2{});
                runs_.back().quads.push_back(makeQuad({corner, picture.size * shrink_}, picture.area));
            }
            // The pen also passes a letter that got no glyph, so a gap stays and the others keep
            // their places.
            pen.x += font_->advance(keys_[i]) * shrink_;
        }
    }
}

// Null, and counted as missing, when the atlas has no room for the letter. After the first refusal of a build
// the rest of the letters take only the glyphs at hand: drawing them could only waste time, as the atlas has
// no room before the frame ends.
const Glyph* Label::glyphAtHand(char32_t letter, float outline) {
    const Glyph* glyph = wasRefused_ ? font_->keptGlyph(letter, outline) : &font_->glyph(letter, outline);
    if (glyph && !glyph->place.isRefused()) return glyph;
    if (!glyph) Font::wantRoomAgain(letter);
    wasRefused_ = true;
    ++missing_;
    return nullptr;
}

// A text with more different letters than the atlas holds keeps what it has drawn, so that its frames cost no
// more than others.
bool Label::mustBuildRuns() {
    // Quads whose glyphs have left the atlas would show whatever took their place.
    if (!hasRuns_ || !Font::holdsGlyphs(places_)) return true;
    return missing_ > 0 && Font::evictions() != evictionsSeen_;
}

void Label::draw(Renderer& renderer, const DrawState& state) {
    // A label out of view builds nothing and so asks the atlas for no room.
    if (letters_.empty() || !renderer.canShow(state.toWorld.apply(Rect{{}, size()}))) return;
    if (mustBuildRuns()) {
        hasRuns_ = true;
        runs_.clear();
        places_.clear();
        missing_ = 0;
        wasRefused_ = false;
        // Read before building, so that evictions which the build itself causes also count as a
        // change for letters still missing.
        evictionsSeen_ = Font::evictions();
        // The outline goes first, to lie beneath the letters.
        if (style_.outline > 0) buildRuns(true);
        buildRuns(false);
    }
    // A picture keeps its own colours: only the label's opacity reaches it.
    const Color pictureTint{kWhite.r, kWhite.g, kWhite.b, color().a};
    for (const Run& run : runs_) {
        renderer.draw({run.texture}, run.quads, state,
                      run.isOutline    ? style_.outlineColor
                      : run.isInColour ? pictureTint
                                       : color());
    }
}

}  // namespace platform
