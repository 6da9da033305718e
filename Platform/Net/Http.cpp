#include "Platform/Net/Http.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "Platform/Base/Log.h"
#include "Platform/Base/MainThread.h"

namespace platform::http {
namespace {

constexpr char kProtocols[] = "http,https";
constexpr long kMaxRedirects = 5;

using SteadyClock = std::chrono::steady_clock;

TimeLimits& limits() {
    static TimeLimits current;
    return current;
}

std::string hostsWithoutProxy() {
    std::string hosts = "localhost,127.0.0.0/8,::1";
    for (const char* variable : {"no_proxy", "NO_PROXY"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return value == std::string("*") ? value : hosts + "," + value;
    }
    return hosts;
}

// Where a download's body goes as it comes: a new file, which is removed unless the answer is ok. While its
// request is paused the file stays, closed.
class BodyFile {
public:
    explicit BodyFile(const std::string& prefix) : path_(prefix + "XXXXXX") {
        descriptor_ = mkostemp(path_.data(), O_CLOEXEC);
        if (descriptor_ < 0) path_.clear();
    }
    ~BodyFile() {
        close();
        if (!path_.empty()) unlink(path_.c_str());
    }
    BodyFile(const BodyFile&) = delete;
    BodyFile& operator=(const BodyFile&) = delete;

    bool isOpen() const { return descriptor_ >= 0; }

    bool append(const char* bytes, std::size_t count) {
        while (count > 0) {
            const ssize_t written = ::write(descriptor_, bytes, count);
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) return false;
            bytes += written;
            count -= written;
        }
        return true;
    }

    bool empty() { return ::ftruncate(descriptor_, 0) == 0 && ::lseek(descriptor_, 0, SEEK_SET) == 0; }
    bool rest() { return close(); }
    bool wake() {
        if (!isOpen() && !path_.empty()) descriptor_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
        return isOpen();
    }

    // The file's name, which is the caller's from now on; empty when it could not be finished.
    std::string handOver() {
        if (!close()) return {};
        return std::exchange(path_, {});
    }

private:
    bool close() { return descriptor_ < 0 || ::close(std::exchange(descriptor_, -1)) == 0; }

    std::string path_;
    int descriptor_ = -1;
};

bool startsWithNoCase(std::string_view text, std::string_view start) {
    return text.size() >= start.size() &&
           std::equal(start.begin(), start.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

// What one answer's headers tell of its body; a redirect's answer comes before the last one.
struct Heard {
    std::optional<std::size_t> rangeStart;  // of a part: "Content-Range: bytes START-END/TOTAL"
    std::optional<std::size_t> rangeTotal;
    bool offersRanges = false;  // "Accept-Ranges: bytes"
    std::string version;        // a strong ETag, or else the Last-Modified date

    void hear(std::string_view line) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
        const auto valueOf = [&](std::string_view name) -> std::optional<std::string_view> {
            if (!startsWithNoCase(line, name)) return std::nullopt;
            std::string_view value = line.substr(name.size());
            while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
            return value;
        };
        if (const auto ranges = valueOf("accept-ranges:")) {
            offersRanges = ranges->find("bytes") != ranges->npos;
        } else if (const auto tag = valueOf("etag:")) {
            if (!tag->starts_with("W/")) version = *tag;
        } else if (const auto date = valueOf("last-modified:")) {
            if (version.empty()) version = *date;
        } else if (const auto range = valueOf("content-range:")) {
            std::size_t first = 0, last = 0, total = 0;
            if (std::sscanf(std::string(*range).c_str(), "bytes %zu-%zu/%zu", &first, &last, &total) == 3) {
                rangeStart = first;
                rangeTotal = total;
            }
        }
    }
};

// Statuses that tell of the host's state, not of what was asked.
bool isPassingTrouble(long status) {
    return status == 408 || status == 429 || status >= 500;
}

bool isCutOff(CURLcode result) {
    return result == CURLE_PARTIAL_FILE || result == CURLE_RECV_ERROR || result == CURLE_SEND_ERROR ||
           result == CURLE_GOT_NOTHING;
}

constexpr int kMostAttempts = 16;

std::size_t& downloaded() {
    static std::size_t bytes = 0;
    return bytes;
}

// One request with its answer so far, over one or more connections.
class Transfer {
public:
    Transfer(CURLM* multi, const std::string& url, std::optional<std::string> body, Callback callback,
             std::size_t maxBodyBytes, const TimeLimits& limits, std::unique_ptr<BodyFile> bodyFile)
        : multi_(multi),
          body_(std::move(body)),
          callback_(std::move(callback)),
          maxBodyBytes_(maxBodyBytes),
          limits_(limits),
          bodyFile_(std::move(bodyFile)),
          deadline_(limits.whole > std::chrono::milliseconds::zero() ? SteadyClock::now() + limits.whole
                                                                     : SteadyClock::time_point::max()) {
        set(CURLOPT_URL, url.c_str());
        set(CURLOPT_PROTOCOLS_STR, kProtocols);
        set(CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
        set(CURLOPT_FOLLOWLOCATION, 1L);
        set(CURLOPT_MAXREDIRS, kMaxRedirects);
        set(CURLOPT_NOPROXY, hostsWithoutProxy().c_str());
        set(CURLOPT_NOSIGNAL, 1L);
        set(CURLOPT_QUICK_EXIT, 1L);  // or cancelling would wait for a name look-up
        set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.connect.count()));
        set(CURLOPT_LOW_SPEED_LIMIT, limits.lowSpeedBytesPerSecond);
        // Refuses an answer whose told length is too long before it comes; receive() catches the others.
        set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBodyBytes_));
        set(CURLOPT_WRITEFUNCTION, &Transfer::receive);
        set(CURLOPT_WRITEDATA, this);
        set(CURLOPT_HEADERFUNCTION, &Transfer::hear);
        set(CURLOPT_HEADERDATA, this);
        set(CURLOPT_PRIVATE, this);
        if (bodyFile_ && !bodyFile_->isOpen()) result_ = CURLE_WRITE_ERROR;
        attempt(limits.lowSpeedTime);
    }

