#include "Tests/Support/WebServer.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <list>
#include <mutex>
#include <sstream>
#include <thread>

#include "Platform/Base/Clock.h"
#include "Platform/Base/Log.h"
#include "Platform/Base/MainThread.h"
#include "Platform/Net/Http.h"
#include "Tests/Support/Frames.h"

namespace test {
namespace {

using Clock = std::chrono::steady_clock;

std::atomic<bool> pacedByClientClock = false;

// The real time, or the client's: the game's clock, which stands still between its frames.
Clock::time_point now() {
    return pacedByClientClock ? Clock::time_point(std::chrono::milliseconds(platform::clock::milliseconds()))
                              : Clock::now();
}

// What is let through of a rate since the last share, and what one reply may save of it.
constexpr double kMostShareSeconds = 0.1;

// One rate that all replies of all servers share, as the client's one link.
struct Link {
    // In bytes a second; 0 sets no limit.
    std::size_t rate = 0;
    Clock::time_point lastShare;
};

Link& link() {
    static Link shared;
    return shared;
}

// Gives nothing until the blank line and as many body bytes as Content-Length names have come, so
// the caller tries again from the start as bytes arrive. Without that header the request is whole
// at the blank line. The header's name is matched in this exact spelling.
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
    // The exchange owns its socket, so a copy would close it twice; the list builds each one in
    // place and never moves it.
    ~Exchange() { close(socket); }

    // False once the client has hung up.
    bool receive() {
        char bytes[4096];
        ssize_t count = 0;
        while ((count = recv(socket, bytes, sizeof bytes, 0)) > 0) received.append(bytes, count);
        // The socket does not block: EAGAIN means nothing more for now, while 0 is an orderly
        // close and any other error a broken connection.
        return count < 0 && errno == EAGAIN;
    }

    std::size_t replySize() const { return head.size() + body->size(); }

    // False once all has been sent, or the connection is cut.
    bool sendMore(Clock::time_point now) {
        if (now < started) return true;
        // All three limits count from the first byte of the head, and sent never passes the least
        // of them, so the subtraction cannot wrap.
        std::size_t allowed = std::min({replySize(), cutAt, stallAt}) - sent;
        if (bytesPerSecond > 0) {
            const std::chrono::duration<double> elapsed = now - started;
            const auto due = static_cast<std::size_t>(elapsed.count() * static_cast<double>(bytesPerSecond));
            // The reply's own rate sets a total since its start, head included: at 1000 bytes a
            // second, 500 are due after half a second, and with 450 sent 50 may go. The max keeps
            // the unsigned difference from wrapping when less is due than was sent.
            allowed = std::min(allowed, std::max(due, sent) - sent);
        }
        if (shared) allowed = std::min(allowed, static_cast<std::size_t>(credit));
        const bool inHead = sent < head.size();
        const char* from = inHead ? head.data() + sent : body->data() + (sent - head.size());
        // Head and body lie in separate strings, so one call sends from one of them and the body
        // waits for the next poll.
        if (inHead) allowed = std::min(allowed, head.size() - sent);
        const ssize_t count = allowed > 0 ? send(socket, from, allowed, MSG_NOSIGNAL) : 0;
        if (count > 0) sent += count;
        credit -= static_cast<double>(std::max<ssize_t>(count, 0));
        // Without a cut, cutAt is the largest size and the exchange ends when all is sent. A
        // stalled reply stays below its size, so it remains open until the client hangs up.
        if (sent < cutAt) return sent < replySize();
        if (resets) {
            // A linger time of zero makes the close in the destructor reset the connection, where
            // a plain close would end it in order.
            const linger abort{.l_onoff = 1, .l_linger = 0};
            setsockopt(socket, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
        }
        return false;
    }

    // Replies that are delayed, stalled or finished take no part of a shared rate, which would
    // otherwise be lost to the others.
    bool isSending(Clock::time_point now) const {
        return !head.empty() && now >= started && sent < std::min({replySize(), cutAt, stallAt});
    }

    int socket;
    std::string received;
    std::optional<WebRequest> request;
    std::string head;  // empty until there is a reply
    std::shared_ptr<const std::string> body;
    std::size_t sent = 0;
    std::size_t bytesPerSecond = 0;
    Clock::time_point requested;
    Clock::time_point started;              // of the reply
    std::size_t cutAt = std::string::npos;  // of the whole reply
    std::size_t stallAt = std::string::npos;
    bool resets = false;
    bool shared = false;
    double credit = 0;  // of the shared rate, in bytes
};

// "Range: bytes=N-", with no If-Range or one of `version`, or with any when that is empty: N.
std::optional<std::size_t> askedRest(const std::string& head, const std::string& version) {
    constexpr std::string_view kRange = "\r\nRange: bytes=";
    constexpr std::string_view kIfRange = "\r\nIf-Range: ";
    const auto range = head.find(kRange);
    if (range == std::string::npos) return std::nullopt;
    const auto ifRange = head.find(kIfRange);
    if (ifRange != std::string::npos && !version.empty() &&
        head.compare(ifRange + kIfRange.size(), version.size(), version) != 0)
        return std::nullopt;
    // stoul stops at the dash: "bytes=400-" gives 400.
    return std::stoul(head.substr(range + kRange.size()));
}

}  // namespace

struct WebServer::State {
    ~State() { close(listener); }

