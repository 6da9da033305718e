/*
 * Runs one client connection on the main thread without ever blocking it. Asio's handlers run only
 * inside moveBytes(), where they change the link's state and queue reports; the poll in each frame
 * then hands those reports to the delegate in order. The socket is a thin handle on a shared Link,
 * which a static list keeps alive after the socket is gone, until its last frames and the closing
 * handshake are through or their time is up. Clearing the link's delegate is what silences it, so
 * each path that ends the reports goes through that.
 */
#include "Platform/Net/WebSocket.h"

#include <utility>
// Boost's headers need <utility> first.
#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <deque>
#include <list>

#include "Platform/Base/Clock.h"
#include "Platform/Base/MainThread.h"
#include "Platform/Net/WebSocketAddress.h"

namespace platform {
namespace {

namespace asio = boost::asio;
namespace websocket = boost::beast::websocket;
using asio::ip::tcp;
using ErrorCode = boost::system::error_code;

constexpr std::int64_t kFarewellMs = 3000;  // for the last frames and the closing handshake

// Never destroyed, so links that are still listed when the process exits do not outlive it.
asio::io_context& context() {
    static auto& instance = *new asio::io_context;
    return instance;
}

// Does all that can be done without waiting. Handlers only queue reports, so this never reaches a delegate.
void moveBytes() {
    // A poll that runs out of work leaves the context stopped, and a stopped one runs nothing
    // until it is restarted.
    context().restart();
    context().poll();
}

bool isHangUp(const ErrorCode& error) {
    return error == websocket::error::closed || error == asio::error::eof ||
           error == asio::error::connection_reset || error == asio::error::broken_pipe;
}

}  // namespace

// The connection itself. It outlives its socket for as long as it takes to say goodbye.
class WebSocket::Link : public std::enable_shared_from_this<Link> {
public:
    Link(WebSocket& owner, Delegate& delegate, WebSocketAddress address, std::size_t largestMessage)
        : owner_(&owner),
          delegate_(&delegate),
          address_(std::move(address)),
          largestMessage_(largestMessage) {}

    void start() {
        // From here on the list shares ownership, so the owner may let go at any time.
        all().push_back(shared_from_this());
        ErrorCode isName;
        const auto ip = asio::ip::make_address(address_.host, isName);
        // Only a numeric address parses; anything else is a name to look up first.
        if (isName) {
            resolve();
        } else {
            connect({tcp::endpoint(ip, address_.port)});
        }
        moveBytes();
    }

    bool isOpen() const { return delegate_ && state_ == State::Open; }
    void hold(bool held) { held_ = held; }

    void send(std::string_view bytes) {
        if (!isOpen()) return;
        outbox_.emplace_back(bytes);
        // The stream takes one write at a time. With a write under way the new frame only queues,
        // and that write's handler goes on to it: of three quick sends, the first starts the chain
        // and the other two follow.
        if (outbox_.size() == 1) writeNext();
        moveBytes();
    }

    // Returns the delegate if it has not heard of the closure yet. Nothing is reported afterwards.
    Delegate* abandon() {
        // There is nobody to say goodbye to before the handshake is done.
        if (state_ == State::Connecting) drop();
        if (state_ == State::Open) {
            beginFarewell();
            // If frames are left, the write under way reaches the closing handshake by itself once
            // the last is out.
            if (outbox_.empty()) writeNext();
            moveBytes();
        }
        return std::exchange(delegate_, nullptr);
    }

private:
    // Moves only forward, and may skip to Ended from anywhere. An ended link can still have
    // reports to deliver.
    enum class State { Connecting, Open, Closing, Ended };

    struct Report {
        enum Kind { kOpen, kMessage, kError, kClose } kind;
        Error error = Error::Unknown;
        std::string bytes;
        bool isBinary = true;
        bool endsMessage = true;
    };

    static std::list<std::shared_ptr<Link>>& all() {
        static auto& links = []() -> auto& {
            addPoller(&Link::pollAll);
            return *new std::list<std::shared_ptr<Link>>;
        }
        ();
        return links;
    }

