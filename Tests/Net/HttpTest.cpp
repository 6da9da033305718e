#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <ranges>
#include <thread>

#include "Platform/Base/Clock.h"
#include "Platform/Base/Log.h"
#include "Platform/Base/MainThread.h"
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
// The HTTP layer keeps its limits and waits by the real clock, whatever the game's clock says, so a test
// finds by the real clock that it waits at least as long as a limit asks: a busy machine only lengthens the
// wait. The most that a wait may take is counted by the client's clock, in frames that never run ahead of
// real time, so that a busy machine, on which they fall behind, is given more real time and not less.
using RealClock = std::chrono::steady_clock;

// Steps frames no faster than real time until no request is under way, or so many of the client's seconds
// have passed; true when none is.
bool finishWithin(double mostSeconds) {
    return RealTimeFrames().stepUntil([] { return http::pendingCount() == 0; }, mostSeconds);
}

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

// Seconds from the start of the request to its answer, of the real clock and of the client's.
struct Timed {
    http::Response response;
    double seconds = 0;
    double clientSeconds = 0;
};

void timedGet(const std::string& url, std::optional<Timed>& answer) {
    const auto started = RealClock::now();
    const std::int64_t clientStart = clock::milliseconds();
    http::get(url, [&answer, started, clientStart](const http::Response& response) {
        answer = Timed{response, std::chrono::duration<double>(RealClock::now() - started).count(),
                       static_cast<double>(clock::milliseconds() - clientStart) / 1000};
    });
}

TEST(Http, TheDeadlineRunsInRealTimeWhateverTheGamesClockSays) {
    constexpr double kMostSeconds = 10;
    http::setTimeLimits({.whole = 1500ms, .lowSpeedTime = 60s});
    WebServer server(stall);
    std::optional<Timed> answer;
    timedGet(server.url("/"), answer);
    clock::advance(3600);
    stepFrames(10);
    EXPECT_FALSE(answer);
    EXPECT_TRUE(finishWithin(kMostSeconds));
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->response.succeeded);
    EXPECT_GE(answer->seconds, 1.5);
}

TEST(Http, AStalledServerIsLeftWithinTheLowSpeedTimeAndASlowSteadyAnswerArrives) {
    // Three times the limit, for twice the limit's time. The speed is measured once a second, so a limit's
    // time of one second would catch even a good answer before its first measure.
    constexpr std::size_t kBytesPerSecond = 300;
    constexpr double kMostStalledSeconds = 5;
    constexpr double kMostSeconds = 20;
    http::setTimeLimits({.lowSpeedBytesPerSecond = 100, .lowSpeedTime = 2s});
    const std::string body(4 * kBytesPerSecond, 'x');
    WebServer server([&](const WebRequest& request) -> std::optional<WebReply> {
        if (request.target == "/stalled") return std::nullopt;
        return WebReply{.body = body, .bytesPerSecond = kBytesPerSecond};
    });
    std::optional<Timed> stalled, slow;
    timedGet(server.url("/stalled"), stalled);
    timedGet(server.url("/slow"), slow);
    EXPECT_TRUE(finishWithin(kMostSeconds));

    ASSERT_TRUE(stalled && slow);
    EXPECT_FALSE(stalled->response.succeeded);
    EXPECT_LT(stalled->clientSeconds, kMostStalledSeconds);
    EXPECT_TRUE(slow->response.ok());
    EXPECT_EQ(slow->response.body, body);
    EXPECT_GT(slow->seconds, 3);
}

// Paused for longer than the low-speed time: an answer that was ready waits, one that trickles takes nothing
// meanwhile, and both arrive whole once resumed.
TEST(Http, APausedRequestTakesNothingIsAnsweredOnlyOnceResumedAndIsNotGivenUpOn) {
    constexpr std::size_t kBytesPerSecond = 1000;
    constexpr double kPauseSeconds = 3;  // of the client's clock, and so at least as many real ones
    constexpr double kMostSeconds = 5;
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
    ASSERT_TRUE(RealTimeFrames().stepUntil([&] { return slow.receivedBytes() > 0; }, kMostSeconds));
    slow.pause();
    const std::size_t received = slow.receivedBytes();
    RealTimeFrames().stepFor(kPauseSeconds);
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(slow.receivedBytes(), received);
    EXPECT_LT(received, body.size());

    ready.resume();
    slow.resume();
    finishHttpRequests();
    ASSERT_EQ(answers.size(), 2u);
    for (const http::Response& response : answers) EXPECT_TRUE(response.ok() && response.body == body);
}

