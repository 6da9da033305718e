#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "Platform/Base/Clock.h"
#include "Platform/Net/Http.h"
#include "Platform/Storage/Files.h"
#include "Tests/Support/Frames.h"
#include "Tests/Support/WebServer.h"

using namespace platform;
using namespace test;
using testing::HasSubstr;
using testing::Not;

namespace {

using namespace std::chrono_literals;
using RealClock = std::chrono::steady_clock;

http::Response fetch(const std::string& url, std::size_t maxBodyBytes = http::kMaxBodyBytes) {
    std::vector<http::Response> answers;
    http::get(
        url, [&](const http::Response& response) { answers.push_back(response); }, maxBodyBytes);
    EXPECT_TRUE(answers.empty()) << "answered inside the call";
    finishHttpRequests();
    EXPECT_EQ(answers.size(), 1u);
    return answers.at(0);
}

std::optional<WebReply> stall(const WebRequest&) {
    return std::nullopt;
}

TEST(Http, FollowsARedirectPastTheProxyAndTellsAnErrorStatusFromNoAnswer) {
    setenv("http_proxy", "http://127.0.0.1:1", 1);
    unsetenv("no_proxy");
    unsetenv("NO_PROXY");
    const std::string bytes("a\0b", 3);
    WebServer server([&](const WebRequest& request) {
        if (request.target == "/old") return WebReply{302, "", "Location: /new\r\n"};
        return request.target == "/new" ? WebReply{200, bytes} : WebReply{404, "gone"};
    });

    const auto moved = fetch(server.url("/old"));
    EXPECT_TRUE(moved.ok());
    EXPECT_EQ(moved.body, bytes);

    const auto missing = fetch(server.url("/other"));
    EXPECT_TRUE(missing.succeeded && !missing.ok());
    EXPECT_EQ(missing.status, 404);

    const auto refused = fetch("http://127.0.0.1:1/");
    EXPECT_FALSE(refused.succeeded);
    EXPECT_NE(refused.error, "");
}

TEST(Http, PostsTheBareBytesInTheOrderOfSending) {
    WebServer server;
    const std::string large(100'000, '\0');
    http::post(server.url("//add.do"), "first");
    http::post(server.url("//add.do"), large);
    finishHttpRequests();

    ASSERT_EQ(server.requests().size(), 2u);
    EXPECT_EQ(server.requests()[0].body, "first");
    EXPECT_TRUE(server.requests()[1].body == large);
    EXPECT_THAT(server.requests()[0].head, HasSubstr("POST //add.do "));
    EXPECT_THAT(server.requests()[0].head, Not(HasSubstr("Content-Type")));
}

TEST(Http, RefusesLocalFilesEndlessRedirectsAndOversizedBodies) {
    files::write("secret", "hidden");
    const std::string file = "file://" + files::writablePath() + "secret";
    WebServer server([&](const WebRequest& request) {
        if (request.target == "/huge") return WebReply{200, std::string(http::kMaxBodyBytes + 1, 'x')};
        if (request.target == "/service") return WebReply{200, std::string(http::kMaxServiceBodyBytes, 'x')};
        return WebReply{302, "", "Location: " + (request.target == "/file" ? file : "/loop") + "\r\n"};
    });
    for (const std::string& url : {file, server.url("/file"), server.url("/loop"), server.url("/huge"), {}}) {
        const auto response = fetch(url);
        EXPECT_FALSE(response.succeeded) << url;
        EXPECT_TRUE(response.body.empty()) << url;
    }
    EXPECT_TRUE(fetch(server.url("/service"), http::kMaxServiceBodyBytes).ok());
    const auto tooLong = fetch(server.url("/service"), http::kMaxServiceBodyBytes - 1);
    EXPECT_FALSE(tooLong.succeeded);
    EXPECT_TRUE(tooLong.body.empty());
}

// Real seconds from the start of the request to its answer.
struct Timed {
    http::Response response;
    double seconds = 0;
};

void timedGet(const std::string& url, std::optional<Timed>& answer) {
    const auto started = RealClock::now();
    http::get(url, [&answer, started](const http::Response& response) {
        answer = Timed{response, std::chrono::duration<double>(RealClock::now() - started).count()};
    });
}

TEST(Http, TheDeadlineRunsInRealTimeWhateverTheGamesClockSays) {
    http::setTimeLimits({.whole = 1500ms, .lowSpeedTime = 60s});
    WebServer server(stall);
    std::optional<Timed> answer;
    timedGet(server.url("/"), answer);
    clock::advance(3600);
    stepFrames(10);
    EXPECT_FALSE(answer);
    finishHttpRequests();
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->response.succeeded);
    EXPECT_GE(answer->seconds, 1.5);
    EXPECT_LT(answer->seconds, 10);
}

TEST(Http, AStalledServerIsLeftWithinTheLowSpeedTimeAndASlowSteadyAnswerArrives) {
    // Three times the limit, for twice the limit's time. The speed is measured once a second, so a limit's
    // time of one second would catch even a good answer before its first measure.
    constexpr std::size_t kBytesPerSecond = 300;
    http::setTimeLimits({.lowSpeedBytesPerSecond = 100, .lowSpeedTime = 2s});
    const std::string body(4 * kBytesPerSecond, 'x');
    WebServer server([&](const WebRequest& request) -> std::optional<WebReply> {
        if (request.target == "/stalled") return std::nullopt;
        return WebReply{.body = body, .bytesPerSecond = kBytesPerSecond};
    });
    std::optional<Timed> stalled, slow;
    timedGet(server.url("/stalled"), stalled);
    timedGet(server.url("/slow"), slow);
    finishHttpRequests();

    ASSERT_TRUE(stalled && slow);
    EXPECT_FALSE(stalled->response.succeeded);
    EXPECT_LT(stalled->seconds, 5);
    EXPECT_TRUE(slow->response.ok());
    EXPECT_EQ(slow->response.body, body);
    EXPECT_GT(slow->seconds, 3);
}

// Paused for longer than the low-speed time: an answer that was ready waits, one that trickles takes nothing
// meanwhile, and both arrive whole once resumed.
TEST(Http, APausedRequestTakesNothingIsAnsweredOnlyOnceResumedAndIsNotGivenUpOn) {
    constexpr std::size_t kBytesPerSecond = 1000;
    constexpr auto kPause = 3s;
    http::setTimeLimits({.lowSpeedBytesPerSecond = 100, .lowSpeedTime = 2s});
    const std::string body(3 * kBytesPerSecond, 'x');
    WebServer server([&](const WebRequest& request) {
        return WebReply{.body = body, .bytesPerSecond = request.target == "/slow" ? kBytesPerSecond : 0};
    });
    std::vector<http::Response> answers;
    const auto answer = [&](const http::Response& response) { answers.push_back(response); };
    const http::Request ready = http::get(server.url("/ready"), answer);
    ready.pause();
    const http::Request slow = http::get(server.url("/slow"), answer);
    const auto realFrame = [] {
        stepFrames();
        std::this_thread::sleep_for(10ms);
    };
    while (slow.receivedBytes() == 0) realFrame();
    slow.pause();
    const std::size_t received = slow.receivedBytes();
    for (const auto start = RealClock::now(); RealClock::now() - start < kPause;) realFrame();
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(slow.receivedBytes(), received);
    EXPECT_LT(received, body.size());

    ready.resume();
    slow.resume();
    finishHttpRequests();
    ASSERT_EQ(answers.size(), 2u);
    for (const http::Response& response : answers) EXPECT_TRUE(response.ok() && response.body == body);
}

// A loopback port whose queue of connections is full, so that a new one is never answered.
class FullQueue {
public:
    FullQueue() {
        sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof address;
        auto* generic = reinterpret_cast<sockaddr*>(&address);
        EXPECT_TRUE(bind(listener_, generic, size) == 0 && listen(listener_, 0) == 0 &&
                    getsockname(listener_, generic, &size) == 0);
        port_ = ntohs(address.sin_port);
        for (int& waiting : waiting_) {
            waiting = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            connect(waiting, generic, size);
        }
    }
    ~FullQueue() {
        for (const int socket : waiting_) close(socket);
        close(listener_);
    }

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    int listener_ = socket(AF_INET, SOCK_STREAM, 0);
    int port_ = 0;
    int waiting_[3] = {};
};

TEST(Http, AConnectionThatIsNeverTakenIsGivenUpOnAfterTheConnectTimeOut) {
    http::setTimeLimits({.connect = 500ms, .lowSpeedTime = 60s});
    const FullQueue server;
    std::optional<Timed> answer;
    timedGet(server.url(), answer);
    finishHttpRequests();
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->response.succeeded);
    EXPECT_GE(answer->seconds, 0.5);
    EXPECT_LT(answer->seconds, 5);
}

TEST(Http, ACallbackMayCancelARequestThatEndedInTheSameFrame) {
    WebServer server(stall);
    http::Request second;
    http::get(server.url("/"), [&](const http::Response&) { second.cancel(); });
    second = http::get(server.url("/"), [](const http::Response&) { ADD_FAILURE() << "was cancelled"; });
    stepFrames(5);
    EXPECT_EQ(server.waitingCount(), 2);
    EXPECT_TRUE(second.isPending());

    server.setHandler([](const WebRequest&) { return WebReply{}; });
    finishHttpRequests();
    EXPECT_FALSE(second.isPending());
}

}  // namespace