    ~Transfer() { leaveMulti(); }

    // A transfer that was cut off, or that found its host in passing trouble, is taken up again while its
    // attempts bring something.
    void finish(CURLcode result) {
        if (result == CURLE_OK) placeBody();
        if (result == CURLE_OK && place_ != Place::Error && heard_.rangeTotal && kept_ != *heard_.rangeTotal)
            result = CURLE_PARTIAL_FILE;
        lost_ = place_ == Place::Mismatch || isCutOff(result) ||
                (result == CURLE_OK && place_ == Place::Error && isPassingTrouble(status()));
        const bool brought = kept_ > keptAtAttempt_;
        fruitless_ = brought ? 0 : fruitless_ + 1;
        if (bodyFile_ && lost_ && fruitless_ < 2 && attempts_ < kMostAttempts) {
            leaveMulti();
            return attempt(remainingLowSpeedTime());
        }
        result_ = result;
    }

    bool isOver() const { return !paused_ && (result_ || SteadyClock::now() >= deadline_); }
    std::size_t receivedBytes() const { return kept_; }

    void pause(bool paused) {
        if (std::exchange(paused_, paused) == paused || result_) return;
        if (paused) {
            noteSpeed();
            leaveMulti();
            if (bodyFile_) bodyFile_->rest();
        } else {
            attempt(remainingLowSpeedTime());
        }
    }

    void answer() {
        CURLcode result = result_.value_or(CURLE_OPERATION_TIMEDOUT);
        const long status = this->status();
        std::string file;
        if (result == CURLE_OK && bodyFile_) {
            file = bodyFile_->handOver();
            if (file.empty()) result = CURLE_WRITE_ERROR;
        }
        Response response{.succeeded = result == CURLE_OK, .status = static_cast<int>(status), .lost = lost_};
        if (response.succeeded) response.body = std::move(place_ == Place::Error ? errorBody_ : received_);
        if (response.ok()) response.bodyFile = std::exchange(file, {});
        if (!file.empty()) unlink(file.c_str());  // an answer that is not ok
        if (!response.ok()) {
            response.error =
                response.succeeded ? format("HTTP status %ld", status) : curl_easy_strerror(result);
        }
        if (callback_) callback_(response);
    }

private:
    // How the body of the answer under way goes with what came before.
    enum class Place {
        Undecided,
        Fresh,      // it starts the body
        Continues,  // it is the part that follows what came
        Error,      // of an error status: kept aside, what came stays
        Mismatch,   // a part that does not follow: the attempt is given up, and the next asks for all
    };

