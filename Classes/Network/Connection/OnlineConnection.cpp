#include "Classes/Network/Connection/OnlineConnection.h"

#include "Classes/Engine/Json/Json.h"
#include "Classes/Engine/MsgSystem/MsgSystem.h"
#include "Classes/Engine/Tools/Singleton.h"
#include "Classes/Network/Connection/pkg_decode.h"
#include "Classes/Network/Connection/pkg_encode.h"
#include "Classes/Network/TipWebSocketClose.h"
#include "Platform/Base/Log.h"
#include "Platform/Net/HostName.h"
#include "Platform/Scene/Scheduler.h"

using namespace platform;

namespace {

constexpr const char* kConfirmation = "reconnection_confirm";
constexpr const char* kUnexpected = "error test will never go here.";
constexpr std::size_t kLongestBacklog = 64 << 20;
// Larger than any package that is read, for those that are dropped as they come.
constexpr std::size_t kLargestMessage = 16 << 20;
// The socket is read while the backlog holds less: the decoder must see the longest line whole, or more of
// it than may be read to drop it.
constexpr std::size_t kFullBacklog = pkg_decode::kLongestPart + 1;
// Room for that and the pieces that arrive before the socket holds back, so that the backlog does not move
// while it fills.
constexpr std::size_t kBacklogRoom = kFullBacklog + 4 * WebSocket::kBytesPerPiece;
// Requests whose replies are awaited. A refusal comes without the request's id, and a request that it
// answered is forgotten once this many more are awaited.
constexpr std::size_t kMostAwaited = 256;

bool isTablePush(const std::string& name) {
    return name.starts_with("room_") || name.starts_with("game_");
}

void announce(LocalMsgType event, MessagePayload payload = {}) {
    engine::MsgSystem::getInstance()->SendMsg(nullptr, event, payload);
}

}  // namespace

OnlineConnection* OnlineConnection::getInstance() {
    return Singleton<OnlineConnection>::get();
}

void OnlineConnection::destory() {
    Singleton<OnlineConnection>::destroy();
}

OnlineConnection::OnlineConnection() : decoder_(std::make_unique<pkg_decode>()) {
    received_.Reserve(static_cast<int>(kBacklogRoom));
    Scheduler::get().schedule(this, "decode", {}, [this](float) { update(); });
    for (int event = NET_EVT_DATA; event <= NET_EVT_OPEN; ++event) {
        engine::MsgSystem::getInstance()->setRoute(event, [](const localMessage& message) {
            TipWebSocketClose::getInstance()->OnEventOccurred(message);
        });
    }
}

OnlineConnection::~OnlineConnection() {
    Scheduler::get().unscheduleAll(this);
}

void OnlineConnection::register_reqt_observer(online_connection_observer* observer) {
    replyObserver_ = observer;
    frameworkObserver_ = nullptr;
}

void OnlineConnection::open(Link& link, const std::string& address, const std::string& port) {
    // Out of its slot first, so that its closure is not taken for the connection's.
    if (const auto old = std::move(link.socket)) old->close();
    link = {std::make_unique<WebSocket>(kLargestMessage), address, port};
    if (!link.socket->start(*this, "ws://" + hostInUrl(address) + ":" + port + "//")) link.socket.reset();
    pace();
}

void OnlineConnection::pace() {
    holding_ = received_.view().size() >= kFullBacklog;
    for (const Link* link : {&main_, &switching_}) {
        if (link->socket) link->socket->hold(holding_);
    }
}

void OnlineConnection::forgetReceived() {
    gate_.reset();
    received_.Reset();
    decoder_->reset();
}

void OnlineConnection::Connect(const std::string& address, const std::string& port) {
    log("ip = %s", address.c_str());
    log("port = %s", port.c_str());
    state_ = ConnectState::Connecting;
    closer_ = WhoCloseSocket::Nobody;
    forgetReceived();
    awaited_.clear();  // a new link answers nothing that was asked on the old one
    open(main_, address, port);
}

void OnlineConnection::SwitchConnect(const std::string& address, const std::string& port,
                                     std::function<void(bool)> callback) {
    if (!expect(state_ == ConnectState::Connected,
                "Connection must be connected when switching connection!")) {
        return callback(false);
    }
    if (address == main_.address && port == main_.port) return callback(true);
    switchCallback_ = std::move(callback);
    open(switching_, address, port);
}

void OnlineConnection::endSwitch(bool confirmed) {
    if (!switching_.socket) return;
    confirmed = confirmed && state_ == ConnectState::Connected;
    if (confirmed) std::swap(main_, switching_);
    if (switching_.socket) switching_.socket->close();
    if (const auto callback = std::exchange(switchCallback_, nullptr)) callback(confirmed);
}

void OnlineConnection::close() {
    state_ = ConnectState::Closed;
    closer_ = WhoCloseSocket::Client;
    if (switching_.socket) switching_.socket->close();
    if (main_.socket) main_.socket->close();
}

