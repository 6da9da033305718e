#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "Classes/Network/Connection/Package/XMemoryBuffer.h"
#include "Classes/Network/Connection/online_connection_observer.h"
#include "Classes/Network/Connection/pkg_gate.h"
#include "Platform/Net/WebSocket.h"

class pkg_decode;

enum class ConnectState { Closed, Connecting, Connected };
enum class WhoCloseSocket { Nobody, Server, Client };

// The one connection to the game server. It decodes one received line a frame, hands finished packages to its
// observers, and reports what happens on the socket as NET_EVT_ messages, which reach the watchdog. It reads
// from the socket only while its backlog holds less than the longest line, so that TCP slows down a server
// that sends faster than the lines are decoded; meanwhile each line taken from the backlog counts as data
// arrived for the watchdog. A reply that is dropped, because its body cannot be read or is too long, reaches
// the reply observer as a refusal when it answers a request sent on this link, so that whatever waits for it
// stops waiting; a push that is dropped reaches the push observer's on_push_dropped.
class OnlineConnection final : private platform::WebSocket::Delegate {
public:
    // What a dropped package that was waited for ends in: the code of a refusal that says nothing more.
    static constexpr const char* kDroppedCode = "STR_REQUEST_REFUSED";

    static OnlineConnection* getInstance();
    static void destory();
    OnlineConnection();
    ~OnlineConnection() override;

    void Connect(const std::string& address, const std::string& port);
    void ReConnect() { Connect(std::string(main_.address), std::string(main_.port)); }
    // Moves to another server without a new login. A second socket that fails never calls back.
    void SwitchConnect(const std::string& address, const std::string& port,
                       std::function<void(bool)> callback);
    void close();

    // False when not connected; nothing is queued.
    bool send(package message);

    ConnectState get_state() const { return state_; }
    WhoCloseSocket getWhoCloseSockect() const { return closer_; }
    // Empty unless connected.
    std::string get_srv_ip() const { return state_ == ConnectState::Connected ? main_.address : ""; }
    std::string get_srv_port() const { return state_ == ConnectState::Connected ? main_.port : ""; }

    // Replies go to whichever of these two registered last, but "game_error" and "message" always to the
    // first.
    void register_reqt_observer(online_connection_observer* observer);
    void register_reqt_LandProtocolUseobserver(online_connection_observer* observer) {
        frameworkObserver_ = observer;
    }
    void register_push_observer(online_connection_observer* observer) { pushObserver_ = observer; }

    // Received packages of that name with more extra bytes are dropped, and cost nothing but their head.
    void limit_ext_data(const std::string& name, std::int64_t largest) {
        gate_.limit_ext_data(name, largest);
    }
    // And so are those whose body line is longer.
    void limit_line(const std::string& name, std::size_t longest) { gate_.limit_line(name, longest); }

private:
    struct Link {
        std::unique_ptr<platform::WebSocket> socket;
        std::string address;
        std::string port;
    };

    void onOpen(platform::WebSocket* socket) override;
    void onMessage(platform::WebSocket* socket, const platform::WebSocket::Frame& frame) override;
    void onClose(platform::WebSocket* socket) override;
    void onError(platform::WebSocket* socket, platform::WebSocket::Error error) override;

    void open(Link& link, const std::string& address, const std::string& port);
    void forgetReceived();
    void giveUpOnStream();
    void pace();
    void await(std::int64_t id);
    void refuseInPlaceOf(const package& dropped);
    void update();
    void dispatch(const package& received);
    void endSwitch(bool confirmed);

    pkg_gate gate_;
    XMemoryBuffer received_{1024};
    std::unique_ptr<pkg_decode> decoder_;
    std::set<std::int64_t> awaited_;  // ids of requests, the oldest first
    bool holding_ = false;            // the sockets back, for the backlog is full
    ConnectState state_ = ConnectState::Closed;
    WhoCloseSocket closer_ = WhoCloseSocket::Nobody;
    Link main_;
    Link switching_;
    std::function<void(bool)> switchCallback_;
    online_connection_observer* replyObserver_ = nullptr;
    online_connection_observer* pushObserver_ = nullptr;
    online_connection_observer* frameworkObserver_ = nullptr;
};
