#pragma once

#include "Platform/Render/Label.h"
#include "Platform/Scene/Input.h"
#include "Platform/Widgets/Widget.h"

namespace platform {

// Text that the player types. A tap opens the keyboard; Enter, the back key or a touch elsewhere closes it.
// Having the keyboard is having the focus.
class TextField : public Widget, private TextTarget {
public:
    enum class Event { KeyboardOpened, KeyboardClosed, TextInserted, TextDeleted };
    using EventHandler = std::function<void(TextField* sender, Event event)>;

    TextField();
    ~TextField() override;

    const std::string& text() const { return text_; }
    void setText(std::string_view text);  // cut to the maximum length; tells no handler
    std::size_t length() const;           // in characters
    std::string shownText() const override;

    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(std::string placeholder);
    void setPlaceholderColor(Color color);
    void setTextColor(Color color);
    void setPasswordMode(bool hides);
    void setMaxLength(std::size_t characters);  // 0: no limit

    // The field sets the style's box and overflow itself.
    const TextStyle& style() const { return label_->style(); }
    void setStyle(TextStyle style);
    void setMultiline(bool wraps);
    void setPadding(Size padding);  // between the field's edges and its text

    // These tell the handler, as the player's opening and closing does.
    void openKeyboard();
    void closeKeyboard();
    bool isEditing() const;

    void onEvent(EventHandler handler) { eventHandler_ = std::move(handler); }

protected:
    Ref<Widget> makeBlank() const override { return make<TextField>(); }
    void copySettings(const Widget& model) override;
    void updateLook() override;
    void react(TouchPhase phase, const Touch& touch) override;
    void onExit() override;

private:
    void insertText(std::string_view text) override;
    void deleteBackward() override;
    void onKeyboardClosed() override;
    bool coversPoint(Vec2 worldPoint) const override { return isHitBy(worldPoint); }

    void keep(std::string_view text);  // as the text, cut to the maximum length
    void raise(Event event);
    void showEndOfText(const std::string& whole, Size room);
    void placeCaret();

    struct Settings {
        Color textColor;
        Color placeholderColor = Color::hex(0x999999);
        bool hidesText = false;
        bool wraps = false;
        std::size_t maxLength = 0;
        Size padding;
    };

    std::string text_;
    std::string placeholder_;
    Settings settings_;
    EventHandler eventHandler_;
    std::size_t shownCharacters_ = 0;  // of the end of the text that showed last while typing
    Ref<Label> label_ = make<Label>();
    Ref<Sprite> caret_;
};

}  // namespace platform
