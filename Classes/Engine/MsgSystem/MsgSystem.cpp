/*
 * Delivers messages by calling the receiver's handler directly, or the route of the id when there
 * is no receiver. Delayed messages wait in a list that a scheduled function looks through each
 * frame; it is paused while the list is empty.
 */
#include "Classes/Engine/MsgSystem/MsgSystem.h"

#include <algorithm>

#include "Classes/Engine/Tools/localTools.h"
#include "Platform/Base/Log.h"
#include "Platform/Java/JavaSide.h"
#include "Platform/Scene/Events.h"
#include "Platform/Scene/Scheduler.h"

using namespace platform;

namespace engine {
namespace {

// Limits the registered receivers and the default receivers separately.
constexpr std::size_t kMostReceivers = 101;

constexpr std::pair<int, const char*> kNamedEvents[] = {
    {java::kPhoneLoginDone, kPhoneLoginDoneEvent},
    {java::kFacebookLoginDone, kFacebookLoginDoneEvent},
    {java::kFacebookLoginFailed, kFacebookLoginFailedEvent},
};

}  // namespace

MsgSystem* MsgSystem::getInstance() {
    static auto* instance = new MsgSystem;
    return instance;
}

MsgSystem::MsgSystem() {
    Scheduler::get().schedule(this, "MsgSystem", {.paused = true}, [this](float) { SendDelayedMsg(); });
    for (const auto& [code, name] : kNamedEvents) {
        setRoute(code, [event = name](const localMessage&) { events::dispatch(event); });
    }
}

std::size_t MsgSystem::receiverCount() {
    // Entries of nodes that are gone are dropped first, so they take up no places. This also lets
    // a new node at a reused address register, since try_emplace would keep the old entry.
    std::erase_if(receivers_, [](const auto& entry) { return !entry.second.receiver.get(); });
    return receivers_.size();
}

void MsgSystem::Register(Node* receiver, Handler handler) {
    if (receiver && handler && receiverCount() < kMostReceivers) {
        receivers_.try_emplace(receiver, Registration{receiver, std::move(handler)});
    }
}

void MsgSystem::RegisterMsgReciver(LocalMsgType id, Node* receiver) {
    if (expect(receiver, "FATAL: in MsgSystem pObj is null") && defaultReceivers_.size() < kMostReceivers) {
        defaultReceivers_.try_emplace(id, receiver);
    }
}

void MsgSystem::SendMsg(Node* receiver, LocalMsgType id, MessagePayload payload) {
    Handler handler;  // a copy, because it may take itself off the bus
    if (!receiver) {
        if (const auto route = routes_.find(id); route != routes_.end()) handler = route->second;
    } else if (const auto entry = receivers_.find(receiver); entry != receivers_.end()) {
        // The map's key is a bare address; only the weak reference tells whether the node
        // registered under it still lives.
        if (entry->second.receiver.get()) handler = entry->second.handler;
    }
    if (handler) handler({id, payload});
}

void MsgSystem::SendMsgAfter(int delayMs, Node* receiver, LocalMsgType id) {
    if (!receiver || delayMs < 1) return SendMsg(receiver, id);
    // The function may be paused only when nothing waits, so the first message has to resume it.
    if (delayed_.empty()) {
        log("m_setDelayedMsg.empty() resumeTarget");
        Scheduler::get().resume(this);
    }
    delayed_.push_back({receiver, id, delayMs, localTools::getTimeMs()});
}

void MsgSystem::SendDelayedMsg() {
    if (delayed_.empty()) return Scheduler::get().pause(this);

    // A clock that was set back reads as a long wait, so its messages count as due.
    const auto timeLeft = [](const Delayed& message) {
        // A delay of 500 with 200 ms gone leaves 300; at 0 or below the message is due.
        return std::int64_t{message.sendingTime} - localTools::msSince(message.saveTime);
    };
    const auto first = std::ranges::min_element(delayed_, {}, timeLeft);
    if (timeLeft(*first) > 0) return;
    // Copied and erased before the delivery, because the handler may call SendMsgAfter, and
    // growing the vector would invalidate the iterator.
    const Delayed message = *first;
    delayed_.erase(first);
    // A message whose receiver is gone is dropped here; passed on as null, it would go to the
    // route of its id instead.
    if (Node* receiver = message.receiver.get()) SendMsg(receiver, message.id);
}

}  // namespace engine