    void poll() {
        // Comes before serving, so that replies under way have their credit when they send; one
        // that starts in this poll waits for the next share.
        share();
        for (int socket; (socket = accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)) >= 0;) {
            exchanges.emplace_back(socket);
        }
        exchanges.remove_if([this](Exchange& exchange) { return !serve(exchange); });
    }

    bool serve(Exchange& exchange) {
        // Runs on every poll, even after the request is whole, because this is how a hang-up is
        // noticed.
        if (!exchange.receive()) return false;
        if (!exchange.request) {
            exchange.request = parseRequest(exchange.received);
            if (!exchange.request) return true;
            exchange.requested = test::now();
            requests.push_back(*exchange.request);
        }
        if (exchange.head.empty()) {
            // A handler that gives no reply is asked again at each poll, so a test can hold a
            // request back; the request itself is noted once.
            auto reply = handler(*exchange.request);
            if (!reply) return true;
            start(exchange, std::move(*reply));
        }
        return exchange.sendMore(test::now());
    }

    void start(Exchange& exchange, WebReply reply) {
        exchange.body =
            reply.sharedBody ? reply.sharedBody : std::make_shared<const std::string>(std::move(reply.body));
        std::string status = std::to_string(reply.status);
        if (reply.offersRanges) {
            const bool dated = !reply.lastModified.empty();
            // The version is taken from the whole body, before any range is cut, so that it stays
            // the same for a resumed download.
            const std::string version =
                dated                ? reply.lastModified
                : reply.etag.empty() ? platform::format("\"%zx\"", std::hash<std::string>{}(*exchange.body))
                                     : reply.etag;
            const std::size_t size = exchange.body->size();
            const auto rest = askedRest(exchange.request->head, reply.ignoresIfRange ? "" : version);
            // For a body of 1000 bytes and a rest from 400, the reply is a 206 with "bytes
            // 400-999/1000" and 600 bytes. A start at or past the end gets the whole body under
            // the usual status.
            if (rest && *rest < size && reply.status == 200) {
                status = "206";
                reply.headers +=
                    platform::format("Content-Range: bytes %zu-%zu/%zu\r\n", *rest, size - 1, size);
                exchange.body = std::make_shared<const std::string>(exchange.body->substr(*rest));
            }
            reply.headers += "Accept-Ranges: bytes\r\n";
            if (!reply.namesNoVersion)
                reply.headers += std::string(dated ? "Last-Modified: " : "ETag: ") + version + "\r\n";
        }
        // The length is that of the full body even when the reply will be cut, so the client can
        // tell that bytes are missing.
        exchange.head = platform::format("HTTP/1.1 %s -\r\nConnection: close\r\nContent-Length: %zu\r\n",
                                         status.c_str(), exchange.body->size()) +
                        reply.headers + "\r\n";
        exchange.bytesPerSecond = reply.bytesPerSecond;
        // The delay counts from the request, not from the handler's answer: with a delay of 200
        // ms, an answer given after 150 ms starts 50 ms later, and one given after 300 ms starts
        // at once.
        exchange.started = std::max(test::now(), exchange.requested + reply.answerDelay);
        exchange.resets = reply.resetAfter.has_value();
        if (const auto cut = reply.resetAfter ? reply.resetAfter : reply.closeAfter)
            exchange.cutAt = exchange.head.size() + std::min(*cut, exchange.body->size());
        if (reply.stallAfter) exchange.stallAt = exchange.head.size() + *reply.stallAfter;
        // Settled once, at the start: a rate set later does not hold back a reply already begun.
        exchange.shared = sharedRate > 0 || link().rate > 0;
    }

