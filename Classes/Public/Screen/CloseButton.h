#pragma once

#include <functional>

namespace platform {
class Widget;
}

// Makes a button play the close sound, in place of the press sound, and run `close` when it is released.
void wireCloseButton(platform::Widget* button, std::function<void()> close);
