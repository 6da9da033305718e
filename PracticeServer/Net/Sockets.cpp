/*
 * Accepts WebSocket links on the game ports and HTTP requests on the web port, all on one asio
 * context, and hands what arrives to a listener. Handlers run only inside poll(), so the listener
 * is called on the thread that polls. Each link gets a number, under which send() finds it in a
 * map of weak pointers; the link itself is owned by its pending operations. Once these have ended
 * the link is gone, and its stale entry is removed when the next link is accepted.
 */
#include "PracticeServer/Net/Sockets.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <deque>
#include <list>
#include <map>

namespace practice {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using Error = beast::error_code;
using Tcp = asio::ip::tcp;

constexpr std::size_t kLargestFrame = 16 << 20;  // bytes; an uploaded photo travels in one
constexpr std::size_t kMostWaitingFrames = 10'000;

// One client's WebSocket. Its pending operations keep it alive.
class GameLink : public std::enable_shared_from_this<GameLink> {
public:
    GameLink(Tcp::socket socket, int id, Sockets::Listener& listener)
        : stream_(std::move(socket)), id_(id), listener_(listener) {}

    // Must be called on a link that a shared_ptr already owns, as shared_from_this() throws
    // otherwise; hence this is not done in the constructor. A client whose handshake fails causes
    // neither onOpen nor onClose.
    void start() {
        stream_.binary(true);
        // Without this, Beast may split a long message into several frames, and a package has to
        // travel in one.
        stream_.auto_fragment(false);
        stream_.read_message_max(kLargestFrame);
        stream_.async_accept([self = shared_from_this()](Error error) {
            if (error) return;
            self->listener_.onOpen(self->id_);
            self->read();
        });
    }

    // A stream allows only one async_write at a time. The front of the queue is the frame being
    // written, so only a frame that finds the queue empty starts a write; write() then goes on by
    // itself until the queue is empty. Pushing at the back of a deque leaves the front where it
    // is, so the buffer being written stays valid.
    void send(std::string bytes) {
        if (waiting_.size() >= kMostWaitingFrames) return cut();  // the client has stopped reading
        waiting_.push_back(std::move(bytes));
        if (waiting_.size() == 1) write();
    }

    // Closes the TCP socket with no WebSocket closing handshake. The pending read then fails, and
    // its handler reports onClose in a later poll(), not during this call.
    void cut() {
        Error ignored;
        stream_.next_layer().close(ignored);
    }

    bool allSent() const { return waiting_.empty(); }

private:
    void read() {
        stream_.async_read(incoming_, [self = shared_from_this()](Error error, std::size_t size) {
            if (error) {
                self->cut();
                // The chain of reads ends here, and this is the only place that reports a close,
                // so an opened link is reported closed at most once.
                return self->listener_.onClose(self->id_);
            }
            self->listener_.onFrame(self->id_, beast::buffers_to_string(self->incoming_.data()));
            self->incoming_.consume(size);
            self->read();
        });
    }

    void write() {
        stream_.async_write(asio::buffer(waiting_.front()),
                            [self = shared_from_this()](Error error, std::size_t) {
                                // The failed frame and those behind it are dropped, so allSent()
                                // does not wait for a dead link. Reporting the close is left to
                                // the read.
                                if (error) return self->waiting_.clear();
                                self->waiting_.pop_front();
                                if (!self->waiting_.empty()) self->write();
                            });
    }