    // Each reply that sends takes an even part of what the shared rate allows since the last frame. What one
    // could not send is kept for a while.
    void share() {
        const auto now = test::now();
        const std::chrono::duration<double> elapsed = now - lastShare;
        lastShare = now;
        if (sharedRate > 0) shareAmong(sendersAt(now), sharedRate, elapsed.count(), now);
    }

    long sendersAt(Clock::time_point now) const {
        return std::ranges::count_if(exchanges,
                                     [&](const Exchange& exchange) { return exchange.isSending(now); });
    }

    void shareAmong(long senders, std::size_t bytesPerSecond, double seconds, Clock::time_point now) {
        if (senders == 0) return;
        const double rate = static_cast<double>(bytesPerSecond);
        // At 100000 bytes a second, 16 ms allow 1600 bytes, so four senders get 400 each. After a
        // long pause 0.1 seconds count at most.
        const double part = std::min(seconds, kMostShareSeconds) * rate / static_cast<double>(senders);
        for (Exchange& exchange : exchanges) {
            if (exchange.isSending(now))
                exchange.credit = std::min(exchange.credit + part, kMostShareSeconds * rate);
        }
    }

    int listener = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    int port = 0;
    Handler handler;
    std::list<Exchange> exchanges;
    std::vector<WebRequest> requests;
    std::size_t sharedRate = 0;
    Clock::time_point lastShare = now();
};

WebServer::WebServer(Handler handler) : state_(std::make_shared<State>()) {
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    // Port 0 lets the system choose a free one, which getsockname then reads back. A failure fails
    // the test but does not stop it here.
    EXPECT_TRUE(bind(state_->listener, generic, size) == 0 && listen(state_->listener, SOMAXCONN) == 0 &&
                getsockname(state_->listener, generic, &size) == 0);
    state_->port = ntohs(address.sin_port);
    state_->handler = std::move(handler);
    // The list holds weak pointers, so it keeps no server alive.
    servers().push_back(state_);
    [[maybe_unused]] static const bool polled = (platform::addPoller(pollAll), true);
}

int WebServer::port() const {
    return state_->port;
}

std::string WebServer::url(const std::string& target) const {
    return "http://127.0.0.1:" + std::to_string(port()) + target;
}