bool OnlineConnection::send(package message) {
    if (state_ != ConnectState::Connected) {
        announce(NET_EVT_SEND_REFUSED, message);
        return false;
    }
    announce(NET_EVT_SENDING, message);
    pkg_encode encoder;
    const std::string_view bytes = encoder.Encode(message).view();
    message.debug_info("send");
    main_.socket->send(bytes);
    if (message.is_request()) await(message.header_number("id"));
    return true;
}

void OnlineConnection::onOpen(WebSocket* socket) {
    if (socket == main_.socket.get()) {
        state_ = ConnectState::Connected;
        announce(NET_EVT_OPEN);
        log("websocket(%p) connected.", static_cast<void*>(socket));
    } else if (expect(socket == switching_.socket.get(), kUnexpected)) {
        log("Switch Connection connected!");
        send(package::build_notify(kConfirmation, {}));  // to the old server
    }
}

void OnlineConnection::onMessage(WebSocket* socket, const WebSocket::Frame& frame) {
    if (!expect(frame.isBinary, kUnexpected)) return;
    if (socket != main_.socket.get() && socket != switching_.socket.get()) return;
    announce(NET_EVT_DATA);
    received_.AppendData(gate_.pass(frame.bytes));
    if (gate_.is_overrun() || received_.view().size() + gate_.held_bytes() > kLongestBacklog)
        return giveUpOnStream();
    pace();
}

void OnlineConnection::onClose(WebSocket* socket) {
    log("websocket instance (%p) closed.", static_cast<void*>(socket));
    if (socket == switching_.socket.get()) return switching_.socket.reset();
    if (socket != main_.socket.get()) return;
    state_ = ConnectState::Closed;
    if (closer_ == WhoCloseSocket::Nobody) closer_ = WhoCloseSocket::Server;
    main_.socket.reset();
    announce(NET_EVT_CLOSE);
}

void OnlineConnection::onError(WebSocket* socket, WebSocket::Error error) {
    if (socket != main_.socket.get()) return;
    const int code = static_cast<int>(error);
    log("an error was fired, code: %d", code);
    announce(NET_EVT_ERROR, code);
}

void OnlineConnection::giveUpOnStream() {
    log("the server sent more than a package may hold");
    forgetReceived();
    close();
}

void OnlineConnection::update() {
    if (received_.GetDataSize() == 0) return;
    const std::size_t taken = decoder_->decode(received_.span());
    received_.RemoveData(static_cast<int>(taken));
    // While the socket is held back nothing arrives to tell the watchdog that the server lives, and the
    // answers to its heartbeats wait behind the backlog; what is taken from the backlog tells it instead.
    if (taken > 0 && holding_) announce(NET_EVT_DATA);
    if (decoder_->is_overrun()) return giveUpOnStream();
    pace();
    if (!decoder_->is_finish()) return;

    // Taken out first, because an observer may connect anew.
    const pkg_decode finished = std::exchange(*decoder_, {});
    finished.get_package()->debug_info("received");
    if (!finished.is_valid()) return refuseInPlaceOf(*finished.get_package());
    dispatch(*finished.get_package());
}

void OnlineConnection::await(std::int64_t id) {
    awaited_.insert(id);
    if (awaited_.size() > kMostAwaited) awaited_.erase(awaited_.begin());
}

// A dropped reply to a request that waits for it is answered as the server refuses a request, with the
// reply's id; one that answers no request is passed over. A dropped push reaches the push observer, which
// knows what it may answer.
void OnlineConnection::refuseInPlaceOf(const package& dropped) {
    if (dropped.is_push() && isTablePush(dropped.get_header_name()) && pushObserver_)
        return pushObserver_->on_push_dropped(&dropped);
    if (!dropped.is_response() || awaited_.erase(dropped.header_number("id")) == 0) return;
    Json::Value body;
    body["code"] = kDroppedCode;
    package refusal = package::build("RESP", "game_error", body);
    refusal.set_header("id", dropped.get_header_id());
    refusal.set_header("state", "0");
    dispatch(refusal);
}

void OnlineConnection::dispatch(const package& received) {
    const std::string name = received.get_header_name();
    if (received.is_response()) {
        awaited_.erase(received.header_number("id"));
        const bool forFramework = frameworkObserver_ && name != "game_error" && name != "message";
        if (auto* observer = forFramework ? frameworkObserver_ : replyObserver_)
            observer->on_reqt_responsed(&received);
    } else if (!expect(received.is_push(), "Unknown package!")) {
        return;
    } else if (isTablePush(name)) {
        if (pushObserver_) pushObserver_->on_push_arrived(&received);
    } else if (name.starts_with(kConfirmation)) {
        endSwitch(json::readBool(received.get_json_data(), "success"));
    }
}