    template <class Value>
    void set(CURLoption option, Value value) {
        curl_easy_setopt(easy_.get(), option, value);
    }

    long status() const {
        long status = 0;
        curl_easy_getinfo(easy_.get(), CURLINFO_RESPONSE_CODE, &status);
        return status;
    }

    // A new connection, asking for the rest where the host allows it.
    void attempt(std::chrono::seconds lowSpeedTime) {
        if (result_) return;
        if (lowSpeedTime <= std::chrono::seconds::zero()) return finish(CURLE_OPERATION_TIMEDOUT);
        if (bodyFile_ && !bodyFile_->wake()) return finish(CURLE_WRITE_ERROR);
        ++attempts_;
        headers_.reset();
        if (body_) {
            // A header without a value removes the one that curl would add.
            headers_.reset(curl_slist_append(curl_slist_append(nullptr, "Content-Type:"), "Expect:"));
            set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body_->size()));
            set(CURLOPT_POSTFIELDS, body_->data());
        } else if (kept_ > 0 && offersRanges_ && !version_.empty()) {
            const std::string range = format("Range: bytes=%zu-", kept_);
            const std::string ifRange = "If-Range: " + version_;
            headers_.reset(curl_slist_append(curl_slist_append(nullptr, range.c_str()), ifRange.c_str()));
        }
        set(CURLOPT_HTTPHEADER, headers_.get());
        set(CURLOPT_LOW_SPEED_TIME, static_cast<long>(lowSpeedTime.count()));
        heard_ = {};
        place_ = Place::Undecided;
        keptAtAttempt_ = kept_;
        attemptStart_ = SteadyClock::now();
        if (curl_multi_add_handle(multi_, easy_.get()) != CURLM_OK) return finish(CURLE_FAILED_INIT);
        inMulti_ = true;
    }

    void leaveMulti() {
        if (std::exchange(inMulti_, false)) curl_multi_remove_handle(multi_, easy_.get());
    }

    // The time that an attempt spent below the low-speed limit counts towards the next one's.
    void noteSpeed() {
        const std::chrono::duration<double> spent = SteadyClock::now() - attemptStart_;
        const double brought = static_cast<double>(kept_ - std::min(kept_, keptAtAttempt_));
        const bool isSlow = brought < static_cast<double>(limits_.lowSpeedBytesPerSecond) * spent.count();
        slowFor_ = isSlow ? slowFor_ + spent : std::chrono::duration<double>::zero();
    }

    std::chrono::seconds remainingLowSpeedTime() const {
        return std::chrono::ceil<std::chrono::seconds>(limits_.lowSpeedTime - slowFor_);
    }

    void placeBody() {
        if (place_ != Place::Undecided) return;
        const long status = this->status();
        if (status < 200 || status > 299) {
            place_ = Place::Error;
        } else if (status == 206 && kept_ > 0) {
            place_ = heard_.rangeStart == kept_ ? Place::Continues : Place::Mismatch;
        } else {
            place_ = Place::Fresh;
            kept_ = 0;
            received_.clear();
            if (bodyFile_ && !bodyFile_->empty()) place_ = Place::Mismatch;
            offersRanges_ = heard_.offersRanges;
            version_ = heard_.version;
        }
        if (place_ == Place::Mismatch) offersRanges_ = false;
    }

    static std::size_t hear(char* bytes, std::size_t, std::size_t count, void* transfer) {
        Transfer& self = *static_cast<Transfer*>(transfer);
        const std::string_view line(bytes, count);
        if (line.starts_with("HTTP/")) {
            self.heard_ = {};
        } else {
            self.heard_.hear(line);
        }
        return count;
    }

    static std::size_t receive(char* bytes, std::size_t, std::size_t count, void* transfer) {
        Transfer& self = *static_cast<Transfer*>(transfer);
        self.placeBody();
        if (self.place_ == Place::Mismatch) return 0;
        std::string& kept = self.place_ == Place::Error ? self.errorBody_ : self.received_;
        const std::size_t before = self.place_ == Place::Error ? kept.size() : self.kept_;
        if (before + count > self.maxBodyBytes_) return 0;
        if (self.place_ == Place::Error) {
            if (!self.bodyFile_) kept.append(bytes, count);  // a download's is of no use
            return count;
        }
        if (self.bodyFile_) {
            if (!self.bodyFile_->append(bytes, count)) return 0;
            downloaded() += count;
        } else {
            kept.append(bytes, count);
        }
        self.kept_ += count;
        return count;
    }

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

