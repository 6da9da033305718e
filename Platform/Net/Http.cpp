#include "Platform/Net/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "Platform/Base/MainThread.h"
#include "Platform/Net/Transfer.h"

namespace platform::http {
namespace {

TimeLimits& limits() {
    static TimeLimits current;
    return current;
}

// All requests under way: the driver of their connections, in every frame.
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
    return Transfer::downloadedBytes();
}

void cancelAll() {
    Client::get().cancelAll();
}

}  // namespace platform::http