    beast::websocket::stream<Tcp::socket, false> stream_;
    int id_;
    Sockets::Listener& listener_;
    beast::flat_buffer incoming_;
    std::deque<std::string> waiting_;
};

// One HTTP request and its reply; then the connection closes.
struct WebExchange {
    Tcp::socket socket;
    beast::flat_buffer buffer;
    http::request<http::string_body> request;
    http::response<http::string_body> response;
};

void serveWeb(Tcp::socket socket, Sockets::Listener& listener) {
    // The handlers share the exchange, which keeps the socket and the buffers alive while asio
    // uses them. When the last handler is gone, the socket closes with it; a request that cannot
    // be read therefore gets no reply.
    const auto exchange = std::make_shared<WebExchange>(std::move(socket));
    const auto answer = [exchange, &listener](Error error, std::size_t) {
        if (error) return;
        auto& [socket, buffer, request, response] = *exchange;
        WebReply reply = listener.onWebRequest(
            {std::string(request.method_string()), std::string(request.target()), request.body()});
        response.result(reply.status);
        response.set(http::field::content_type, reply.contentType);
        response.keep_alive(false);
        response.body() = std::move(reply.body);
        // Derives Content-Length from the body, so the body has to be set first.
        response.prepare_payload();
        http::async_write(socket, response, [exchange](Error, std::size_t) {});
    };
    http::async_read(exchange->socket, exchange->buffer, exchange->request, answer);
}

Tcp::acceptor listenOn(asio::io_context& context, const std::string& host, int port) {
    Error error;
    const asio::ip::address address =
        asio::ip::make_address_v4(host == "localhost" ? "127.0.0.1" : host, error);
    if (error || !address.is_loopback()) {
        throw std::runtime_error(host + " is not a loopback address (127.x.x.x)");
    }
    try {
        return Tcp::acceptor(context, Tcp::endpoint(address, port));
    } catch (const boost::system::system_error& failure) {
        throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(port) + ": " +
                                 failure.code().message());
    }
}

// Each accept starts the next one from its handler. A closed acceptor reports operation_aborted,
// which ends the chain; any other error costs only that one connection.
void keepAccepting(Tcp::acceptor& acceptor, std::function<void(Tcp::socket)> serve) {
    acceptor.async_accept([&acceptor, serve](Error error, Tcp::socket socket) {
        if (error == asio::error::operation_aborted) return;
        // Turns off Nagle's algorithm, so that small packages are not held back to be sent
        // together.
        if (!error) socket.set_option(Tcp::no_delay(true), error);
        if (!error) serve(std::move(socket));
        keepAccepting(acceptor, serve);
    });
}

}  // namespace

struct Sockets::Ports {
    Ports(const std::string& host, Listener& listener) : host(host), listener(listener) {
        acceptGamesOn(kGamePort);
        web = listenOn(context, host, kWebPort);
    }

    void acceptGamesOn(int port) {
        keepAccepting(games.emplace_back(listenOn(context, host, port)), [this](Tcp::socket socket) {
            // Returning destroys the socket, so the client sees its connection close at once while
            // the port goes on listening.
            if (!acceptsLinks) return;
            std::erase_if(links, [](const auto& entry) { return entry.second.expired(); });
            const auto link = std::make_shared<GameLink>(std::move(socket), ++lastLink, listener);
            // Numbers only count up, so a late send() to a closed link cannot reach a newer one.
            links[lastLink] = link;
            link->start();
        });
    }

    std::string host;
    Listener& listener;
    // Declared before the acceptors, as members are destroyed in reverse order and the acceptors
    // need their context to the end.
    asio::io_context context;
    std::list<Tcp::acceptor> games;  // a list, as each is referred to while it accepts
    Tcp::acceptor web{context};
    std::map<int, std::weak_ptr<GameLink>> links;
    int lastLink = 0;
    bool acceptsLinks = true;
};

Sockets::Sockets(const std::string& host, Listener& listener)
    : ports_(std::make_unique<Ports>(host, listener)) {
    keepAccepting(ports_->web, [&listener](Tcp::socket socket) { serveWeb(std::move(socket), listener); });
}

Sockets::~Sockets() = default;

void Sockets::poll() {
    // Runs the handlers that are ready and returns without waiting. The pending accepts keep the
    // context supplied with work; if it ran out, it would stop and need a restart().
    ports_->context.poll();
}

void Sockets::send(int link, std::string bytes) {
    const auto found = ports_->links.find(link);
    // Bytes for a link that is unknown or already gone are dropped silently.
    if (found == ports_->links.end()) return;
    if (const auto open = found->second.lock()) open->send(std::move(bytes));
}

bool Sockets::allSent() const {
    return std::ranges::all_of(ports_->links, [](const auto& entry) {
        const auto open = entry.second.lock();
        return !open || open->allSent();
    });
}

void Sockets::cutAll() {
    for (const auto& [id, link] : ports_->links) {
        if (const auto open = link.lock()) open->cut();
    }
}

void Sockets::acceptLinks(bool accept) {
    ports_->acceptsLinks = accept;
}

void Sockets::acceptLinksAlsoOn(int port) {
    ports_->acceptGamesOn(port);
}

}  // namespace practice
