#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "Platform/Base/Subscription.h"
#include "Platform/Scene/Node.h"

namespace platform {

enum class Key { Back = 1, Enter, Backspace };

struct KeyListener {
    std::function<void(Key)> pressed;
    std::function<void(Key)> released;
};

// What the keyboard types into.
class TextTarget {
public:
    virtual void insertText(std::string_view text) = 0;
    virtual void deleteBackward() = 0;
    // The keyboard was closed, or went to another target. This is no longer the target by then.
    virtual void onKeyboardClosed() = 0;
    // A touch that begins anywhere else closes the keyboard.
    virtual bool coversPoint(Vec2 worldPoint) const = 0;

protected:
    ~TextTarget() = default;
};

// Hands touches, keys and typed text to whoever wants them. Locations are world coordinates.
class Input {
public:
    static Input& get();

    // ---- From the window or the driver

    void touch(TouchPhase phase, Vec2 location);
    void wheel(Vec2 location, Vec2 steps);
    // While the keyboard is open, Enter and Back close it and go no further.
    void pressKey(Key key);
    void releaseKey(Key key);
    void typeText(std::string_view text);

    // ---- For the client

    [[nodiscard]] Subscription listenToKeys(KeyListener listener);

    // Ends the current touch for everyone who follows it.
    void cancelTouch();

    TextTarget* textTarget() const { return textTarget_; }
    void openKeyboard(TextTarget& target);
    void closeKeyboard();
    // For a target that goes away: it stops being the target without being told.
    void forgetTextTarget(const TextTarget& target);

private:
    static void collectTopmostFirst(Node& node, Vec2 location, std::vector<Ref<Node>>& nodes);
    static std::vector<Ref<Node>> nodesTopmostFirst(Vec2 location);
    void beginTouch(Vec2 location);
    void tellFollowers(TouchPhase phase);
    void tellKeyListeners(std::function<void(Key)> KeyListener::*handler, Key key);

    Touch touch_;
    bool touching_ = false;
    bool keyClosedKeyboard_ = false;
    std::vector<Ref<Node>> followers_;
    std::vector<std::weak_ptr<KeyListener>> keyListeners_;
    TextTarget* textTarget_ = nullptr;
};

}  // namespace platform
