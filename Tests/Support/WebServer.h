#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace test {

struct WebRequest {
    std::string method;
    std::string target;  // path and query
    std::string head;    // the request line and the headers
    std::string body;
};

struct WebReply {
    int status = 200;
    std::string body;
    std::string headers;             // whole lines, each ending in "\r\n"
    std::size_t bytesPerSecond = 0;  // 0 sends as fast as the client takes them
    // Nothing is sent until so long after the request came, as by a host slow to connect and answer.
    std::chrono::milliseconds answerDelay{0};
    // Sent in place of `body` without a copy, so that a large body served many times is held once.
    std::shared_ptr<const std::string> sharedBody;
    // After so many bytes of the body the connection is closed, or reset, before the rest.
    std::optional<std::size_t> closeAfter;
    std::optional<std::size_t> resetAfter;
    // After so many bytes of the body it sends nothing more, and keeps the connection open.
    std::optional<std::size_t> stallAfter;
    // Offers byte ranges and answers "Range: bytes=N-" with the part of this body from N, when the request's
    // If-Range, if any, names its version: an ETag made from the body, or else `etag` or `lastModified`, sent
    // in its place (a date that the test's Date header may make strong or leave weak).
    bool offersRanges = false;
    std::string etag;
    std::string lastModified;
    bool ignoresIfRange = false;  // answers with the part whatever the If-Range names
    // Offers byte ranges but names no version, as many hosts do, so that no part can be told to belong to
    // what came before; a host that offers no ranges sends neither.
    bool namesNoVersion = false;
};

// A small HTTP server on a free loopback port. It works at the start of every frame, and while a frame waits
// for the background thread, as a host outside the process goes on serving whatever its client does: stepping
// the stage is all that a test has to do.
class WebServer {
public:
    // Giving nothing stalls the request: the handler is asked again in every frame.
    using Handler = std::function<std::optional<WebReply>(const WebRequest&)>;

    explicit WebServer(Handler handler = [](const WebRequest&) { return WebReply{}; });

    int port() const;
    std::string url(const std::string& target = "") const;
    void setHandler(Handler handler);

    // All that have arrived in full, oldest first.
    const std::vector<WebRequest>& requests() const;

    // Those that are stalled and whose client still waits.
    int waitingCount() const;
    // The connections that are open.
    int openCount() const;

    // One rate, in bytes a second, that all its replies share, as on a slow link; 0 for none.
    void shareRate(std::size_t bytesPerSecond);
    // From now on the rates and delays of every server are of the client's clock, which the stage moves on by
    // a frame's time in each frame, in place of real time: a client that a busy machine holds back is sent
    // no more meanwhile.
    static void paceByClientClock();
    // One rate that all replies of all servers share, as on the client's one slow link; 0 for none.
    static void shareLink(std::size_t bytesPerSecond);

    // Lets every web server do its work: accept, read, answer and send what its rates allow.
    static void pollAll();

private:
    struct State;
    static std::vector<std::weak_ptr<State>>& servers();

    std::shared_ptr<State> state_;
};

// Blocks until the background thread is idle while the web servers go on working, on another thread. Their
// work is not the client's, so it takes none of the main thread's time.
void waitForBackgroundWork();

// Steps frames until no HTTP request is under way.
void finishHttpRequests();

// Of the files that the process holds open, sockets among them, those whose names hold the text.
int openFiles(const std::string& namePart = "");

// In seconds from the start, when each reply of these sizes would be done if they were fetched in the order
// of asking, five at a time, sharing a link of that rate evenly.
std::vector<double> firstComeSecondsOnALink(const std::vector<std::size_t>& sizes, double bytesPerSecond);

}  // namespace test
