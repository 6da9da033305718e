#pragma once

#include <curl/curl.h>

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Net/Http.h"

// One HTTP request and the file that its body goes to, as the connections' driver in Http.cpp runs them.
namespace platform::http {

// Where a download's body goes as it comes: a new file, which is removed unless the answer is ok. While its
// request is paused the file stays, closed.
class BodyFile {
public:
    explicit BodyFile(const std::string& prefix);
    ~BodyFile();
    BodyFile(const BodyFile&) = delete;
    BodyFile& operator=(const BodyFile&) = delete;

    bool isOpen() const { return descriptor_ >= 0; }
    bool append(const char* bytes, std::size_t count);
    // Removes what the file holds, for a body that starts again.
    bool truncate();
    // The file stays with what it holds, and holds no descriptor until it is reopened to go on.
    bool closeKeepingContents() { return close(); }
    bool reopenToAppend();
    // The file's name, which is the caller's from now on; empty when it could not be finished.
    std::string handOver();

private:
    bool close();

    std::string path_;
    int descriptor_ = -1;
};

// One request with its answer so far, over one or more connections, each of which is an attempt.
class Transfer {
public:
    Transfer(CURLM* multi, const std::string& url, std::optional<std::string> body, Callback callback,
             std::size_t maxBodyBytes, const TimeLimits& limits, std::unique_ptr<BodyFile> bodyFile);
    ~Transfer() { leaveMulti(); }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    // Its attempt has ended so. A transfer that was cut off, or that found its host in passing trouble, is
    // taken up again while its attempts bring something.
    void finish(CURLcode result);
    bool isOver() const;
    std::size_t receivedBytes() const { return kept_; }
    void pause(bool paused);
    // Calls the callback, once the transfer is over.
    void answer();

    // Of every download's body, since the start.
    static std::size_t downloadedBytes();

private:
    // How the body of the answer under way goes with what came before.
    enum class Place {
        Undecided,
        Fresh,      // it starts the body
        Continues,  // it is the part that follows what came
        Error,      // of an error status: kept aside, what came stays
        Mismatch,   // a part that does not follow: the attempt is given up, and the next asks for all
    };

    // What one answer's headers tell of its body; a redirect's answer comes before the last one.
    struct Heard {
        std::optional<std::size_t> rangeStart;  // of a part: "Content-Range: bytes START-END/TOTAL"
        std::optional<std::size_t> rangeTotal;
        bool offersRanges = false;  // "Accept-Ranges: bytes"
        std::string version;        // a strong ETag, or else the Last-Modified date

        void hear(std::string_view line);
    };

    template <class Value>
    void set(CURLoption option, Value value) {
        curl_easy_setopt(easy_.get(), option, value);
    }

    long status() const;
    void attempt(std::chrono::seconds lowSpeedTime);
    void leaveMulti();
    void noteSpeed();
    std::chrono::seconds remainingLowSpeedTime() const;
    void placeBody();
    static std::size_t hear(char* bytes, std::size_t, std::size_t count, void* transfer);
    static std::size_t receive(char* bytes, std::size_t, std::size_t count, void* transfer);

    using SteadyClock = std::chrono::steady_clock;

    CURLM* multi_;
    std::optional<std::string> body_;
    Callback callback_;
    std::size_t maxBodyBytes_;
    TimeLimits limits_;
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers_{nullptr, curl_slist_free_all};
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy_{curl_easy_init(), curl_easy_cleanup};
    std::unique_ptr<BodyFile> bodyFile_;
    SteadyClock::time_point deadline_;
    std::optional<CURLcode> result_;
    std::string received_;
    std::string errorBody_;
    std::size_t kept_ = 0;  // of the body, in `received_` or the file
    bool paused_ = false;
    bool inMulti_ = false;
    bool lost_ = false;
    // Of the attempts.
    Heard heard_;
    Place place_ = Place::Undecided;
    bool offersRanges_ = false;
    std::string version_;
    int attempts_ = 0;
    int fruitless_ = 0;  // in a row
    std::size_t keptAtAttempt_ = 0;
    SteadyClock::time_point attemptStart_;
    std::chrono::duration<double> slowFor_{0};
};

}  // namespace platform::http
