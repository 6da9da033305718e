#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <typeinfo>
#include <vector>

#include "Classes/Engine/MsgSystem/LocalMsgType.h"
#include "Platform/Scene/Node.h"

// What a message carries: a view of the sender's value, good only during the delivery.
class MessagePayload {
public:
    MessagePayload() = default;
    template <class T>
    MessagePayload(const T& value) : value_(&value), type_(&typeid(T)) {
        static_assert(!std::is_pointer_v<T> && !std::is_array_v<T>, "pass the value itself");
    }

    // Null when there is no value, or it is not exactly a T.
    template <class T>
    const T* get() const {
        return type_ && *type_ == typeid(T) ? static_cast<const T*>(value_) : nullptr;
    }
    bool empty() const { return value_ == nullptr; }

private:
    const void* value_ = nullptr;
    const std::type_info* type_ = nullptr;
};

struct localMessage {
    LocalMsgType m_nMsgType;
    MessagePayload payload;

    template <class T>
    const T* data() const {
        return payload.get<T>();
    }
    bool flag() const { return data<bool>() && *data<bool>(); }     // a yes/no result
    int number() const { return data<int>() ? *data<int>() : -1; }  // a seat or a code; -1 without one
};

namespace engine {

// The message bus. A receiver registers once; it leaves by Clear(), or by going away.
class MsgSystem {
public:
    using Handler = std::function<void(const localMessage&)>;

    static MsgSystem* getInstance();

    // Ignored for a receiver that is registered already, and beyond 101 receivers.
    void Register(platform::Node* receiver, Handler handler);
    template <class Receiver, class Result>
    void Register(Receiver* receiver, Result (Receiver::*handler)(const localMessage&)) {
        Register(receiver, [=](const localMessage& message) { (receiver->*handler)(message); });
    }
    void Clear(platform::Node* receiver) { receivers_.erase(receiver); }
    void ClearAll() { receivers_.clear(); }
    std::size_t receiverCount();

    // The handler has run when this returns. A message to no receiver goes to the route of its id, if any.
    void SendMsg(platform::Node* receiver, LocalMsgType id, MessagePayload payload = {});
    // Waits at least that long. One delayed message is delivered a frame, the earliest due first.
    void SendMsgAfter(int delayMs, platform::Node* receiver, LocalMsgType id);

    // Where the events of the connection and of the Java side (platform::java::GameEventCode) go.
    void setRoute(int id, Handler handler) { routes_[id] = std::move(handler); }

    // Default receivers by id. Delivery does not consult them.
    void RegisterMsgReciver(LocalMsgType id, platform::Node* receiver);
    void ClearDefMsg(LocalMsgType id) { defaultReceivers_.erase(id); }
    void ClearAllDefMsg() { defaultReceivers_.clear(); }

private:
    struct Registration {
        platform::Weak<platform::Node> receiver;
        Handler handler;
    };
    struct Delayed {
        platform::Weak<platform::Node> receiver;
        LocalMsgType id;
        int sendingTime;  // the delay
        int saveTime;
    };

    MsgSystem();
    void SendDelayedMsg();

    std::map<const platform::Node*, Registration> receivers_;
    std::map<LocalMsgType, platform::Ref<platform::Node>> defaultReceivers_;
    std::map<int, Handler> routes_;
    std::vector<Delayed> delayed_;
};

}  // namespace engine

// The named events (Platform/Scene/Events.h) that three of the Java side's codes become.
inline constexpr const char* kPhoneLoginDoneEvent = "AC";
inline constexpr const char* kFacebookLoginDoneEvent = "fb_login_done";
inline constexpr const char* kFacebookLoginFailedEvent = "fb_login_faild";
