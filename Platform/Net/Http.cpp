#include "Platform/Net/Http.h"

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <ranges>
#include <utility>
#include <vector>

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
                  std::size_t maxBodyBytes, const TimeLimits& limits, PartialBody download = {},
                  std::string bodyKey = {}) {
        Entry& entry = transfers_[++lastId_];
        entry.bodyKey = std::move(bodyKey);
        entry.transfer = std::make_unique<Transfer>(multi_, url, std::move(body), std::move(callback),
                                                    maxBodyBytes, limits, std::move(download));
        moveBytes();
        return Request(lastId_);
    }

    // Goes on with what a download of the same address into the same place left, if its file is still there.
    Request download(const std::string& url, const std::string& filePrefix, Callback callback,
                     const TimeLimits& limits, std::size_t maxBodyBytes) {
        std::string key = url + '\n' + filePrefix;
        PartialBody body = takeBody(key);
        if (!body.file || body.file->bytes() == 0 || !body.file->reopenToAppend())
            body = {.file = std::make_unique<BodyFile>(filePrefix, url)};
        return start(url, std::nullopt, std::move(callback), maxBodyBytes, limits, std::move(body),
                     std::move(key));
    }

    // Out of the map first: what the callback captured may cancel other requests as it is destroyed. What a
    // download brought is kept as that of one that was lost.
    void cancel(std::uint64_t id) {
        auto removed = transfers_.extract(id);
        if (removed.empty()) return;
        if (auto body = removed.mapped().transfer->leaveBody())
            keepBody(std::move(removed.mapped().bodyKey), std::move(*body));
    }
    void cancelAll() {
        const auto removed = std::exchange(transfers_, {});
        leftBodies_.clear();
    }
    bool isPending(std::uint64_t id) const { return transfers_.contains(id); }
    // Takes in what has come first, so that an answer that is there, such as a busy host's, is not lost.
    void pause(std::uint64_t id) {
        moveBytes();
        if (Transfer* transfer = find(id)) transfer->pause(true);
    }
    // Null for an empty request, and for one that has ended.
    Transfer* find(std::uint64_t id) {
        const auto found = transfers_.find(id);
        return found == transfers_.end() ? nullptr : found->second.transfer.get();
    }
    std::size_t count() const { return transfers_.size(); }

private:
    Client() {
        curl().globalInit(CURL_GLOBAL_DEFAULT);
        multi_ = curl().multiInit();
        addPoller([this] { poll(); });
    }

    void moveBytes() {
        int count = 0;
        curl().multiPerform(multi_, &count);
        while (const CURLMsg* message = curl().multiInfoRead(multi_, &count)) {
            Transfer* transfer = nullptr;
            curl().easyGetinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            if (message->msg == CURLMSG_DONE) transfer->finish(message->data.result);
        }
    }

    void poll() {
        if (transfers_.empty()) return;
        for (const Entry& entry : transfers_ | std::views::values) entry.transfer->startIfDue();
        moveBytes();
        BodyFiles::get().listNowAndThen();
        growWhereThereIsRoom();
        // A callback may start and cancel requests; those that it starts wait for the next frame.
        const auto isDue = [newest = lastId_](const auto& entry) {
            return entry.first <= newest && entry.second.transfer->isOver();
        };
        for (;;) {
            const auto due = std::ranges::find_if(transfers_, isDue);
            if (due == transfers_.end()) return;
            Entry answered = std::move(transfers_.extract(due).mapped());
            if (auto body = answered.transfer->leaveBody())
                keepBody(std::move(answered.bodyKey), std::move(*body));
            answered.transfer->answer();
        }
    }

    // A body that waits for room grows once there is room, made by a body under way that is farther from
    // done, which starts again, when no other can make it.
    void growWhereThereIsRoom() {
        for (const Entry& entry : transfers_ | std::views::values) {
            Transfer& waiting = *entry.transfer;
            if (waiting.bytesWaitingForRoom() == 0) continue;
            const BodyFile* toGo =
                BodyFiles::get().underWayToGo(*waiting.bodyFile(), waiting.bytesWaitingForRoom());
            for (const Entry& other : transfers_ | std::views::values) {
                if (toGo && other.transfer->bodyFile() == toGo) other.transfer->dropBody();
            }
            waiting.tryToGrow();
        }
    }

    // The newest last; one of the same key goes, and of more than the most, the one farthest from done, of
    // those as far the oldest. What no screen asks for goes before anything that one asks for as the bodies
    // on disk make room.
    void keepBody(std::string key, PartialBody body) {
        takeBody(key);
        leftBodies_.emplace_back(std::move(key), std::move(body));
        std::erase_if(leftBodies_, [](const auto& left) { return !left.second.file->exists(); });
        while (leftBodies_.size() > kMostLeftBodies) {
            const auto farthest =
                std::ranges::max_element(leftBodies_, [](const auto& one, const auto& other) {
                    return one.second.file->remaining() < other.second.file->remaining();
                });
            leftBodies_.erase(farthest);
        }
    }

    PartialBody takeBody(const std::string& key) {
        const auto found = std::ranges::find(leftBodies_, key, &std::pair<std::string, PartialBody>::first);
        if (found == leftBodies_.end()) return {};
        PartialBody body = std::move(found->second);
        leftBodies_.erase(found);
        return body;
    }

    struct Entry {
        std::unique_ptr<Transfer> transfer;
        std::string bodyKey;  // of a download: its address and its file's prefix
    };

    // What downloads lost on the way or cancelled left of their bodies, each for the next download of the
    // same address into the same place to go on with, the newest last: as many as the picture queue runs at
    // once.
    static constexpr std::size_t kMostLeftBodies = 5;

    CURLM* multi_ = nullptr;
    std::map<std::uint64_t, Entry> transfers_;
    std::deque<std::pair<std::string, PartialBody>> leftBodies_;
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

std::size_t Request::arrivedBytes() const {
    const Transfer* transfer = Client::get().find(id_);
    return transfer ? transfer->arrivedBytes() : 0;
}

std::optional<std::size_t> Request::announcedBytes() const {
    const Transfer* transfer = Client::get().find(id_);
    return transfer ? transfer->announcedBytes() : std::nullopt;
}

bool Request::isResumable() const {
    const Transfer* transfer = Client::get().find(id_);
    return !transfer || transfer->isResumable();
}

bool Request::isAnswered() const {
    const Transfer* transfer = Client::get().find(id_);
    return transfer && transfer->isAnswered();
}

void Request::pause() const {
    if (id_ != 0) Client::get().pause(id_);
}

void Request::resume() const {
    if (Transfer* transfer = Client::get().find(id_)) transfer->pause(false);
}

Request get(const std::string& url, Callback callback, std::size_t maxBodyBytes) {
    return Client::get().start(url, std::nullopt, std::move(callback), maxBodyBytes, limits());
}

Request download(const std::string& url, const std::string& filePrefix, Callback callback,
                 const TimeLimits& limits, std::size_t maxBodyBytes) {
    return Client::get().download(url, filePrefix, std::move(callback), limits, maxBodyBytes);
}

Request post(const std::string& url, std::string body, Callback callback, std::size_t maxBodyBytes) {
    return Client::get().start(url, std::move(body), std::move(callback), maxBodyBytes, limits());
}

Asking::Asking(std::string address) : address_(std::move(address)) {
    BodyFiles::get().ask(*address_);
}

Asking::~Asking() {
    if (address_) BodyFiles::get().stopAsking(*address_);
}

std::size_t bodyBytesOnDisk() {
    return BodyFiles::get().bytesOnDisk();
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