void WebServer::setHandler(Handler handler) {
    // Requests still waiting for a reply go to the new handler at the next poll.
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

int WebServer::openCount() const {
    return static_cast<int>(state_->exchanges.size());
}

void WebServer::shareRate(std::size_t bytesPerSecond) {
    state_->sharedRate = bytesPerSecond;
}

void WebServer::paceByClientClock() {
    pacedByClientClock = true;
    // The two clocks count from different starts, so the times of the last share are taken anew.
    // Times kept in open exchanges are not converted, so switch before any request is made.
    link().lastShare = now();
    for (const auto& server : servers()) {
        if (const auto state = server.lock()) state->lastShare = now();
    }
}

void WebServer::shareLink(std::size_t bytesPerSecond) {
    link().rate = bytesPerSecond;
}

std::vector<std::weak_ptr<WebServer::State>>& WebServer::servers() {
    static std::vector<std::weak_ptr<State>> all;
    return all;
}

void WebServer::pollAll() {
    std::erase_if(servers(), [](const auto& server) { return server.expired(); });
    const auto now = test::now();
    const std::chrono::duration<double> elapsed = now - std::exchange(link().lastShare, now);
    if (link().rate > 0) {
        // The senders of all servers are counted first, because each one's part depends on the
        // total.
        long senders = 0;
        for (const auto& server : servers()) {
            if (const auto state = server.lock()) senders += state->sendersAt(now);
        }
        for (const auto& server : servers()) {
            if (const auto state = server.lock())
                state->shareAmong(senders, link().rate, elapsed.count(), now);
        }
    }
    // From a copy, because a handler may start another server.
    for (const auto& server : std::vector(servers())) {
        // The locked pointer keeps the state alive through the poll, even if a handler lets its
        // server go.
        if (const auto state = server.lock()) state->poll();
    }
}

namespace {

// Serves for the main thread while it is blocked, so that what the servers and their handlers touch is never
// touched by two threads at once.
class StandIn {
public:
    static StandIn& get() {
        static auto& instance = *new StandIn;  // its thread never ends
        return instance;
    }

    void serveUntilBackgroundIdle() {
        {
            const std::lock_guard lock(mutex_);
            serving_ = true;
        }
        changed_.notify_all();
        platform::waitForBackgroundWork();
        std::unique_lock lock(mutex_);
        serving_ = false;
        // With serving_ cleared no new poll can begin, but one may still be running; the main
        // thread goes on only after it ends.
        changed_.wait(lock, [this] { return !polling_; });
    }

private:
    StandIn() {
        std::thread([this] { serveForever(); }).detach();
    }

    [[noreturn]] void serveForever() {
        constexpr auto kPeriod = std::chrono::milliseconds(5);
        std::unique_lock lock(mutex_);
        for (;;) {
            changed_.wait(lock, [this] { return serving_; });
            polling_ = true;
            // Handlers run without the lock, so polling_ is what tells the main thread that a poll
            // is under way.
            lock.unlock();
            WebServer::pollAll();
            lock.lock();
            polling_ = false;
            changed_.notify_all();
            changed_.wait_for(lock, kPeriod, [this] { return !serving_; });
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    bool serving_ = false;
    bool polling_ = false;
};

}  // namespace

void waitForBackgroundWork() {
    if (platform::isBackgroundIdle()) return;
    StandIn::get().serveUntilBackgroundIdle();
}

// The frames stepped here drive both the client and the servers, so a reply that stalls holds this
// up until the client gives up on it.
void finishHttpRequests() {
    while (platform::http::pendingCount() > 0) stepFrames();
}

int openFiles(const std::string& namePart) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        // A descriptor may close between the listing and this read; the error then leaves an empty
        // path instead of throwing.
        count +=
            std::filesystem::read_symlink(entry.path(), error).string().find(namePart) != std::string::npos;
    }
    return count;
}

// Works out when each reply would end if five at most ran at once, in order, with the link split
// evenly. Each turn jumps to the end of the reply with the least left. For sizes 100 and 300 at
// 100 bytes a second, both get 100 bytes by 2 s, which ends the first; the other's last 200 take 2
// s alone, so the result is 2 and 4.
std::vector<double> firstComeSecondsOnALink(const std::vector<std::size_t>& sizes, double bytesPerSecond) {
    constexpr std::size_t kAtOnce = 5;
    using Left = std::pair<std::size_t, double>;  // the reply's index, and its bytes still to come
    std::vector<double> done(sizes.size());
    std::vector<Left> running;
    std::size_t next = 0;
    double now = 0;
    while (next < sizes.size() || !running.empty()) {
        for (; running.size() < kAtOnce && next < sizes.size(); ++next)
            running.emplace_back(next, sizes[next]);
        const double least = std::ranges::min(running, {}, &Left::second).second;
        now += least * static_cast<double>(running.size()) / bytesPerSecond;
        for (auto& [index, left] : running) {
            // The least one comes to exactly zero, so every turn ends at least one reply and the
            // loop finishes.
            left -= least;
            if (left <= 0) done[index] = now;
        }
        std::erase_if(running, [](const Left& entry) { return entry.second <= 0; });
    }
    return done;
}

}  // namespace test
