#include "Classes/Public/Pictures/SpriteUrlNodeManger.h"

#include <algorithm>
#include <cmath>

#include "Classes/Engine/SceneSystem/SceneSystem.h"
#include "Classes/Engine/Tools/Singleton.h"
#include "Platform/Base/Log.h"
#include "Platform/Render/Texture.h"
#include "Platform/Scene/Events.h"
#include "Platform/Scene/Scheduler.h"

using namespace platform;

namespace {

constexpr std::size_t kMostDownloads = 5;
// How fast the most that the link carried is forgotten: a part of it in each turn.
constexpr double kLinkFallPerTurn = 0.25;
constexpr double kMostTurnsForgotten = 100;

}  // namespace

SpriteUrlNodeManger* SpriteUrlNodeManger::getInstance() {
    return Singleton<SpriteUrlNodeManger>::get();
}

void SpriteUrlNodeManger::destoryInstance() {
    Singleton<SpriteUrlNodeManger>::destroy();
}

SpriteUrlNodeManger::SpriteUrlNodeManger()
    : screenChanges_(events::listen(kScreenChangeEvent, [this](const std::any&) { clear(); })) {
    Scheduler::get().schedule(this, "update", {}, [this](float) { update(); });
}

SpriteUrlNodeManger::~SpriteUrlNodeManger() {
    Scheduler::get().unscheduleAll(this);
    clear();
}

void SpriteUrlNodeManger::registerRequest(Requester node, std::string url, Start start, bool queueAtBack) {
    waiting_.insert(queueAtBack ? waiting_.end() : waiting_.begin(),
                    {node, std::move(url), std::move(start)});
}

void SpriteUrlNodeManger::update() {
    measureLink();
    yieldSlowTransfers();
    while (runningCount() < kMostDownloads && !waiting_.empty()) {
        const Requester node = waiting_.front().node;
        UrlData& entry = inFlight_[node] = std::move(waiting_.front());
        waiting_.pop_front();
        if (entry.started) {
            entry.request.resume();
        } else {
            entry.started = true;
            entry.request = entry.start(entry.url);
            log("SpriteUrlNodeManger %s", entry.url.c_str());
        }
        entry.turnStart = std::chrono::steady_clock::now();
        entry.bytesAtTurnStart = entry.request.receivedBytes();
    }
}

void SpriteUrlNodeManger::measureLink() {
    using Seconds = std::chrono::duration<double>;
    const auto now = std::chrono::steady_clock::now();
    const double turnsSince = Seconds(now - lastMeasure_) / Seconds(kTurn);
    lastMeasure_ = now;
    mostLinkBytesPerTurn_ *= std::pow(1 - kLinkFallPerTurn, std::min(turnsSince, kMostTurnsForgotten));
    if (runningCount() == 0) return linkSamples_.clear();
    linkSamples_.emplace_back(now, http::downloadedBytes());
    // The oldest sample kept is the newest that is a turn old.
    while (linkSamples_.size() > 2 && now - linkSamples_[1].first >= kTurn) linkSamples_.pop_front();
    linkBytesPerTurn_ = static_cast<double>(linkSamples_.back().second - linkSamples_.front().second);
    if (now - linkSamples_.front().first >= kTurn)
        mostLinkBytesPerTurn_ = std::max(mostLinkBytesPerTurn_, linkBytesPerTurn_);
}

// A host, not the link, is slow when the transfers together take less than one fair part, or when this one
// takes much less than its share of what the link has carried lately.
bool SpriteUrlNodeManger::isSlow(std::size_t bytesInTurn) const {
    if (bytesInTurn >= kFairBytesPerTurn) return false;
    const double share = mostLinkBytesPerTurn_ / static_cast<double>(kMostDownloads);
    return linkBytesPerTurn_ < static_cast<double>(kFairBytesPerTurn) ||
           static_cast<double>(bytesInTurn) < kLeastPartOfShare * share;
}

// As many as wait, of those whose last turn was slow, let their connections go and go to the back of the
// queue.
void SpriteUrlNodeManger::yieldSlowTransfers() {
    const auto now = std::chrono::steady_clock::now();
    std::size_t places = waiting_.size();
    for (auto at = inFlight_.begin(); at != inFlight_.end() && places > 0;) {
        UrlData& entry = at->second;
        if (entry.responded || !entry.request.isPending() || now - entry.turnStart < kTurn) {
            ++at;
            continue;
        }
        const std::size_t received = entry.request.receivedBytes();
        const bool slow = isSlow(received - std::min(received, entry.bytesAtTurnStart));
        entry.turnStart = now;
        entry.bytesAtTurnStart = received;
        if (!slow) {
            ++at;
            continue;
        }
        entry.request.pause();
        waiting_.push_back(std::move(entry));
        at = inFlight_.erase(at);
        --places;
    }
}

// Of the downloads whose transfer runs: one that has been answered takes no slot while it is checked.
std::size_t SpriteUrlNodeManger::runningCount() const {
    return std::ranges::count_if(inFlight_, [](const auto& entry) {
        return !entry.second.responded && entry.second.request.isPending();
    });
}

bool SpriteUrlNodeManger::removeRequest(Requester node) {
    return requestSuc(node) ||
           std::erase_if(waiting_, [&](const UrlData& entry) { return entry.node == node; }) > 0;
}

void SpriteUrlNodeManger::clear() {
    clearRequesting();
    clearWaitRequest();
}

// A transfer that was set aside, and holds no connection, goes with its entry: taking up every one of them
// again would hold a connection for each.
void SpriteUrlNodeManger::clearWaitRequest() {
    for (const UrlData& entry : waiting_) entry.request.cancel();
    waiting_.clear();
}

SpriteUrlNodeManger::UrlData* SpriteUrlNodeManger::inFlight(Requester node) {
    const auto entry = inFlight_.find(node);
    return entry == inFlight_.end() ? nullptr : &entry->second;
}

bool SpriteUrlNodeManger::requestGetResponse(Requester node, bool responded) {
    UrlData* entry = inFlight(node);
    if (entry) entry->responded = responded;
    return entry != nullptr;
}

bool SpriteUrlNodeManger::getRequestGetResponse(Requester node) {
    return inFlight(node) && inFlight(node)->responded;
}

bool SpriteUrlNodeManger::requestSucAddImageData(Requester node, textures::Decoded picture) {
    UrlData* entry = inFlight(node);
    if (entry) entry->imageData = std::move(picture);
    return entry != nullptr;
}

textures::Decoded* SpriteUrlNodeManger::getImageData(Requester node) {
    UrlData* entry = inFlight(node);
    return entry && entry->imageData ? &*entry->imageData : nullptr;
}

bool SpriteUrlNodeManger::requestSuc(Requester node) {
    return inFlight_.erase(node) > 0;
}

void SpriteUrlNodeManger::pureAllHeadCache() {
    textures::removeUnused("_", ".jpg");
    textures::removeUnused("_", ".jpeg");
}
