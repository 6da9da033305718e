#include "Tests/Support/WebServer.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <list>
#include <sstream>

#include "Platform/Base/Log.h"
#include "Platform/Base/MainThread.h"
#include "Platform/Net/Http.h"
#include "Tests/Support/Frames.h"

namespace test {
namespace {

std::optional<WebRequest> parseRequest(const std::string& bytes) {
    constexpr std::string_view kHeadEnd = "\r\n\r\n";
    constexpr std::string_view kLength = "Content-Length:";
    const auto headSize = bytes.find(kHeadEnd);
    if (headSize == std::string::npos) return std::nullopt;

    WebRequest request{.head = bytes.substr(0, headSize), .body = bytes.substr(headSize + kHeadEnd.size())};
    std::istringstream(request.head) >> request.method >> request.target;
    const auto length = request.head.find(kLength);
    const bool isShort = length != std::string::npos &&
                         request.body.size() < std::stoul(request.head.substr(length + kLength.size()));
    return isShort ? std::nullopt : std::optional(request);
}

// One client, from its request to the end of the reply.
struct Exchange {
    explicit Exchange(int accepted) : socket(accepted) {}
    ~Exchange() { close(socket); }

    // False once the client has hung up.
    bool receive() {
        char bytes[4096];
        ssize_t count = 0;
        while ((count = recv(socket, bytes, sizeof bytes, 0)) > 0) received.append(bytes, count);
        return count < 0 && errno == EAGAIN;
    }

    std::size_t replySize() const { return head.size() + body->size(); }

    // False once all has been sent.
    bool sendMore() {
        std::size_t allowed = replySize() - sent;
        if (bytesPerSecond > 0) {
            const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
            const auto due = static_cast<std::size_t>(elapsed.count() * static_cast<double>(bytesPerSecond));
            allowed = std::min(allowed, std::max(due, sent) - sent);
        }
        const bool inHead = sent < head.size();
        const char* from = inHead ? head.data() + sent : body->data() + (sent - head.size());
        if (inHead) allowed = std::min(allowed, head.size() - sent);
        const ssize_t count = send(socket, from, allowed, MSG_NOSIGNAL);
        if (count > 0) sent += count;
        return sent < replySize();
    }

    int socket;
    std::string received;
    std::optional<WebRequest> request;
    std::string head;  // empty until there is a reply
    std::shared_ptr<const std::string> body;
    std::size_t sent = 0;
    std::size_t bytesPerSecond = 0;
    std::chrono::steady_clock::time_point started;
};

}  // namespace

struct WebServer::State {
    ~State() { close(listener); }

    void poll() {
        for (int socket; (socket = accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)) >= 0;) {
            exchanges.emplace_back(socket);
        }
        exchanges.remove_if([this](Exchange& exchange) { return !serve(exchange); });
    }

    bool serve(Exchange& exchange) {
        if (!exchange.receive()) return false;
        if (!exchange.request) {
            exchange.request = parseRequest(exchange.received);
            if (!exchange.request) return true;
            requests.push_back(*exchange.request);
        }
        if (exchange.head.empty()) {
            auto reply = handler(*exchange.request);
            if (!reply) return true;
            exchange.body = reply->sharedBody ? reply->sharedBody
                                              : std::make_shared<const std::string>(std::move(reply->body));
            exchange.head = platform::format("HTTP/1.1 %d -\r\nConnection: close\r\nContent-Length: %zu\r\n",
                                             reply->status, exchange.body->size()) +
                            reply->headers + "\r\n";
            exchange.bytesPerSecond = reply->bytesPerSecond;
            exchange.started = std::chrono::steady_clock::now();
        }
        return exchange.sendMore();
    }

    int listener = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    int port = 0;
    Handler handler;
    std::list<Exchange> exchanges;
    std::vector<WebRequest> requests;
};

WebServer::WebServer(Handler handler) : state_(std::make_shared<State>()) {
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    EXPECT_TRUE(bind(state_->listener, generic, size) == 0 && listen(state_->listener, SOMAXCONN) == 0 &&
                getsockname(state_->listener, generic, &size) == 0);
    state_->port = ntohs(address.sin_port);
    state_->handler = std::move(handler);
    platform::addPoller([weak = std::weak_ptr(state_)] {
        if (const auto state = weak.lock()) state->poll();
    });
}

int WebServer::port() const {
    return state_->port;
}

std::string WebServer::url(const std::string& target) const {
    return "http://127.0.0.1:" + std::to_string(port()) + target;
}

void WebServer::setHandler(Handler handler) {
    state_->handler = std::move(handler);
}

const std::vector<WebRequest>& WebServer::requests() const {
    return state_->requests;
}

int WebServer::waitingCount() const {
    return static_cast<int>(std::ranges::count_if(state_->exchanges, [](const Exchange& exchange) {
        return exchange.request && exchange.head.empty();
    }));
}

void finishHttpRequests() {
    while (platform::http::pendingCount() > 0) stepFrames();
}

}  // namespace test
