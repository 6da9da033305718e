#include "Platform/Net/Http.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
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

// Where a download's body goes as it comes: a new file, which is removed unless the answer is ok.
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

// One request with its answer so far.
class Transfer {
public:
    Transfer(CURLM* multi, const std::string& url, std::optional<std::string> body, Callback callback,
             std::size_t maxBodyBytes, const TimeLimits& limits, std::unique_ptr<BodyFile> bodyFile)
        : multi_(multi),
          body_(std::move(body)),
          callback_(std::move(callback)),
          maxBodyBytes_(maxBodyBytes),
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
        set(CURLOPT_LOW_SPEED_TIME, static_cast<long>(limits.lowSpeedTime.count()));
        // Refuses an answer whose told length is too long before it comes; receive() catches the others.
        set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBodyBytes_));
        set(CURLOPT_WRITEFUNCTION, &Transfer::receive);
        set(CURLOPT_WRITEDATA, this);
        set(CURLOPT_PRIVATE, this);
        if (body_) setBody();
        if (bodyFile_ && !bodyFile_->isOpen()) result_ = CURLE_WRITE_ERROR;
        if (!result_ && curl_multi_add_handle(multi_, easy_.get()) != CURLM_OK) result_ = CURLE_FAILED_INIT;
    }

    ~Transfer() { curl_multi_remove_handle(multi_, easy_.get()); }

    void finish(CURLcode result) { result_ = result; }
    bool isOver() const { return !paused_ && (result_ || SteadyClock::now() >= deadline_); }
    std::size_t receivedBytes() const { return receivedBytes_; }

    void pause(bool paused) {
        if (std::exchange(paused_, paused) != paused)
            curl_easy_pause(easy_.get(), paused ? CURLPAUSE_RECV : CURLPAUSE_CONT);
    }

    void answer() {
        CURLcode result = result_.value_or(CURLE_OPERATION_TIMEDOUT);
        long status = 0;
        curl_easy_getinfo(easy_.get(), CURLINFO_RESPONSE_CODE, &status);
        std::string file;
        if (result == CURLE_OK && bodyFile_) {
            file = bodyFile_->handOver();
            if (file.empty()) result = CURLE_WRITE_ERROR;
        }
        Response response{.succeeded = result == CURLE_OK, .status = static_cast<int>(status)};
        if (response.succeeded) response.body = std::move(received_);
        if (response.ok()) response.bodyFile = std::exchange(file, {});
        if (!file.empty()) unlink(file.c_str());  // an answer that is not ok
        if (!response.ok()) {
            response.error =
                response.succeeded ? format("HTTP status %ld", status) : curl_easy_strerror(result);
        }
        if (callback_) callback_(response);
    }

private:
    template <class Value>
    void set(CURLoption option, Value value) {
        curl_easy_setopt(easy_.get(), option, value);
    }

    void setBody() {
        // A header without a value removes the one that curl would add.
        headers_.reset(curl_slist_append(curl_slist_append(nullptr, "Content-Type:"), "Expect:"));
        set(CURLOPT_HTTPHEADER, headers_.get());
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body_->size()));
        set(CURLOPT_POSTFIELDS, body_->data());
    }

    static std::size_t receive(char* bytes, std::size_t, std::size_t count, void* transfer) {
        Transfer& self = *static_cast<Transfer*>(transfer);
        if (self.receivedBytes_ + count > self.maxBodyBytes_) return 0;
        self.receivedBytes_ += count;
        if (!self.bodyFile_) {
            self.received_.append(bytes, count);
        } else if (!self.bodyFile_->append(bytes, count)) {
            return 0;
        }
        return count;
    }

    CURLM* multi_;
    std::optional<std::string> body_;
    Callback callback_;
    std::size_t maxBodyBytes_;
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers_{nullptr, curl_slist_free_all};
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy_{curl_easy_init(), curl_easy_cleanup};
    std::unique_ptr<BodyFile> bodyFile_;
    SteadyClock::time_point deadline_;
    std::optional<CURLcode> result_;
    std::string received_;
    std::size_t receivedBytes_ = 0;
    bool paused_ = false;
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

void cancelAll() {
    Client::get().cancelAll();
}

}  // namespace platform::http
