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

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

constexpr std::size_t kMostDownloads = 5;
// How fast the most that the link carried is forgotten: a part of it in each turn.
constexpr double kLinkFallPerTurn = 0.25;
constexpr double kMostTurnsForgotten = 100;
// What was found of the link is trusted for so long: hosts that are slow only now cannot show that a full
// link became faster. A link found full is taken to have changed once it carries this many times more or less
// in a turn.
constexpr std::chrono::seconds kFindingTrusted{10};
constexpr double kLinkChange = 1.5;
// Before its first judgement a transfer runs so many turns, and the link is tried on what the transfers took
// once all have run so long.
constexpr int kTurnsBeforeATrial = 2;
// A link found to have room is taken to have it while the transfers take at most a little more than they did
// when it was found.
constexpr double kRoomMargin = 1.1;

double turnsIn(Clock::duration time) {
    return Seconds(time) / Seconds(SpriteUrlNodeManger::kTurn);
}

// What a transfer took since the point, in bytes a turn.
double bytesPerTurn(std::size_t bytes, Clock::time_point since, Clock::time_point now) {
    const double turns = turnsIn(now - since);
    return turns > 0 ? static_cast<double>(bytes) / turns : 0;
}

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
    if (trial_) {
        if (Clock::now() - trial_->start < kTurn) return;
        endTrial();
    }
    forgetChangedLink();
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
        entry.turnStart = entry.runStart = Clock::now();
        entry.bytesAtTurnStart = entry.bytesAtRunStart = entry.request.receivedBytes();
    }
    if (shouldTryTheLink()) startTrial();
}

void SpriteUrlNodeManger::measureLink() {
    const auto now = Clock::now();
    const double turnsSince = turnsIn(now - lastMeasure_);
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

// A host, not the link, is slow when its transfer takes much less than its share of what the link has
// carried lately, or when the link has room for more and the transfer takes little.
bool SpriteUrlNodeManger::isSlow(std::size_t bytesInTurn) const {
    if (bytesInTurn >= kFairBytesPerTurn) return false;
    const double share = mostLinkBytesPerTurn_ / static_cast<double>(kMostDownloads);
    return static_cast<double>(bytesInTurn) < kLeastPartOfShare * share || linkHasRoom();
}

bool SpriteUrlNodeManger::linkHasRoom() const {
    return linkHasRoom_ && linkBytesPerTurn_ <= kRoomMargin * linkHasRoom_->bytesPerTurn;
}

// What was found of the link holds for a while, and while it carries about as much as it did then.
void SpriteUrlNodeManger::forgetChangedLink() {
    const auto now = Clock::now();
    const bool measured = linkSamples_.size() > 1 && now - linkSamples_.front().first >= kTurn;
    if (linkIsFull_ && measured && now - linkIsFull_->when >= kTurn) {
        const double change = linkBytesPerTurn_ / linkIsFull_->bytesPerTurn;
        if (change > kLinkChange || change < 1 / kLinkChange) linkIsFull_.reset();
    }
    for (std::optional<Finding>* finding : {&linkIsFull_, &linkHasRoom_}) {
        if (*finding && now - (*finding)->when > kFindingTrusted) finding->reset();
    }
}

// As many as wait, of those whose last turn was slow, let their connections go and go to the back of the
// queue.
void SpriteUrlNodeManger::yieldSlowTransfers() {
    const auto now = Clock::now();
    std::size_t places = waiting_.size();
    for (auto at = inFlight_.begin(); at != inFlight_.end() && places > 0;) {
        UrlData& entry = at->second;
        if (entry.responded || !entry.request.isPending() || now - entry.turnStart < turnOf(entry)) {
            ++at;
            continue;
        }
        const std::size_t received = entry.request.receivedBytes();
        const double took =
            bytesPerTurn(received - std::min(received, entry.bytesAtTurnStart), entry.turnStart, now);
        const bool slow = isSlow(static_cast<std::size_t>(took));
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

// A transfer's first turn holds its start, and on a slow link the answer's head may take all of it: it keeps
// its slot for longer, unless the link has room and others wait.
Clock::duration SpriteUrlNodeManger::turnOf(const UrlData& entry) const {
    const bool isFirst = entry.turnStart == entry.runStart;
    return isFirst && !linkHasRoom() ? Clock::duration(kTurnsBeforeATrial * kTurn) : Clock::duration(kTurn);
}

// When every slot runs a transfer that has had its first turns, and they take little, with nothing known of
// the link that tells whether it or their hosts hold them back.
bool SpriteUrlNodeManger::shouldTryTheLink() const {
    const auto now = Clock::now();
    const std::size_t running = runningCount();
    if (trial_ || waiting_.empty() || running < kMostDownloads || linkIsFull_ || linkHasRoom()) return false;
    if (linkSamples_.size() < 2 || now - linkSamples_.front().first < kTurn) return false;
    if (linkBytesPerTurn_ >= static_cast<double>(running * kFairBytesPerTurn)) return false;
    return std::ranges::all_of(inFlight_, [&](const auto& entry) {
        const UrlData& data = entry.second;
        return data.responded || !data.request.isPending() ||
               now - data.runStart >= kTurnsBeforeATrial * kTurn;
    });
}

// One transfer lets its slot rest for a turn and waits at the front of the queue. One that took about its
// share rests, of those the cheapest to take up again.
void SpriteUrlNodeManger::startTrial() {
    const auto now = Clock::now();
    const auto rate = [&](const UrlData& entry) {
        const std::size_t received = entry.request.receivedBytes();
        return bytesPerTurn(received - std::min(received, entry.bytesAtRunStart), entry.runStart, now);
    };
    const double share = linkBytesPerTurn_ / static_cast<double>(runningCount());
    UrlData* resting = nullptr;
    for (auto& [node, entry] : inFlight_) {
        if (entry.responded || !entry.request.isPending() || rate(entry) < share / 2) continue;
        if (!resting || entry.request.receivedBytes() < resting->request.receivedBytes()) resting = &entry;
    }
    if (!resting) return;
    trial_ = Trial{.start = now,
                   .linkBytesAtStart = http::downloadedBytes(),
                   .bytesPerTurnBefore = linkBytesPerTurn_,
                   .restingBytesPerTurn = rate(*resting),
                   .resting = resting->node,
                   .running = runningCount() - 1};
    resting->request.pause();
    const Requester node = resting->node;
    waiting_.push_front(std::move(*resting));
    inFlight_.erase(node);
}

// Transfers that took up what the resting one left share a full link. Those that did not, or took nothing,
// are held back by their hosts, as the one that rested was: it goes to the back of the queue.
void SpriteUrlNodeManger::endTrial() {
    const auto now = Clock::now();
    const Trial trial = *std::exchange(trial_, std::nullopt);
    const double after = bytesPerTurn(http::downloadedBytes() - trial.linkBytesAtStart, trial.start, now);
    const double change = after - trial.bytesPerTurnBefore;
    const double half = trial.restingBytesPerTurn / 2;
    if (change > half) return;  // they were still speeding up: nothing is known
    if (after > 0 && change >= -half) {
        linkIsFull_ = Finding{after, now};
        linkHasRoom_.reset();
        return;
    }
    if (runningCount() < trial.running) return;  // some ended meanwhile: nothing is known
    linkHasRoom_ = Finding{trial.bytesPerTurnBefore, now};
    linkIsFull_.reset();
    const auto resting = std::ranges::find(waiting_, trial.resting, &UrlData::node);
    if (resting == waiting_.end()) return;
    UrlData last = std::move(*resting);
    waiting_.erase(resting);
    waiting_.push_back(std::move(last));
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
    trial_.reset();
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