    static void pollAll() {
        auto& links = all();
        if (links.empty()) return;
        moveBytes();
        // Sockets that a callback starts wait for the next frame.
        auto link = links.begin();
        // The count is taken first because a callback may append links. The list's share keeps
        // each link alive through its own poll, even when a callback destroys its socket.
        for (std::size_t count = links.size(); count > 0; --count) (*link++)->poll();
        links.remove_if([](const auto& each) { return each->state_ == State::Ended && !each->delegate_; });
    }

    void poll() {
        // An open link has no deadline: the one for connecting may long be past, and neither case
        // below applies. A farewell that runs out needs no report, as the closure is already
        // queued or the delegate gone.
        if (clock::milliseconds() >= deadline_) {
            if (state_ == State::Connecting) fail(Error::TimeOut);
            if (state_ == State::Closing) drop();
        }
        std::size_t delivered = 0;
        // A callback may clear the delegate, by closing or destroying the socket, which ends the
        // loop.
        for (std::size_t count = reports_.size(); count > 0 && delegate_; --count) {
            // Stopping here also keeps an error or closure behind the messages that came before
            // it. With full pieces of 256 KiB, four go out in a frame and the fifth waits.
            if (reports_.front().kind == Report::kMessage && (held_ || delivered >= kBytesPerFrame)) break;
            const Report report = std::move(reports_.front());
            reports_.pop_front();
            if (report.kind == Report::kMessage) {
                delivered += report.bytes.size();
                queuedBytes_ -= report.bytes.size();
            }
            deliver(report);
        }
        if (!reading_ && state_ == State::Open && queuedBytes_ < kBytesPerFrame) readNext();
    }

    void deliver(const Report& report) {
        switch (report.kind) {
            case Report::kOpen: return delegate_->onOpen(owner_);
            case Report::kMessage:
                return delegate_->onMessage(owner_, {report.bytes, report.isBinary, report.endsMessage});
            case Report::kError: return delegate_->onError(owner_, report.error);
            // Cleared before the call, so that a close() inside the callback, or a second closure
            // in the queue, reports nothing more.
            case Report::kClose: return std::exchange(delegate_, nullptr)->onClose(owner_);
        }
    }

    // A completion handler that keeps the link alive, ends it on an error and otherwise takes the next step.
    template <class Step>
    auto then(Step step) {
        return [self = shared_from_this(), step](const ErrorCode& error, const auto&... results) -> void {
            // Operations that drop() cancelled still complete, with an error that must not be
            // reported.
            if (self->state_ == State::Ended) return;
            if (error) return self->onFailure(error);
            step(results...);
        };
    }

    void resolve() {
        resolver_.async_resolve(address_.host, std::to_string(address_.port),
                                then([this](const tcp::resolver::results_type& found) {
                                    connect({found.begin(), found.end()});
                                }));
    }

    void connect(const std::vector<tcp::endpoint>& endpoints) {
        asio::async_connect(stream_.next_layer(), endpoints, then([this](const tcp::endpoint&) { greet(); }));
    }

    void greet() {
        ErrorCode ignored;
        stream_.next_layer().set_option(tcp::no_delay(true), ignored);
        stream_.binary(true);
        // Each send stays one frame.
        stream_.auto_fragment(false);
        stream_.read_message_max(largestMessage_);
        // The read would only end when the server also hangs up, which it need not do soon.
        stream_.control_callback([this](websocket::frame_type type, boost::beast::string_view) {
            if (type != websocket::frame_type::close || state_ != State::Open) return;
            reports_.push_back({Report::kClose});
            beginFarewell();
        });
        stream_.async_handshake(address_.authority, address_.target, then([this] {
                                    state_ = State::Open;
                                    reports_.push_back({Report::kOpen});
                                    readNext();
                                }));
    }

