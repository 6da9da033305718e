#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Net/BodyFiles.h"
#include "Platform/Net/Curl.h"
#include "Platform/Net/Http.h"

// One HTTP request and the file that its body goes to, as the connections' driver in Http.cpp runs them.
namespace platform::http {

// A download's body so far, and what tells whether the rest that a host sends belongs to it.
struct PartialBody {
    std::unique_ptr<BodyFile> file;     // none for a request whose body stays in memory
    std::string version;                // the strong validator of the answer that the body began with
    std::optional<std::size_t> length;  // of the whole body, as that answer told it
};

// One request with its answer so far, over one or more connections, each of which is an attempt.
class Transfer {
public:
    Transfer(CURLM* multi, const std::string& url, std::optional<std::string> body, Callback callback,
             std::size_t maxBodyBytes, const TimeLimits& limits, PartialBody download);
    ~Transfer() { leaveMulti(); }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    // Its attempt has ended so. A download that was lost on the way is taken up again later, until three of
    // its attempts in a row have brought too little or timed out.
    void finish(CURLcode result);
    // Makes the attempt that is due, in every frame.
    void startIfDue();
    bool isOver() const;
    std::size_t receivedBytes() const { return kept(); }
    // Of the body, in all its attempts, also what came again of a body that started over.
    std::size_t arrivedBytes() const { return arrived_; }
    // Of the whole body, as the answer that it began with announced it.
    std::optional<std::size_t> announcedBytes() const { return length_; }
    // A pause would lose nothing of what came: nothing came, or the rest can be asked for.
    bool isResumable() const { return kept() == 0 || mayAskForTheRest(); }
    // The host has begun to answer the attempt under way.
    bool isAnswered() const { return inMulti_ && answered_; }
    // A download's pause ends its attempt as any other end does: the attempt counts, and the next one waits
    // as it would after a loss, but for one that brought enough, which the pause and not the host ended. An
    // attempt whose host had not answered yet does not count: the pause, not the host, ended it.
    void pause(bool paused);
    // Of a download that is over and lost, or that is cancelled before it is over: the body so far, for the
    // next download of its address to go on with, when the host allows that.
    std::optional<PartialBody> leaveBody();
    // Removes the body that came of a download that is not over, which starts again from the start.
    void dropBody();
    // Of a download whose body found no room to grow by what came, which waits meanwhile: that file and
    // what came. The next tryToGrow() writes it if there is room by then.
    const BodyFile* bodyFile() const { return bodyFile_.get(); }
    std::size_t bytesWaitingForRoom() const { return waitingForRoom_; }
    void tryToGrow();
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
        Mismatch,   // a part that does not belong to what came: the attempt is given up
    };

    // What one answer's headers tell of its body; a redirect's answer comes before the last one.
    struct Heard {
        std::optional<std::size_t> length;      // "Content-Length"
        std::optional<std::size_t> rangeStart;  // of a part: "Content-Range: bytes START-END/TOTAL"
        std::optional<std::size_t> rangeTotal;
        bool offersRanges = false;  // "Accept-Ranges: bytes"
        std::string strongTag;      // an ETag that is not weak
        std::string lastModified;
        std::string date;
        std::string retryAfter;

        void hear(std::string_view line);
        // A strong ETag, or else a Last-Modified date that is strong: one that the answer's Date is at least
        // a second later than, so that the body cannot have changed again within that second.
        std::string validator() const;
        // How long the host asks to be left alone, at most kMostRetryAfter.
        std::chrono::seconds retryAfterSeconds() const;
    };

    // What comes after an attempt that did not bring the whole answer.
    enum class Next {
        Answer,     // the transfer is over
        StartOver,  // the part asked for does not fit what came: at once, all of the body
        Retake,     // lost on the way: after a wait, the rest where the host allows it
    };

    template <class Value>
    void set(CURLoption option, Value value) {
        curl().easySetopt(easy_.get(), option, value);
    }

    long status() const;
    // Of the body: in the file of a download, else in memory.
    std::size_t kept() const { return bodyFile_ ? bodyFile_->bytes() : kept_; }
    bool mayAskForTheRest() const;
    void attempt(std::chrono::seconds lowSpeedTime);
    void leaveMulti();
    void noteSpeed();
    std::chrono::seconds remainingLowSpeedTime() const;
    Next nextAfter(CURLcode result) const;
    void endPausedAttempt();
    bool broughtEnough(std::size_t bytes) const;
    void countAttempt(bool brought);
    std::chrono::milliseconds waitBeforeRetake(bool brought) const;
    void noteRetryAfter();
    void placeBody();
    bool partFollows() const;
    static std::size_t hear(char* bytes, std::size_t, std::size_t count, void* transfer);
    static std::size_t receive(char* bytes, std::size_t, std::size_t count, void* transfer);

    using SteadyClock = std::chrono::steady_clock;

    CURLM* multi_;
    std::string origin_;  // of a download
    std::optional<std::string> body_;
    Callback callback_;
    std::size_t maxBodyBytes_;
    TimeLimits limits_;
    std::unique_ptr<curl_slist, CurlSlistFree> headers_;
    std::unique_ptr<CURL, CurlEasyCleanup> easy_{curl().easyInit()};
    std::unique_ptr<BodyFile> bodyFile_;
    SteadyClock::time_point deadline_;
    std::optional<CURLcode> result_;
    std::string received_;
    std::string errorBody_;
    std::size_t kept_ = 0;  // of a body in `received_`
    std::size_t waitingForRoom_ = 0;
    bool dropsWhatWaits_ = false;
    std::size_t arrived_ = 0;
    bool somethingCame_ = false;  // of the body, in any attempt
    bool paused_ = false;
    bool inMulti_ = false;
    bool lost_ = false;
    // What the rest of the body must match to be joined to what came.
    bool offersRanges_ = false;
    std::string version_;
    std::optional<std::size_t> length_;
    // Of the attempts.
    std::optional<SteadyClock::time_point> nextAttempt_;
    Heard heard_;
    Place place_ = Place::Undecided;
    bool askedForTheRest_ = false;
    bool answered_ = false;
    // Of the answer's head or its body, in the attempt under way: when the last bytes came.
    SteadyClock::time_point lastArrival_;
    int fruitless_ = 0;
    std::chrono::seconds retryAfter_{0};  // that the last attempt's host asked for
    std::size_t keptAtAttempt_ = 0;
    std::size_t receivedInAttempt_ = 0;  // also what came again of a body that started over
    SteadyClock::time_point attemptStart_;
    // An attempt's time, which its bytes are weighed against, runs from the end of the one before it, or from
    // the start, leaving out the time paused.
    SteadyClock::time_point attemptTimeFrom_ = SteadyClock::now();
    SteadyClock::time_point pausedAt_;
    std::chrono::duration<double> slowFor_{0};
};

}  // namespace platform::http
