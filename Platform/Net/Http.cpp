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

// What the bodies of the downloads on disk are to leave room for.
struct Room {
    std::size_t files = 0;
    std::size_t bytes = 0;
    bool mayStopUnderWay = true;  // not while curl calls back
};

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
        if (!body.file || !body.file->reopenToAppend()) {
            keepBodiesWithinBounds({.files = 1});
            body = {.file = std::make_unique<BodyFile>(filePrefix)};
        }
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
        Transfer::setMakeRoom([](std::size_t bytes) { get().makeRoomFor(bytes); });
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
        keepBodiesWithinBounds();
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

    // The newest last; one of the same key goes.
    void keepBody(std::string key, PartialBody body) {
        takeBody(key);
        leftBodies_.emplace_back(std::move(key), std::move(body));
        const auto bytes = [this] {
            std::size_t sum = 0;
            for (const auto& [key, body] : leftBodies_) sum += body.bytes;
            return sum;
        };
        while (leftBodies_.size() > kMostLeftBodies || bytes() > kMaxBodyBytes) leftBodies_.pop_front();
    }

    // The bodies on disk are within their bounds with room for more: the parts of the downloads not under way
    // go first, the smallest first for their number and the largest first for their bytes; those of downloads
    // under way go only for their bytes, the largest first.
    void keepBodiesWithinBounds(const Room& room = {}) {
        std::vector<Part> parts = partsOnDisk();
        std::size_t bytes = room.bytes;
        for (const Part& part : parts) bytes += part.bytes;
        const auto isOver = [&] {
            return parts.size() + room.files > kMostBodiesOnDisk || bytes > kMostBodyBytesOnDisk;
        };
        if (isOver()) {
            std::ranges::sort(parts, {},
                              [](const Part& part) { return std::pair(part.isUnderWay, part.bytes); });
            while (!parts.empty() && !parts.front().isUnderWay &&
                   parts.size() + room.files > kMostBodiesOnDisk) {
                bytes -= parts.front().bytes;
                drop(parts.front());
                parts.erase(parts.begin());
            }
            while (!parts.empty() && bytes > kMostBodyBytesOnDisk) {
                const auto underWay = std::ranges::find_if(parts, &Part::isUnderWay);
                if (underWay == parts.begin() && !room.mayStopUnderWay) break;
                const auto largest = std::prev(underWay == parts.begin() ? parts.end() : underWay);
                bytes -= largest->bytes;
                drop(*largest);
                parts.erase(largest);
            }
        }
        countedBytes_ = bytes - room.bytes;
        downloadedAtCount_ = Transfer::downloadedBytes();
    }

    // Before a body grows: the bodies are counted again only when what has come since they were last counted
    // may bring them past their most.
    void makeRoomFor(std::size_t bytes) {
        const std::size_t since = Transfer::downloadedBytes() - downloadedAtCount_;
        if (countedBytes_ + since + bytes > kMostBodyBytesOnDisk)
            keepBodiesWithinBounds({.bytes = bytes, .mayStopUnderWay = false});
    }

    // A download's body in its file, or one that a download left.
    struct Part {
        std::size_t bytes = 0;
        bool isUnderWay = false;
        std::uint64_t id = 0;  // of the download, or 0
        std::string leftKey;
    };

    std::vector<Part> partsOnDisk() const {
        std::vector<Part> parts;
        for (const auto& [id, entry] : transfers_) {
            if (const auto bytes = entry.transfer->bodyOnDisk())
                parts.push_back({.bytes = *bytes, .isUnderWay = entry.transfer->isUnderWay(), .id = id});
        }
        for (const auto& [key, body] : leftBodies_) parts.push_back({.bytes = body.bytes, .leftKey = key});
        return parts;
    }

    void drop(const Part& part) {
        if (part.id == 0) {
            takeBody(part.leftKey);
        } else if (Transfer* transfer = find(part.id)) {
            transfer->dropBody();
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

    // What downloads lost on the way left of their bodies, each for the next download of the same address
    // into the same place to go on with, the newest last: as many as the picture queue runs at once, and one
    // largest body in all.
    static constexpr std::size_t kMostLeftBodies = 5;

    CURLM* multi_ = nullptr;
    std::map<std::uint64_t, Entry> transfers_;
    std::deque<std::pair<std::string, PartialBody>> leftBodies_;
    std::uint64_t lastId_ = 0;
    // What the bodies on disk held when they were last counted, and what all downloads had brought then.
    std::size_t countedBytes_ = 0;
    std::size_t downloadedAtCount_ = 0;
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

bool Request::isResumable() const {
    const Transfer* transfer = Client::get().find(id_);
    return !transfer || transfer->isResumable();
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

std::string bodyPrefixOf(const std::string& name) {
    return BodyFile::prefixOf(name);
}

bool isBodyOwned(const std::string& path) {
    return BodyFile::isOwned(path);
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