    // Reading waits while a frame's worth of messages waits for the delegate, so that a fast sender fills the
    // connection's buffers and not this process.
    void readNext() {
        reading_ = true;
        stream_.async_read_some(inbox_, kBytesPerPiece, then([this](std::size_t size) {
                                    const char* bytes = static_cast<const char*>(inbox_.data().data());
                                    reports_.push_back({.kind = Report::kMessage,
                                                        .bytes = std::string(bytes, bytes + size),
                                                        .isBinary = stream_.got_binary(),
                                                        .endsMessage = stream_.is_message_done()});
                                    queuedBytes_ += size;
                                    inbox_.consume(size);
                                    reading_ = false;
                                    // The check comes before the read, so the queue can pass the
                                    // limit by almost one piece: at 1,048,575 bytes another
                                    // 262,144 may still come.
                                    if (queuedBytes_ < kBytesPerFrame) readNext();
                                }));
    }

    // Called again after each write, it empties the outbox first and only then starts the closing
    // handshake. The front frame stays in place until it is written, since the write refers to its
    // bytes.
    void writeNext() {
        if (!outbox_.empty()) {
            stream_.async_write(asio::buffer(outbox_.front()), then([this](std::size_t) {
                                    outbox_.pop_front();
                                    writeNext();
                                }));
        } else if (state_ == State::Closing && stream_.is_open()) {
            stream_.async_close(websocket::close_code::normal, then([this] { drop(); }));
        }
    }

    void beginFarewell() {
        state_ = State::Closing;
        deadline_ = clock::milliseconds() + kFarewellMs;
    }

    // A hang-up, or any error during the farewell, is a plain closure; a failure before the link
    // is open, or another one while it is, is reported as an error first.
    void onFailure(const ErrorCode& error) {
        if (state_ == State::Connecting) return fail(Error::ConnectionFailure);
        if (state_ == State::Open && !isHangUp(error)) return fail(Error::Unknown);
        reports_.push_back({Report::kClose});
        drop();
    }

    void fail(Error error) {
        reports_.push_back({Report::kError, error});
        reports_.push_back({Report::kClose});
        drop();
    }

    // Queues no closure itself. The state changes first, so that the handlers of the cancelled
    // operations find the link ended.
    void drop() {
        state_ = State::Ended;
        resolver_.cancel();
        ErrorCode ignored;
        stream_.next_layer().close(ignored);
    }

    WebSocket* owner_;
    Delegate* delegate_;  // null once the closure has been reported or the owner is gone
    WebSocketAddress address_;
    std::size_t largestMessage_;
    State state_ = State::Connecting;
    std::int64_t deadline_ = clock::milliseconds() + kConnectTimeOutMs;
    tcp::resolver resolver_{context()};
    websocket::stream<tcp::socket, /*deflateSupported=*/false> stream_{context()};
    boost::beast::flat_buffer inbox_;
    std::deque<std::string> outbox_;  // the first is being written
    std::deque<Report> reports_;
    std::size_t queuedBytes_ = 0;  // of the messages among the reports
    bool reading_ = false;
    bool held_ = false;
};

WebSocket::WebSocket(std::size_t largestMessage) : largestMessage_(largestMessage) {}

WebSocket::~WebSocket() {
    if (link_) link_->abandon();
}

bool WebSocket::start(Delegate& delegate, const std::string& url) {
    auto address = WebSocketAddress::parse(url);
    // The link is never reset, so a socket that has closed cannot be started again.
    if (link_ || !address) return false;
    link_ = std::make_shared<Link>(*this, delegate, std::move(*address), largestMessage_);
    link_->start();
    return true;
}

void WebSocket::send(std::string_view bytes) {
    if (link_) link_->send(bytes);
}

void WebSocket::close() {
    // The delegate is already cleared in the link, and nothing may touch this object after the
    // callback, which may destroy it.
    if (Delegate* delegate = link_ ? link_->abandon() : nullptr) delegate->onClose(this);
}

bool WebSocket::isOpen() const {
    return link_ && link_->isOpen();
}

void WebSocket::hold(bool held) {
    if (link_) link_->hold(held);
}

}  // namespace platform
