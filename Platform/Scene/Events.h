#pragma once

#include <any>
#include <functional>
#include <string>

#include "Platform/Base/Subscription.h"

// Named events, delivered to their listeners, oldest first, before dispatch() returns.
namespace platform::events {

using Listener = std::function<void(const std::any& data)>;

[[nodiscard]] Subscription listen(const std::string& name, Listener listener);
void dispatch(const std::string& name, const std::any& data = {});

}  // namespace platform::events
