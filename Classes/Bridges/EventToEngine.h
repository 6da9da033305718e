#pragma once

#include "Platform/Scene/Events.h"

namespace platform {
class Node;
}

// Named events between screens and bridges.
namespace EventToEngine {

void Send(const std::string& name, const std::any& data = {});

// The listener lives as long as the node, and is called only while the node is on the running screen.
void Register(const std::string& name, platform::events::Listener listener, platform::Node* node);

}  // namespace EventToEngine