// All requests under way.
class Client {
public:
    static Client& get() {
        static auto& client = *new Client;
        return client;
    }

    Request start(const std::string& url, std::optional<std::string> body, Callback callback,
                  std::size_t maxBodyBytes, const TimeLimits& limits,
                  std::unique_ptr<BodyFile> bodyFile = {}) {
        transfers_[++lastId_] = std::make_unique<Transfer>(multi_, url, std::move(body), std::move(callback),
                                                           maxBodyBytes, limits, std::move(bodyFile));
        moveBytes();
        return Request(lastId_);
    }

    // Out of the map first: what the callback captured may cancel other requests as it is destroyed.
    void cancel(std::uint64_t id) { const auto removed = transfers_.extract(id); }
    void cancelAll() { const auto removed = std::exchange(transfers_, {}); }
    bool isPending(std::uint64_t id) const { return transfers_.contains(id); }
    // Null for an empty request, and for one that has ended.
    Transfer* find(std::uint64_t id) {
        const auto found = transfers_.find(id);
        return found == transfers_.end() ? nullptr : found->second.get();
    }
    std::size_t count() const { return transfers_.size(); }

private:
    Client() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl_multi_init();
        addPoller([this] { poll(); });
    }

    void moveBytes() {
        int count = 0;
        curl_multi_perform(multi_, &count);
        while (const CURLMsg* message = curl_multi_info_read(multi_, &count)) {
            Transfer* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            if (message->msg == CURLMSG_DONE) transfer->finish(message->data.result);
        }
    }

    void poll() {
        if (transfers_.empty()) return;
        moveBytes();
        // A callback may start and cancel requests; those that it starts wait for the next frame.
        const auto isDue = [newest = lastId_](const auto& entry) {
            return entry.first <= newest && entry.second->isOver();
        };
        for (;;) {
            const auto due = std::ranges::find_if(transfers_, isDue);
            if (due == transfers_.end()) return;
            transfers_.extract(due).mapped()->answer();
        }
    }

    CURLM* multi_ = nullptr;
    std::map<std::uint64_t, std::unique_ptr<Transfer>> transfers_;
    std::uint64_t lastId_ = 0;
};

}  // namespace

void setTimeLimits(const TimeLimits& changed) {
    limits() = changed;
}

void Request::cancel() const {
    if (id_ != 0) Client::get().cancel(id_);
}

bool Request::isPending() const {
    return id_ != 0 && Client::get().isPending(id_);
}

std::size_t Request::receivedBytes() const {
    const Transfer* transfer = Client::get().find(id_);
    return transfer ? transfer->receivedBytes() : 0;
}

void Request::pause() const {
    if (Transfer* transfer = Client::get().find(id_)) transfer->pause(true);
}

void Request::resume() const {
    if (Transfer* transfer = Client::get().find(id_)) transfer->pause(false);
}

Request get(const std::string& url, Callback callback, std::size_t maxBodyBytes) {
    return Client::get().start(url, std::nullopt, std::move(callback), maxBodyBytes, limits());
}

Request download(const std::string& url, const std::string& filePrefix, Callback callback,
                 const TimeLimits& limits, std::size_t maxBodyBytes) {
    return Client::get().start(url, std::nullopt, std::move(callback), maxBodyBytes, limits,
                               std::make_unique<BodyFile>(filePrefix));
}

Request post(const std::string& url, std::string body, Callback callback, std::size_t maxBodyBytes) {
    return Client::get().start(url, std::move(body), std::move(callback), maxBodyBytes, limits());
}

std::size_t pendingCount() {
    return Client::get().count();
}

std::size_t downloadedBytes() {
    return downloaded();
}

void cancelAll() {
    Client::get().cancelAll();
}

}  // namespace platform::http
