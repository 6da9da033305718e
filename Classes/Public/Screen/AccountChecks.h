#pragma once

#include <functional>
#include <optional>
#include <string>

namespace platform {
class Node;
}

// What the forms for registering and for binding an e-mail account have in common.

// The text key of the first thing that is wrong; nothing when all is well.
std::optional<std::string> registrationFault(const std::string& address, const std::string& password,
                                             const std::string& confirmation);

// An OK box over the screen's form, which it does not dim.
void showFormBox(platform::Node* screen, const std::string& textKey, std::function<void()> onOk = {});
