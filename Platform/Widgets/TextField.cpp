/*
 * Edits a string through the keyboard and draws it with a label and a caret. The text in text_ is
 * the truth; the label holds only what is shown of it: the placeholder, bullets, or the end that
 * fits while typing. Input calls insertText() and deleteBackward(), which change text_ through
 * keep() and then raise(), and that refreshes the look before the handler hears of the event.
 * Whether the field is being edited is not stored here but asked of Input each time.
 */
#include "Platform/Widgets/TextField.h"

#include <algorithm>

#include "Platform/Base/Utf8.h"
#include "Platform/Render/Sprite.h"

namespace platform {
namespace {

constexpr char32_t kBullet = U'•';
constexpr float kCaretWidth = 2;
constexpr float kCaretHeightShare = 1.1f;  // of the font size
constexpr float kBlinkInterval = 0.5f;
constexpr std::size_t kLongestShownText = 1000;  // characters; no field has room for more

}  // namespace

TextField::TextField() : caret_(Sprite::create({}, kWhite)) {
    setTouchEnabled(true);
    // Without this, refreshLook() would give the field the size of a picture set on it.
    keepOwnSize();
    label_->set(&TextStyle::verticalAlign, VAlign::Middle);
    label_->setAnchor(kAnchorBottomLeft);
    caret_->setVisible(false);
    addPart(label_);
    addPart(caret_);
}

TextField::~TextField() {
    // Input must not go on pointing to a field that is gone.
    Input::get().forgetTextTarget(*this);
}

void TextField::setText(std::string_view text) {
    keep(text);
    refreshLook();
}

void TextField::keep(std::string_view text) {
    // The new string is complete before text_ is replaced, so the argument may be a view of text_
    // itself, as it is when setMaxLength() cuts the present text.
    text_ =
        std::string(settings_.maxLength > 0 ? utf8::firstCharactersWhole(text, settings_.maxLength) : text);
}

std::size_t TextField::length() const {
    return utf8::length(text_);
}

std::string TextField::shownText() const {
    if (!settings_.hidesText) return text_;
    std::string bullets;
    // One bullet for each character, not for each byte.
    for (std::size_t left = length(); left > 0; --left) utf8::append(bullets, kBullet);
    return bullets;
}

void TextField::setPlaceholder(std::string placeholder) {
    placeholder_ = std::move(placeholder);
    refreshLook();
}

void TextField::setPlaceholderColor(Color color) {
    settings_.placeholderColor = color;
    refreshLook();
}

void TextField::setTextColor(Color color) {
    settings_.textColor = color;
    refreshLook();
}

void TextField::setPasswordMode(bool hides) {
    settings_.hidesText = hides;
    refreshLook();
}

void TextField::setMaxLength(std::size_t characters) {
    settings_.maxLength = characters;
    setText(text_);
}

void TextField::setStyle(TextStyle style) {
    label_->setStyle(std::move(style));
    refreshLook();
}

void TextField::setMultiline(bool wraps) {
    settings_.wraps = wraps;
    refreshLook();
}

void TextField::setPadding(Size padding) {
    settings_.padding = padding;
    refreshLook();
}

void TextField::copySettings(const Widget& model) {
    const auto& other = static_cast<const TextField&>(model);
    text_ = other.text_;
    placeholder_ = other.placeholder_;
    settings_ = other.settings_;
    eventHandler_ = other.eventHandler_;
    label_->setStyle(other.style());
}

// ---- Look

void TextField::updateLook() {
    TextStyle fitted = style();
    // Padding counts on both sides: a field of 200 by 40 with padding 10 by 5 leaves 180 by 30.
    fitted.box = size() - settings_.padding * 2;
    // While typing, showEndOfText() picks what fits, so the label must wrap and not shorten the
    // text itself; lineCount() then tells whether it fits.
    fitted.overflow = isEditing() && !text_.empty() ? Overflow::Wrap : Overflow::Ellipsis;
    // A line as high as the box leaves room for exactly one.
    fitted.lineHeight = settings_.wraps ? 0 : std::max(fitted.box.height, 0.f);
    label_->setStyle(fitted);
    label_->setPosition({settings_.padding.width, settings_.padding.height});
    label_->setColor(text_.empty() ? settings_.placeholderColor : settings_.textColor);
    if (fitted.overflow == Overflow::Wrap) {
        showEndOfText(shownText(), fitted.box);
    } else {
        label_->setText(text_.empty() ? placeholder_ : shownText());
    }
    placeCaret();
}

// While typing, the start of a long text gives way, a character as a reader sees it at a time: the label
// shows the longest end of the text that fits. Only ends about as long as what fits are laid out, so that a
// keystroke costs the same in a text of any length: from as many characters as showed before, ever wider
// steps out to one end that fits and one that does not, and then halves of what lies between.
void TextField::showEndOfText(const std::string& whole, Size room) {
    // The number of characters that the label was last given, to spare a layout at the end.
    std::size_t laidOut = 0;
    // Testing a length also puts that end of the text into the label. A single line counts as
    // fitting even if it is higher than the room.
    const auto fits = [&](std::size_t characters) {
        label_->setText(std::string(utf8::lastCharactersWhole(whole, characters)));
        laidOut = characters;
        return label_->lineCount() <= 1 || label_->textSize().height <= room.height;
    };
    const std::size_t before = std::min(shownCharacters_, kLongestShownText);
    // From here on, fitting is the longest end known to fit and tooMany the shortest known not to.
    // The starting value of tooMany lies past the limit and means that none has failed yet.
    std::size_t fitting = 0, tooMany = kLongestShownText + 1;  // too many: more than is ever shown
    if (fits(before)) {
        fitting = before;
        // If 10 characters showed before and 17 fit, this tries 11, 13, 17 and 25. The last fails,
        // and the halving below tries 21, 19 and 18 and settles on 17. It stops early once the
        // label holds the whole text.
        for (std::size_t step = 1; label_->text().size() < whole.size() && fitting < kLongestShownText;
             step *= 2) {
            const std::size_t longer = std::min(fitting + step, kLongestShownText);
            if (!fits(longer)) {
                tooMany = longer;
                break;
            }
            fitting = longer;
        }
    } else {
        tooMany = before;
        // Going down from 10, this tries 9, 7 and 3. The condition keeps the subtraction above
        // zero; if even 3 is too many, fitting stays 0 and the halving searches below 3.
        for (std::size_t step = 1; step < tooMany; step *= 2) {
            const std::size_t fewer = tooMany - step;
            if (fits(fewer)) {
                fitting = fewer;
                break;
            }
            tooMany = fewer;
        }
    }
    // Skipped when nothing failed, since then there is no upper bound to close in on.
    while (tooMany <= kLongestShownText && tooMany - fitting > 1) {
        const std::size_t middle = fitting + (tooMany - fitting) / 2;
        (fits(middle) ? fitting : tooMany) = middle;
    }
    // The last length tried may have failed, so the label is given the right one again.
    if (laidOut != fitting) fits(fitting);
    shownCharacters_ = fitting;
}

void TextField::placeCaret() {
    Vec2 place = label_->endOfText();
    // With no text the label shows the placeholder, and its end would be the wrong place. The
    // label is emptied for a moment to find where typing starts.
    if (text_.empty()) {
        const std::string placeholder = label_->text();
        label_->setText({});
        place = label_->endOfText();
        label_->setText(placeholder);
    }
    caret_->setSize({kCaretWidth, style().size * kCaretHeightShare});
    caret_->setPosition(label_->position() + place);
    caret_->setColor(settings_.textColor);
    caret_->setVisible(isEditing());
    // The blinking starts afresh at each refresh, so the caret stays visible for a full interval
    // after a keystroke.
    caret_->unscheduleAll();
    if (isEditing())
        caret_->schedule("blink", kBlinkInterval, [this] { caret_->setVisible(!caret_->isVisible()); });
}

// ---- Editing

bool TextField::isEditing() const {
    return Input::get().textTarget() == this;
}

void TextField::openKeyboard() {
    if (isEditing()) return;
    Input::get().openKeyboard(*this);
    raise(Event::KeyboardOpened);
}

void TextField::closeKeyboard() {
    if (isEditing()) Input::get().closeKeyboard();
}

void TextField::react(TouchPhase phase, const Touch&) {
    // A release outside the field arrives as Cancelled and opens nothing.
    if (phase == TouchPhase::Ended) openKeyboard();
}

void TextField::onExit() {
    Widget::onExit();
    if (!isEditing()) return;
    // Input lets go before the refresh, because updateLook() and placeCaret() ask isEditing().
    Input::get().forgetTextTarget(*this);
    refreshLook();
}

void TextField::insertText(std::string_view text) {
    std::string longer = text_;
    for (const char32_t character : utf8::decode(text)) {
        // Drops control characters, so inserting "a", a line break and "b" adds "ab".
        if (character >= U' ') utf8::append(longer, character);
    }
    const std::size_t before = text_.size();
    keep(longer);
    // In a full field, keep() cuts off what was added: with a limit of 3, "abc" and "d" stay
    // "abc", and no event is raised.
    if (text_.size() != before) raise(Event::TextInserted);
}

void TextField::deleteBackward() {
    if (text_.empty()) return;
    keep(utf8::withoutLastWholeCharacter(text_));
    raise(Event::TextDeleted);
}

void TextField::onKeyboardClosed() {
    raise(Event::KeyboardClosed);
}

void TextField::raise(Event event) {
    refreshLook();
    // Calls a copy, because the handler may replace itself through onEvent().
    if (const EventHandler handler = eventHandler_) handler(this, event);
}

}  // namespace platform
