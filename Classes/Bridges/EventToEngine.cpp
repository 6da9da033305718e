/*
 * Passes named events to the platform's dispatcher; a listener is registered through its node,
 * which ties their lifetimes together.
 */
#include "Classes/Bridges/EventToEngine.h"

#include "Platform/Scene/Node.h"

void EventToEngine::Send(const std::string& name, const std::any& data) {
    platform::events::dispatch(name, data);
}

void EventToEngine::Register(const std::string& name, platform::events::Listener listener,
                             platform::Node* node) {
    node->listen(name, std::move(listener));
}