std::string numbered(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 % 251);
    return bytes;
}

// Waits between the attempts of a download that is lost on the way short enough for a test.
constexpr http::TimeLimits kQuickRetries{.firstRetryWait = 10ms};

// A download, with what its file held when it was answered.
struct Downloaded {
    std::optional<http::Response> response;
    std::string body;

    http::Request start(const std::string& url, const http::TimeLimits& limits = kQuickRetries) {
        return http::download(
            url, files::writablePath() + "part.",
            [this](const http::Response& answer) {
                response = answer;
                body = files::read(answer.bodyFile).value_or("");
                files::removeFile(answer.bodyFile);
            },
            limits);
    }
};

bool asksForTheRest(const WebRequest& request) {
    return request.head.find("\r\nRange: bytes=") != std::string::npos;
}

// A paused download lets its connection and its file go, and asks for the rest of the body where the host
// offers ranges; else for all of it again.
TEST(Http, APausedDownloadLetsItsConnectionGoAndGoesOnWhereTheHostAllows) {
    const std::string body = numbered(12'000);
    for (const bool offersRanges : {true, false}) {
        WebServer server([&](const WebRequest&) {
            return WebReply{.body = body, .bytesPerSecond = 8000, .offersRanges = offersRanges};
        });
        Downloaded download;
        const http::Request request = download.start(server.url("/a"));
        while (request.receivedBytes() < 2000) {
            stepFrames();
            std::this_thread::sleep_for(10ms);
        }
        request.pause();
        stepFrames(3);
        EXPECT_EQ(server.openCount(), 0) << offersRanges;
        EXPECT_EQ(openFiles("part."), 0) << offersRanges;
        request.resume();
        finishHttpRequests();
        ASSERT_TRUE(download.response && download.response->ok()) << offersRanges;
        EXPECT_TRUE(download.body == body) << offersRanges;
        ASSERT_EQ(server.requests().size(), 2u);
        EXPECT_EQ(asksForTheRest(server.requests()[1]), offersRanges);
    }
}

// Cut off by the host or found busy: taken up again. What fails three times is told as lost, and what was
// asked for amiss is not.
TEST(Http, ADownloadLostOnTheWayIsTakenUpAgain) {
    const std::string body = numbered(40'000);
    struct Case {
        const char* name;
        WebReply first;  // and then `later`
        WebReply later;
        bool ok;
        bool lost;
        std::size_t requests;
    };
    const WebReply good{.body = body, .offersRanges = true};
    const Case cases[] = {
        {"closed", {.body = body, .closeAfter = 15'000, .offersRanges = true}, good, true, false, 2},
        {"reset", {.body = body, .resetAfter = 15'000, .offersRanges = true}, good, true, false, 2},
        {"closed, no ranges", {.body = body, .closeAfter = 15'000}, {.body = body}, true, false, 2},
        {"busy", {.status = 503}, good, true, false, 2},
        {"reset always", {.body = body, .resetAfter = 0}, {.body = body, .resetAfter = 0}, false, true, 3},
        {"busy always", {.status = 503}, {.status = 503}, false, true, 3},
        {"missing", {.status = 404}, good, false, false, 1},
    };
    for (const Case& row : cases) {
        WebServer server(
            [&, asked = 0](const WebRequest&) mutable { return asked++ == 0 ? row.first : row.later; });
        Downloaded download;
        download.start(server.url("/a"));
        finishHttpRequests();
        ASSERT_TRUE(download.response) << row.name;
        EXPECT_EQ(download.response->ok(), row.ok) << row.name;
        EXPECT_EQ(download.response->lost, row.lost) << row.name;
        EXPECT_EQ(server.requests().size(), row.requests) << row.name;
        EXPECT_TRUE(!row.ok || download.body == body) << row.name;
        const bool resumes = row.first.closeAfter && row.later.offersRanges;
        EXPECT_TRUE(!resumes || asksForTheRest(server.requests().back())) << row.name;
    }
}

// The first answer is cut off partway, and the host's file may have changed before the rest is asked for.
// Only a part of the same version, told by a strong validator, and of the same whole length is joined to
// what came; any other answer stores one version whole.
TEST(Http, TheRestOfABodyIsJoinedOnlyToTheSameVersionOfTheSameLength) {
    constexpr std::size_t kCut = 15'000;
    const std::string first = numbered(40'000);
    const std::string changed = first.substr(1) + "!";
    const std::string shorter = numbered(30'000);
    const std::string sent = "Date: Tue, 29 Dec 2026 10:00:00 GMT\r\n";
    const std::string sentLater = "Date: Tue, 29 Dec 2026 10:00:10 GMT\r\n";
    const std::string modified = "Tue, 29 Dec 2026 10:00:00 GMT";
    struct Case {
        const char* name;
        WebReply first;    // cut off after kCut bytes of `first`
        WebReply toRest;   // to a request for the rest
        WebReply toWhole;  // to a request for all of it
        const std::string& stored;
        bool asksForTheRest;
    };
    const Case cases[] = {
        {"a part of a new version, whatever the If-Range",
         {.body = first, .offersRanges = true},
         {.body = changed, .offersRanges = true, .ignoresIfRange = true},
         {.body = changed, .offersRanges = true},
         changed,
         true},
        {"a part of the same tag and another length",
         {.body = first, .offersRanges = true, .etag = "\"same\""},
         {.body = shorter, .offersRanges = true, .etag = "\"same\""},
         {.body = shorter, .offersRanges = true, .etag = "\"same\""},
         shorter,
         true},
        {"a date as old as the answer, which may have changed within its second",
         {.body = first, .headers = sent, .offersRanges = true, .lastModified = modified},
         {.body = changed, .headers = sent, .offersRanges = true, .lastModified = modified},
         {.body = changed, .headers = sent, .offersRanges = true, .lastModified = modified},
         changed,
         false},
        {"a date older than the answer",
         {.body = first, .headers = sentLater, .offersRanges = true, .lastModified = modified},
         {.body = first, .headers = sentLater, .offersRanges = true, .lastModified = modified},
         {.body = first, .headers = sentLater, .offersRanges = true, .lastModified = modified},
         first,
         true},
        {"a part that the host cannot give",
         {.body = first, .offersRanges = true},
         {.status = 416, .headers = "Content-Range: bytes */40000\r\n"},
         {.body = first, .offersRanges = true},
         first,
         true},
    };
    for (const Case& row : cases) {
        WebServer server([&](const WebRequest& request) {
            if (server.requests().size() == 1) {
                WebReply cut = row.first;
                cut.closeAfter = kCut;
                return cut;
            }
            return asksForTheRest(request) ? row.toRest : row.toWhole;
        });
        Downloaded download;
        download.start(server.url("/a"));
        finishHttpRequests();
        ASSERT_TRUE(download.response) << row.name;
        EXPECT_TRUE(download.response->ok()) << row.name << ": " << download.response->error;
        EXPECT_TRUE(download.body == row.stored) << row.name << ": " << download.body.size() << " bytes";
        ASSERT_GE(server.requests().size(), 2u) << row.name;
        EXPECT_EQ(asksForTheRest(server.requests()[1]), row.asksForTheRest) << row.name;
        EXPECT_FALSE(asksForTheRest(server.requests().back()) && row.stored != first) << row.name;
    }
}

// A host that closes every connection after a part of a large body: each attempt brings more, and the body
// comes whole however many it takes.
TEST(Http, AnAttemptThatBringsSomethingIsProgressHoweverManyItTakes) {
    constexpr std::size_t kPart = 16 << 10;
    const std::string body = numbered(40 * kPart);
    WebServer server(
        [&](const WebRequest&) { return WebReply{.body = body, .closeAfter = kPart, .offersRanges = true}; });
    Downloaded download;
    download.start(server.url("/photo"));
    finishHttpRequests();
    ASSERT_TRUE(download.response);
    EXPECT_TRUE(download.response->ok()) << download.response->error;
    EXPECT_TRUE(download.body == body);
    EXPECT_EQ(server.requests().size(), 40u);
}

int partsOnDisk() {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(files::writablePath()))
        count += entry.path().filename().string().starts_with("part.");
    return count;
}

// Downloads answered as lost keep what came, closed, the newest five of them, and the next download of the
// same address goes on from there; the others start again, and closing the program leaves nothing behind.
TEST(Http, WhatALostDownloadBroughtIsWhereTheNextOfItsAddressGoesOn) {
    constexpr std::size_t kCut = 15'000;
    constexpr int kLost = 6;
    constexpr int kKept = 5;
    const std::string body = numbered(40'000);
    bool busy = true;
    std::size_t cutRequest = 0;  // the first of each lost download, which brings a part
    WebServer server([&](const WebRequest&) {
        if (server.requests().size() == cutRequest)
            return WebReply{.body = body, .closeAfter = kCut, .offersRanges = true};
        return busy ? WebReply{.status = 503} : WebReply{.body = body, .offersRanges = true};
    });
    for (int i = 0; i < kLost; ++i) {
        cutRequest = server.requests().size() + 1;
        Downloaded lost;
        lost.start(server.url(format("/%d", i)));
        finishHttpRequests();
        ASSERT_TRUE(lost.response && lost.response->lost) << i;
    }
    EXPECT_EQ(openFiles("part."), 0);
    EXPECT_EQ(partsOnDisk(), kKept);

    busy = false;
    cutRequest = 0;
    for (const int i : {kLost - 1, 0}) {
        const std::size_t asked = server.requests().size();
        Downloaded again;
        again.start(server.url(format("/%d", i)));
        finishHttpRequests();
        ASSERT_TRUE(again.response && again.response->ok()) << i;
        EXPECT_TRUE(again.body == body) << i;
        ASSERT_EQ(server.requests().size(), asked + 1) << i;
        EXPECT_EQ(server.requests().back().head.find("Range: bytes=15000-") != std::string::npos, i > 0) << i;
    }
    EXPECT_EQ(partsOnDisk(), kKept - 1);

    http::cancelAll();
    EXPECT_EQ(partsOnDisk(), 0);
}

// A download cancelled once parts of its body have come: the next download of its address goes on where it
// stopped when the host offers ranges, from a host that closes every connection after a part; from one that
// does not, what came goes.
TEST(Http, WhatACancelledDownloadBroughtIsWhereTheNextOfItsAddressGoesOn) {
    constexpr std::size_t kPart = 16 << 10;
    constexpr std::size_t kCancelledAfter = 3 * kPart;
    const std::string body = numbered(40 * kPart);
    for (const bool offersRanges : {true, false}) {
        const WebReply reply = offersRanges
                                   ? WebReply{.body = body, .closeAfter = kPart, .offersRanges = true}
                                   : WebReply{.body = body, .bytesPerSecond = 20 * kPart};
        WebServer server([&](const WebRequest&) { return reply; });
        Downloaded cancelled;
        const http::Request request = cancelled.start(server.url("/photo"));
        while (request.isPending() && request.receivedBytes() < kCancelledAfter) {
            stepFrames();
            std::this_thread::sleep_for(1ms);
        }
        const std::size_t came = request.receivedBytes();
        ASSERT_GE(came, kCancelledAfter) << offersRanges;
        request.cancel();
        EXPECT_EQ(openFiles("part."), 0) << offersRanges;
        EXPECT_EQ(partsOnDisk(), offersRanges ? 1 : 0) << offersRanges;

        const std::size_t asked = server.requests().size();
        server.setHandler(
            [&](const WebRequest&) { return WebReply{.body = body, .offersRanges = offersRanges}; });
        Downloaded again;
        again.start(server.url("/photo"));
        finishHttpRequests();
        EXPECT_FALSE(cancelled.response) << offersRanges;
        ASSERT_TRUE(again.response && again.response->ok()) << offersRanges;
        EXPECT_TRUE(again.body == body) << offersRanges;
        ASSERT_EQ(server.requests().size(), asked + 1) << offersRanges;
        const std::string rest = format("\r\nRange: bytes=%zu-\r\n", came);
        EXPECT_EQ(server.requests().back().head.find(rest) != std::string::npos, offersRanges)
            << offersRanges;
        EXPECT_EQ(partsOnDisk(), 0) << offersRanges;
    }
}

// A host that answers a request for all of a body with a part that was not asked for: a part from the start
// of the body begins it, and the rest is asked for; any other is no body, and all of it is asked for again.
TEST(Http, AnUnaskedPartIsTakenOnlyFromTheStartOfTheBody) {
    struct Case {
        std::size_t first, last, total;
    };
    for (const Case row : {Case{1000, 899'999, 900'000}, {100, 199, 1000}, {0, 499, 1000}}) {
        const std::string body = numbered(row.total);
        const std::string range = format("%zu-%zu/%zu", row.first, row.last, row.total);
        WebServer server([&](const WebRequest&) {
            if (server.requests().size() > 1)
                return WebReply{.body = body, .offersRanges = true, .etag = "\"v\""};
            return WebReply{
                .status = 206,
                .body = body.substr(row.first, row.last + 1 - row.first),
                .headers = "Content-Range: bytes " + range + "\r\nAccept-Ranges: bytes\r\nETag: \"v\"\r\n"};
        });
        Downloaded download;
        download.start(server.url("/photo"));
        finishHttpRequests();
        ASSERT_TRUE(download.response) << range;
        EXPECT_TRUE(download.response->ok()) << range << ": " << download.response->error;
        EXPECT_TRUE(download.body == body) << range << ": " << download.body.size() << " bytes";
        ASSERT_EQ(server.requests().size(), 2u) << range;
        EXPECT_EQ(asksForTheRest(server.requests()[1]), row.first == 0) << range;
    }
}

// Of the files in the folder whose names begin with "part.", as they are at this moment, on any thread.
std::uintmax_t partBytes(const std::string& folder) {
    std::uintmax_t bytes = 0;
    std::error_code failed;
    for (std::filesystem::directory_iterator entry(folder, failed), end; !failed && entry != end;
         entry.increment(failed)) {
        std::error_code gone;
        const std::uintmax_t size = entry->file_size(gone);
        if (!gone && entry->path().filename().string().starts_with("part.")) bytes += size;
    }
    return bytes;
}

// Downloads set aside once a part of each has come, more than the disk may hold in bytes or in files, as the
// picture queue sets aside those whose hosts stall: what their bodies hold on disk stays within both, the
// bytes as another thread finds them at any moment and the files after every frame, and each comes whole once
// it goes on, from where it stopped or, when its part had to go, from the start.
TEST(Http, TheBodiesOnDiskKeepWithinTheirBytesAndTheirNumber) {
    struct Case {
        const char* name;
        std::size_t downloads;
        std::size_t size;
        std::size_t part;  // that comes before the host stalls
    };
    const Case cases[] = {
        {"photos", 10, 16'000'000, 12 << 20},
        {"heads", http::kMostBodiesOnDisk + 20, 4000, 1000},
    };
    for (const Case& row : cases) {
        const auto body = std::make_shared<const std::string>(numbered(row.size));
        std::atomic<bool> stalls = true;
        WebServer server([&](const WebRequest&) {
            return WebReply{.sharedBody = body,
                            .stallAfter = stalls ? std::optional(row.part) : std::nullopt,
                            .offersRanges = true};
        });
        std::atomic<std::uintmax_t> mostBytes = 0;
        std::jthread measure([&mostBytes, folder = files::writablePath()](std::stop_token stop) {
            while (!stop.stop_requested()) {
                const std::uintmax_t bytes = partBytes(folder);
                if (bytes > mostBytes) mostBytes = bytes;
            }
        });
        int mostFiles = 0;
        const auto step = [&] {
            stepFrames();
            mostFiles = std::max(mostFiles, partsOnDisk());
        };
        std::vector<Downloaded> downloads(row.downloads);
        std::vector<http::Request> requests;
        for (std::size_t i = 0; i < row.downloads; ++i) {
            requests.push_back(downloads[i].start(server.url(format("/%zu", i))));
            while (requests.back().receivedBytes() < row.part) {
                step();
                std::this_thread::sleep_for(1ms);
            }
            requests.back().pause();
            step();
        }
        EXPECT_LE(mostBytes.load(), http::kMostBodyBytesOnDisk) << row.name;
        EXPECT_LE(mostFiles, static_cast<int>(http::kMostBodiesOnDisk)) << row.name;

        stalls = false;
        const std::size_t asked = server.requests().size();
        for (std::size_t i = 0; i < row.downloads; ++i) {
            requests[i].resume();
            while (requests[i].isPending()) step();
            ASSERT_TRUE(downloads[i].response && downloads[i].response->ok()) << row.name << " " << i;
            EXPECT_TRUE(downloads[i].body == *body) << row.name << " " << i;
        }
        EXPECT_LE(mostBytes.load(), http::kMostBodyBytesOnDisk) << row.name;
        EXPECT_LE(mostFiles, static_cast<int>(http::kMostBodiesOnDisk)) << row.name;
        ASSERT_EQ(server.requests().size(), asked + row.downloads) << row.name;
        const auto resumed =
            std::ranges::count_if(server.requests() | std::views::drop(asked), asksForTheRest);
        EXPECT_GT(resumed, 0) << row.name;
        EXPECT_LT(resumed, static_cast<std::ptrdiff_t>(row.downloads)) << row.name;
    }
}

// More downloads of the largest picture under way at once than the disk may hold, with no part set aside to
// make room: what their bodies hold stays within the most at every moment as another thread finds it, and
// each comes whole, one that had to make room for those nearer to done waiting for it or starting again.
TEST(Http, TheBodiesOfDownloadsUnderWayKeepWithinTheMostToo) {
    constexpr std::size_t kDownloads = 7;
    const auto body = std::make_shared<const std::string>(numbered(http::kMaxBodyBytes));
    ASSERT_GT(kDownloads * body->size(), http::kMostBodyBytesOnDisk);
    WebServer server([&](const WebRequest&) { return WebReply{.sharedBody = body, .offersRanges = true}; });
    std::atomic<std::uintmax_t> mostBytes = 0;
    std::jthread measure([&mostBytes, folder = files::writablePath()](std::stop_token stop) {
        while (!stop.stop_requested()) {
            const std::uintmax_t bytes = partBytes(folder);
            if (bytes > mostBytes) mostBytes = bytes;
        }
    });
    std::vector<Downloaded> downloads(kDownloads);
    for (std::size_t i = 0; i < kDownloads; ++i) downloads[i].start(server.url(format("/%zu", i)));
    finishHttpRequests();
    EXPECT_LE(mostBytes.load(), http::kMostBodyBytesOnDisk);
    for (std::size_t i = 0; i < kDownloads; ++i) {
        ASSERT_TRUE(downloads[i].response && downloads[i].response->ok()) << i;
        EXPECT_TRUE(downloads[i].body == *body) << i;
    }
}

// Real seconds from the first request that the server took to each one.
struct Arrivals {
    RealClock::time_point start = RealClock::now();
    std::vector<double> seconds;

    void note() { seconds.push_back(std::chrono::duration<double>(RealClock::now() - start).count()); }
    double gap(std::size_t request) const { return seconds.at(request) - seconds.at(request - 1); }
};

// A host that cuts every connection short, or that says it is busy: the attempts wait, about a second at
// first and longer after each that brought nothing, and as long as the host asks.
TEST(Http, ADownloadLostOnTheWayWaitsBeforeEachAttemptAsLongAsTheHostAsks) {
    constexpr double kSlack = 0.1;
    const std::string body = numbered(40'000);
    struct Case {
        const char* name;
        WebReply reply;  // three times, then the body
        std::vector<double> leastGaps;
        bool ok;
    };
    const std::string busy = "Retry-After: 2\r\n";
    const std::string busyUntil =
        "Date: Tue, 29 Dec 2026 10:00:00 GMT\r\nRetry-After: Tue, 29 Dec 2026 10:00:02 GMT\r\n";
    const Case cases[] = {
        {"cut after a part", {.body = body, .resetAfter = 100, .offersRanges = true}, {1, 1, 1}, true},
        {"cut at once", {.body = body, .resetAfter = 0, .offersRanges = true}, {1, 2}, false},
        {"busy for two seconds", {.status = 429, .headers = busy}, {2, 2}, false},
        {"busy until a date", {.status = 503, .headers = busyUntil}, {2, 2}, false},
    };
    for (const Case& row : cases) {
        Arrivals arrivals;
        WebServer server([&](const WebRequest&) {
            arrivals.note();
            return arrivals.seconds.size() <= 3 ? row.reply : WebReply{.body = body, .offersRanges = true};
        });
        Downloaded download;
        download.start(server.url("/a"), {});
        finishHttpRequests();
        ASSERT_TRUE(download.response) << row.name;
        EXPECT_EQ(download.response->ok(), row.ok) << row.name;
        ASSERT_EQ(arrivals.seconds.size(), row.leastGaps.size() + 1) << row.name;
        for (std::size_t i = 0; i < row.leastGaps.size(); ++i)
            EXPECT_GT(arrivals.gap(i + 1), row.leastGaps[i] - kSlack) << row.name << ", attempt " << i + 2;
    }
}

// An attempt brings enough only with more than the low-speed limit over its time, from the end of the one
// before, and only three in a row that bring too little end a download: a host that gives a part on every
// other attempt gives the whole body, and one that sends a hundred bytes on each connection, a second apart,
// is given up as a steady host as slow is.
TEST(Http, OnlyThreeAttemptsInARowThatBringTooLittleEndADownload) {
    const std::string body = numbered(40'000);
    const std::string small = numbered(1'000);
    struct Case {
        const char* name;
        std::function<WebReply(std::size_t request)> reply;  // by the request's number, from 1
        http::TimeLimits limits;
        const std::string& whole;
        bool ok;
        std::size_t mostRequests;
    };
    const Case cases[] = {
        {"a part on every other attempt",
         [&](std::size_t request) {
             return request % 2 == 1 ? WebReply{.body = body, .closeAfter = 10'000, .offersRanges = true}
                                     : WebReply{.status = 503};
         },
         kQuickRetries, body, true, 7},
        {"a hundred bytes on each connection",
         [&](std::size_t) { return WebReply{.body = small, .closeAfter = 100, .offersRanges = true}; },
         {},
         small,
         false,
         4},
    };
    for (const Case& row : cases) {
        WebServer server([&](const WebRequest&) { return row.reply(server.requests().size()); });
        Downloaded download;
        download.start(server.url("/a"), row.limits);
        finishHttpRequests();
        ASSERT_TRUE(download.response) << row.name;
        EXPECT_EQ(download.response->ok(), row.ok) << row.name << ": " << download.response->error;
        EXPECT_EQ(download.response->lost, !row.ok) << row.name;
        EXPECT_TRUE(!row.ok || download.body == row.whole) << row.name;
        EXPECT_LE(server.requests().size(), row.mostRequests) << row.name;
    }
}

// The picture queue pauses a download when its turn is over and resumes it when its turn comes again, at any
// moment: an attempt ended so counts as any other, and the next one waits as long, also after what a busy
// host answered just before the pause. One whose host had not begun to answer is the pause's doing: it does
// not count, and the next one waits a second.
TEST(Http, AnAttemptEndedByAPauseCountsAndTheNextWaitsAsLong) {
    constexpr double kSlack = 0.1;
    constexpr std::size_t kPauses = 3;  // at the start of each attempt; the next ones run their course
    struct Case {
        const char* name;
        std::optional<WebReply> reply;  // sent as the pause comes
        std::vector<double> leastGaps;
        bool ok;
        bool lost;
    };
    const Case cases[] = {
        {"held unanswered", std::nullopt, {1, 1, 1}, true, false},
        {"busy for two seconds",
         WebReply{.status = 503, .headers = "Retry-After: 2\r\n"},
         {2, 2},
         false,
         true},
    };
    for (const Case& row : cases) {
        bool answers = false;
        WebServer server([&](const WebRequest&) {
            if (server.requests().size() > kPauses) return std::optional(WebReply{.body = "picture"});
            return answers ? row.reply : std::nullopt;
        });
        Downloaded download;
        const http::Request request = download.start(server.url("/a"), {});
        Arrivals arrivals;
        arrivals.seconds.clear();
        for (std::size_t seen = 0; !download.response;) {
            stepFrames();
            if (server.requests().size() > seen) {
                seen = server.requests().size();
                arrivals.note();
                if (seen > kPauses) continue;
                answers = true;
                WebServer::pollAll();
                answers = false;
                request.pause();
                request.resume();
            }
            std::this_thread::sleep_for(10ms);
        }
        EXPECT_EQ(download.response->ok(), row.ok) << row.name;
        EXPECT_EQ(download.response->lost, row.lost) << row.name;
        EXPECT_EQ(arrivals.seconds.size(), row.leastGaps.size() + 1) << row.name;
        for (std::size_t i = 0; i < row.leastGaps.size() && i + 1 < arrivals.seconds.size(); ++i)
            EXPECT_GT(arrivals.gap(i + 1), row.leastGaps[i] - kSlack) << row.name << ", attempt " << i + 2;
    }
}

// The next download from a host that asked to be left alone asks nothing before that time is up.
TEST(Http, AHostThatAskedToBeLeftAloneIsAskedNothingUntilThen) {
    constexpr double kAsked = 2;
    Arrivals arrivals;
    WebServer server([&](const WebRequest&) {
        arrivals.note();
        return arrivals.seconds.size() <= 3 ? WebReply{.status = 429, .headers = "Retry-After: 2\r\n"}
                                            : WebReply{.body = "picture"};
    });
    Downloaded busy;
    busy.start(server.url("/a"));
    finishHttpRequests();
    ASSERT_TRUE(busy.response && busy.response->lost);
    Downloaded later;
    later.start(server.url("/b"));
    finishHttpRequests();
    ASSERT_TRUE(later.response && later.response->ok());
    ASSERT_EQ(arrivals.seconds.size(), 4u);
    EXPECT_GT(arrivals.gap(3), kAsked - 0.1);
}

// Turns that each start the body again, as a host without ranges makes them, bring bytes: they add up to no
// time-out. A download that stops coming is lost once something came, and refused when nothing did; an
// attempt that stopped coming counts as fruitless, also where each brings a little more.
TEST(Http, WhatComesAgainIsProgressAndATimeOutOnceSomethingCameIsALoss) {
    constexpr double kTurnSeconds = 0.5;  // of the client's clock
    http::TimeLimits limits = kQuickRetries;
    limits.lowSpeedTime = 2s;
    const std::string body(3000, 'x');
    WebServer server([&](const WebRequest& request) -> std::optional<WebReply> {
        if (request.target == "/turns") return WebReply{.body = body, .bytesPerSecond = 1000};
        if (request.target == "/stops") return WebReply{.body = body, .stallAfter = 500};
        if (request.target == "/goes-on-and-stops")
            return WebReply{.body = body, .stallAfter = 500, .offersRanges = true};
        return std::nullopt;
    });
    Downloaded turns;
    const http::Request request = turns.start(server.url("/turns"), limits);
    for (int turn = 0; turn < 8; ++turn) {
        RealTimeFrames().stepFor(kTurnSeconds);
        request.pause();
        request.resume();
    }
    finishHttpRequests();
    ASSERT_TRUE(turns.response);
    EXPECT_TRUE(turns.response->ok()) << turns.response->error;
    EXPECT_TRUE(turns.body == body);

    limits.lowSpeedTime = 1s;
    struct Case {
        const char* target;
        bool lost;
        std::size_t requests;
    };
    for (const Case row :
         {Case{"/stops", true, 3}, Case{"/goes-on-and-stops", true, 3}, Case{"/stalls", false, 1}}) {
        const std::size_t before = server.requests().size();
        Downloaded download;
        download.start(server.url(row.target), limits);
        finishHttpRequests();
        ASSERT_TRUE(download.response) << row.target;
        EXPECT_FALSE(download.response->ok()) << row.target;
        EXPECT_EQ(download.response->lost, row.lost) << row.target;
        EXPECT_EQ(server.requests().size() - before, row.requests) << row.target;
    }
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
    constexpr double kMostSeconds = 5;
    http::setTimeLimits({.connect = 500ms, .lowSpeedTime = 60s});
    const FullQueue server;
    std::optional<Timed> answer;
    timedGet(server.url(), answer);
    EXPECT_TRUE(finishWithin(kMostSeconds));
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->response.succeeded);
    EXPECT_GE(answer->seconds, 0.5);
    EXPECT_LT(answer->clientSeconds, kMostSeconds);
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

// The tests' host goes on serving while a frame waits for the background thread, as a host outside the
// process does: a request that waited for its answer is answered within that wait.
TEST(WebServer, AnswersWhileAFrameWaitsForTheBackground) {
    // Only a net against a host that never answers: the client's clock stands still in the wait, and the
    // background thread sleeps through it, so only the real clock can end it.
    constexpr auto kMostWait = 5s;
    bool isReady = false;
    std::atomic<bool> answered = false;
    WebServer server([&](const WebRequest&) -> std::optional<WebReply> {
        if (!isReady) return std::nullopt;
        answered = true;
        return WebReply{.body = "whole"};
    });
    std::vector<http::Response> answers;
    http::get(server.url("/"), [&](const http::Response& response) { answers.push_back(response); });
    while (server.requests().empty()) stepFrames();

    isReady = true;
    bool answeredInTheWait = false;
    runInBackground([&] {
        const auto start = RealClock::now();
        while (!answered && RealClock::now() - start < kMostWait) std::this_thread::sleep_for(1ms);
        answeredInTheWait = answered;
    });
    finishHttpRequests();
    EXPECT_TRUE(answeredInTheWait);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].body, "whole");
}

}  // namespace
