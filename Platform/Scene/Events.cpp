/*
 * Keeps the listeners of each name as weak pointers, so an entry lasts only as long as the
 * subscription that listen() returns; expired ones are dropped when the name is next used.
 */
#include "Platform/Scene/Events.h"

#include <map>
#include <vector>

namespace platform::events {
namespace {

using Listeners = std::vector<std::weak_ptr<Listener>>;

Listeners& listenersOf(const std::string& name) {
    static auto& byName = *new std::map<std::string, Listeners>;
    Listeners& listeners = byName[name];
    std::erase_if(listeners, [](const auto& listener) { return listener.expired(); });
    return listeners;
}

}  // namespace

Subscription listen(const std::string& name, Listener listener) {
    auto shared = std::make_shared<Listener>(std::move(listener));
    listenersOf(name).push_back(shared);
    return shared;
}

void dispatch(const std::string& name, const std::any& data) {
    // Goes over a copy, since a listener may add others to this name while it runs.
    for (const auto& entry : Listeners(listenersOf(name))) {
        if (const auto listener = entry.lock()) (*listener)(data);
    }
}

}  // namespace platform::events
