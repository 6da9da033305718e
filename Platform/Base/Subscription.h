#pragma once

#include <memory>

namespace platform {

// Keeps a listener registered; dropping or resetting it ends the listening, also inside the listener itself.
using Subscription = std::shared_ptr<void>;

}  // namespace platform
