#include <gmock/gmock.h>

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

http::Response fetch(const std::string& url) {
    std::vector<http::Response> answers;
    http::get(url, [&](const http::Response& response) { answers.push_back(response); });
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
        return WebReply{302, "", "Location: " + (request.target == "/file" ? file : "/loop") + "\r\n"};
    });
    for (const std::string& url : {file, server.url("/file"), server.url("/loop"), server.url("/huge"), {}}) {
        const auto response = fetch(url);
        EXPECT_FALSE(response.succeeded) << url;
        EXPECT_TRUE(response.body.empty()) << url;
    }
}

TEST(Http, AStalledRequestTimesOutByTheGamesClock) {
    WebServer server(stall);
    std::optional<http::Response> answer;
    http::get(server.url("/"), [&](const http::Response& response) { answer = response; });
    clock::advance(http::kTimeOutMs / 1000 - 1);
    stepFrames(10);
    EXPECT_FALSE(answer);
    stepSeconds(1);
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->succeeded);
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
