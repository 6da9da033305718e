#include "Classes/Public/Pictures/SpriteUrlNodeManger.h"

#include <algorithm>
#include <cmath>

#include "Classes/Engine/SceneSystem/SceneSystem.h"
#include "Classes/Engine/Tools/Singleton.h"
#include "Classes/Public/Pictures/PictureCache.h"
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
// The longest turn that waits for a host's answer: by then the low-speed limit of its transfer has ended it.
constexpr std::chrono::seconds kLongestAnswerWait{8};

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
    http::Asking asking(url);
    waiting_.insert(queueAtBack ? waiting_.end() : waiting_.begin(),
                    {node, std::move(url), std::move(start), std::move(asking)});
}

void SpriteUrlNodeManger::update() {
    measureLink();
    if (trial_) {
        if (Clock::now() - trial_->start < kTurn) return;
        endTrial();
    }
    forgetChangedLink();
    noteAnswers();
    yieldSlowTransfers();
    // Once the link was found full, a slot that a transfer leaves is what rests, unless one can rest that
    // loses nothing: setting one aside that would start over costs its bytes, and the link is likely still
    // full.
    if (lastFull_ && runningCount() == kMostDownloads - 1 && isTrialDue() && !anyResumableRuns())
        return startTrial(nullptr);
    while (runningCount() < kMostDownloads) {
        const auto next =
            std::ranges::find_if(waiting_, [&](const UrlData& entry) { return isFreeToTakeUp(entry); });
        if (next == waiting_.end()) break;
        const Requester node = next->node;
        UrlData& entry = inFlight_[node] = std::move(*next);
        waiting_.erase(next);
        if (entry.started) {
            entry.request.resume();
        } else {
            entry.attemptFrom = Clock::now();
            entry.started = true;
            entry.request = entry.start(entry.url);
            log("SpriteUrlNodeManger %s", entry.url.c_str());
        }
        entry.turnStart = entry.runStart = Clock::now();
        entry.awaitsAnswer = true;
        entry.shareAtTurnStart = shareBytes_;
        entry.lastArrived = entry.request.arrivedBytes();
        entry.lastBrought = {};
        entry.takenUp = Clock::now();
        entry.bytesAtTakeUp = entry.request.arrivedBytes();
        entry.bringing = false;
        entry.bytesAtTurnStart = entry.bytesAtRunStart = entry.request.arrivedBytes();
    }
    if (runningCount() == kMostDownloads && isTrialDue()) {
        if (UrlData* resting = cheapestToRest()) startTrial(resting);
    }
}

// For each transfer that runs: when its body began to come after it was taken up, and when more last came.
void SpriteUrlNodeManger::noteWhatArrived(Clock::time_point now) {
    for (auto& [node, entry] : inFlight_) {
        if (entry.responded || !entry.request.isPending()) continue;
        const std::size_t arrived = entry.request.arrivedBytes();
        if (!entry.bringing && arrived > entry.bytesAtTakeUp) {
            entry.bringing = true;
            bodyWaits_.push_back(now - entry.takenUp);
            if (bodyWaits_.size() > kMostDownloads) bodyWaits_.pop_front();
        }
        if (arrived != entry.lastArrived) {
            entry.lastArrived = arrived;
            entry.lastBrought = now;
        }
    }
}

void SpriteUrlNodeManger::measureLink() {
    const auto now = Clock::now();
    const double turnsSince = turnsIn(now - lastMeasure_);
    lastMeasure_ = now;
    mostLinkBytesPerTurn_ *= std::pow(1 - kLinkFallPerTurn, std::min(turnsSince, kMostTurnsForgotten));
    noteWhatArrived(now);
    const std::size_t linkBytes = http::downloadedBytes();
    const std::size_t sending = sendingCount();
    if (sending > 0 && linkBytes > lastLinkBytes_)
        shareBytes_ += static_cast<double>(linkBytes - lastLinkBytes_) / static_cast<double>(sending);
    lastLinkBytes_ = linkBytes;
    if (runningCount() == 0) return linkSamples_.clear();
    linkSamples_.emplace_back(now, linkBytes);
    // The oldest sample kept is the newest that is a turn old.
    while (linkSamples_.size() > 2 && now - linkSamples_[1].first >= kTurn) linkSamples_.pop_front();
    linkBytesPerTurn_ = static_cast<double>(linkSamples_.back().second - linkSamples_.front().second);
    if (now - linkSamples_.front().first >= kTurn)
        mostLinkBytesPerTurn_ = std::max(mostLinkBytesPerTurn_, linkBytesPerTurn_);
}

// Its host, not the link, holds a transfer back, and giving its slot up is worth what it costs. One that
// brought nothing in its turn gives it up whatever it brought before: the low-speed limit would end it, and
// the next attempt start over anyway. One that would start over, and brought something in its turn, gives
// its slot up only to a picture not yet tried. Where the link has room for more than the transfers take, one
// that takes little gives its slot up, unless it would start over and has brought much; elsewhere, one that
// leaves more of its even share of the link unused in a turn than giving the slot up costs, with what it
// brought, which the link carries again, if it would start over.
bool SpriteUrlNodeManger::isWorthSettingAside(const UrlData& entry, double took, bool broughtNothing,
                                              bool toUntried) const {
    if (took >= static_cast<double>(kFairBytesPerTurn)) return false;
    if (broughtNothing) return true;
    const bool resumable = entry.request.isResumable();
    if (!resumable && !toUntried) return false;
    if (linkHasRoom()) return resumable || isCheapToLose(entry.request);
    const double take = slotTake(entry);
    const double lost = resumable ? 0 : static_cast<double>(entry.request.receivedBytes());
    return take - took > costOfGivingUp(take) + lost;
}

// What a slot takes of the link now, over the transfer's turn: an even share of what the link carried among
// the transfers whose hosts send, this one among them. Where the link is full and the hosts are all good,
// each takes about that, however chance deals the bytes among them; a host that takes much less holds its
// slot back. Where the link has room, a share is no more than the transfers take, and the trial tells it.
double SpriteUrlNodeManger::slotTake(const UrlData& entry) const {
    const double turns = turnsIn(Clock::now() - entry.turnStart);
    return turns > 0 ? (shareBytes_ - entry.shareAtTurnStart) / turns : 0;
}

// Of the downloads whose transfer runs, those whose host sends: it has answered, and brought something within
// a turn. A host that has not answered yet, or has fallen silent, takes nothing of the link.
std::size_t SpriteUrlNodeManger::sendingCount() const {
    const auto now = Clock::now();
    return std::ranges::count_if(inFlight_, [&](const auto& entry) {
        const UrlData& data = entry.second;
        return !data.responded && data.request.isPending() && data.request.isAnswered() &&
               now - data.lastBrought < kTurn;
    });
}

// Giving a slot up costs what the slot does not take until the body of the picture that takes it up begins
// to come, its host's answer and the answer's head, and again until this one's does when it is taken up
// again: at the least such wait lately, as a host slow to answer is slow of its own. Before any body came it
// costs a turn.
double SpriteUrlNodeManger::costOfGivingUp(double take) const {
    const Clock::duration wait = bodyWaits_.empty() ? Clock::duration(kTurn) : std::ranges::min(bodyWaits_);
    return 2 * take * turnsIn(wait);
}

bool SpriteUrlNodeManger::linkHasRoom() const {
    return linkHasRoom_ && linkBytesPerTurn_ <= kRoomMargin * linkHasRoom_->bytesPerTurn;
}

// What was found of the link holds for a while, and while it carries about as much as it did then.
void SpriteUrlNodeManger::forgetChangedLink() {
    const auto now = Clock::now();
    const bool measured = linkSamples_.size() > 1 && now - linkSamples_.front().first >= kTurn;
    if (lastFull_ && measured && now - lastFull_->when >= kTurn) {
        const double change = linkBytesPerTurn_ / lastFull_->bytesPerTurn;
        if (change > kLinkChange || change < 1 / kLinkChange) {
            linkIsFull_.reset();
            lastFull_.reset();
        }
    }
    for (std::optional<Finding>* finding : {&linkIsFull_, &linkHasRoom_}) {
        if (*finding && now - (*finding)->when > kFindingTrusted) finding->reset();
    }
}

// A turn that began before the host answered begins again once it has: the wait for the answer tells
// nothing of how fast the host sends.
void SpriteUrlNodeManger::noteAnswers() {
    const auto now = Clock::now();
    for (auto& [node, entry] : inFlight_) {
        if (!entry.awaitsAnswer || !entry.request.isAnswered()) continue;
        entry.awaitsAnswer = false;
        entry.wasAnswered = true;
        const std::size_t arrived = entry.request.arrivedBytes();
        if (entry.turnStart == entry.runStart) {
            entry.runStart = now;
            entry.bytesAtRunStart = arrived;
        }
        entry.turnStart = now;
        entry.bytesAtTurnStart = arrived;
        entry.shareAtTurnStart = shareBytes_;
    }
}

// As many as wait, of those whose last turn was slow and for which giving the slot up is worth its cost, let
// their connections go and go to the back of the queue. One that would lose what came, its host offering no
// ranges, weighs that: it gives its slot up only to a picture not yet tried (or whose host has not answered
// yet), and while the link has been found to have room only while it has brought less than a fair turn's
// bytes; or when nothing came in its turn, whatever came before, as the low-speed limit would end it and the
// next attempt start over anyway. Otherwise it keeps its connection until it ends.
void SpriteUrlNodeManger::yieldSlowTransfers() {
    const auto now = Clock::now();
    std::size_t places =
        std::ranges::count_if(waiting_, [&](const UrlData& entry) { return isFreeToTakeUp(entry); });
    std::size_t untried = std::ranges::count_if(waiting_, &SpriteUrlNodeManger::isUntried);
    for (auto at = inFlight_.begin(); at != inFlight_.end() && places > 0;) {
        UrlData& entry = at->second;
        if (entry.responded || !entry.request.isPending() || now - entry.turnStart < turnOf(entry)) {
            ++at;
            continue;
        }
        const std::size_t arrived = entry.request.arrivedBytes();
        const double took = bytesPerTurn(arrived - entry.bytesAtTurnStart, entry.turnStart, now);
        const bool resumable = entry.request.isResumable();
        const bool broughtNothing = arrived == entry.bytesAtTurnStart;
        // One whose host sends nothing yet, or between attempts, takes nothing of the link: only where the
        // link has room does its slot take anything from those that wait.
        const bool slow = (entry.request.isAnswered() || linkHasRoom()) &&
                          isWorthSettingAside(entry, took, broughtNothing, untried > 0);
        const Clock::duration turn = now - std::exchange(entry.turnStart, now);
        entry.bytesAtTurnStart = arrived;
        entry.shareAtTurnStart = shareBytes_;
        if (!slow) {
            ++at;
            continue;
        }
        if (untried > 0 && (!resumable || untried == places)) --untried;
        entry.setAside = true;
        if (!resumable && broughtNothing) entry.fellSilent = true;
        if (entry.awaitsAnswer) entry.answerWait = std::min(2 * turn, Clock::duration(kLongestAnswerWait));
        entry.request.pause();
        entry.attemptFrom = now;
        // One whose host has not answered yet waits as one not yet tried, ahead of those that were.
        const auto place = isUntried(entry)
                               ? std::ranges::find_if_not(waiting_, &SpriteUrlNodeManger::isUntried)
                               : waiting_.end();
        waiting_.insert(place, std::move(entry));
        at = inFlight_.erase(at);
        --places;
    }
}

// One that was set aside, its host slow, takes link time from the transfers that run once taken up again:
// nothing where the link has room, and all it brings where the link was found full. One whose host offers no
// ranges and fell silent starts over, and takes the link for what it brought once more, unless it has room.
// Such a one is taken up only where it costs the others nothing, or while those that run were all set aside;
// any other is taken up in its turn.
bool SpriteUrlNodeManger::isFreeToTakeUp(const UrlData& entry) const {
    if (!entry.setAside || linkHasRoom() || (!entry.fellSilent && !lastFull_)) return true;
    return std::ranges::all_of(inFlight_, [](const auto& running) {
        const UrlData& data = running.second;
        return data.setAside || data.responded || !data.request.isPending();
    });
}

// Nothing is known of its host: it has not started, or its host has not answered it yet.
bool SpriteUrlNodeManger::isUntried(const UrlData& entry) {
    return !entry.started || !entry.wasAnswered;
}

// What a transfer whose host offers no ranges would lose is less than a fair turn's bytes.
bool SpriteUrlNodeManger::isCheapToLose(const http::Request& request) {
    return request.isResumable() || request.receivedBytes() < kFairBytesPerTurn;
}

// A transfer's first turn holds its start, and on a slow link the answer's head may take all of it: it keeps
// its slot for longer, unless the link has room and others wait. One whose host has not answered yet waits
// for the answer twice as long as in its last turn that ended before the host answered.
Clock::duration SpriteUrlNodeManger::turnOf(const UrlData& entry) const {
    const bool isFirst = entry.turnStart == entry.runStart;
    const Clock::duration turn =
        isFirst && !linkHasRoom() ? Clock::duration(kTurnsBeforeATrial * kTurn) : Clock::duration(kTurn);
    return entry.awaitsAnswer ? std::max(turn, entry.answerWait) : turn;
}

// When the transfers that run have had their first turns, and they take little, with nothing known of the
// link that tells whether it or their hosts hold them back, and others wait that one of them would give its
// slot to: any, for one that goes on later where it stopped, and only one not yet tried otherwise.
bool SpriteUrlNodeManger::isTrialDue() const {
    const auto now = Clock::now();
    if (trial_ || waiting_.empty() || linkIsFull_ || linkHasRoom()) return false;
    if (linkSamples_.size() < 2 || now - linkSamples_.front().first < kTurn) return false;
    if (linkBytesPerTurn_ >= static_cast<double>(kMostDownloads * kFairBytesPerTurn)) return false;
    if (!anyResumableRuns() && std::ranges::none_of(waiting_, std::logical_not(), &UrlData::started))
        return false;
    return std::ranges::all_of(inFlight_, [&](const auto& entry) {
        const UrlData& data = entry.second;
        return data.responded || !data.request.isPending() ||
               now - data.runStart >= kTurnsBeforeATrial * kTurn;
    });
}

bool SpriteUrlNodeManger::anyResumableRuns() const {
    return std::ranges::any_of(inFlight_, [](const auto& entry) {
        const UrlData& data = entry.second;
        return !data.responded && data.request.isPending() && data.request.isResumable();
    });
}

// What a transfer took since it last started or went on, in bytes a turn.
double SpriteUrlNodeManger::runRate(const UrlData& entry, Clock::time_point now) {
    return bytesPerTurn(entry.request.arrivedBytes() - entry.bytesAtRunStart, entry.runStart, now);
}

// A pause ends the transfer's attempt, which counts against the download where it brought no more than the
// low-speed limit since the attempt before ended: three such in a row lose it, and the next one waits as
// after a loss. Pausing one whose attempt has brought more costs it only the time of the pause.
bool SpriteUrlNodeManger::isAttemptEnough(const UrlData& entry, Clock::time_point now) {
    const double least = static_cast<double>(picture_cache::kDownloadTimeLimits.lowSpeedBytesPerSecond) *
                         Seconds(now - entry.attemptFrom).count();
    return static_cast<double>(entry.request.arrivedBytes() - entry.bytesAtTakeUp) > least;
}

// What its host announced of the body's length is left to come within a turn at the rate the transfer took
// since it last started or went on: its slot is free within the turn by itself.
bool SpriteUrlNodeManger::endsWithinATurn(const UrlData& entry, Clock::time_point now) {
    const std::optional<std::size_t> length = entry.request.announcedBytes();
    const std::size_t received = entry.request.receivedBytes();
    if (!length || received >= *length) return false;
    return static_cast<double>(*length - received) <= runRate(entry, now);
}

// Of those that took about their share, the cheapest to take up again: one that goes on where it stopped
// before one that would start over, and of those the one that brought least. One that would start over rests
// only while it would lose little and the link was not found full when it was last tried, and not once it
// ends within the turn: resting it would cost what it brought and a new connection, and its picture more than
// the turn, for a slot that its end frees as soon. None rests whose attempt the pause would count against its
// download.
SpriteUrlNodeManger::UrlData* SpriteUrlNodeManger::cheapestToRest() {
    const auto now = Clock::now();
    const auto cost = [](const UrlData& entry) {
        return std::pair(!entry.request.isResumable(), entry.request.receivedBytes());
    };
    const double share = linkBytesPerTurn_ / static_cast<double>(runningCount());
    UrlData* resting = nullptr;
    for (auto& [node, entry] : inFlight_) {
        // One whose host sends nothing now leaves nothing of the link for the others to take up.
        if (entry.responded || !entry.request.isPending() || !entry.request.isAnswered() ||
            runRate(entry, now) < share / 2)
            continue;
        if (!entry.request.isResumable() &&
            (lastFull_ || !isCheapToLose(entry.request) || endsWithinATurn(entry, now)))
            continue;
        if (!isAttemptEnough(entry, now)) continue;
        if (!resting || cost(entry) < cost(*resting)) resting = &entry;
    }
    return resting;
}

// The transfer lets its slot rest for a turn and waits at the front of the queue; without one, the slot that
// is free rests, which took about a share of what the link carried.
void SpriteUrlNodeManger::startTrial(UrlData* resting) {
    const auto now = Clock::now();
    const std::size_t running = runningCount();
    trial_ = Trial{.start = now,
                   .linkBytesAtStart = http::downloadedBytes(),
                   .bytesPerTurnBefore = linkBytesPerTurn_,
                   .restingBytesPerTurn = resting ? runRate(*resting, now)
                                                  : linkBytesPerTurn_ / static_cast<double>(running + 1),
                   .resting = resting ? resting->node : nullptr,
                   .running = resting ? running - 1 : running};
    if (!resting) return;
    resting->request.pause();
    resting->attemptFrom = now;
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
        linkIsFull_ = lastFull_ = Finding{after, now};
        linkHasRoom_.reset();
        return;
    }
    if (runningCount() < trial.running) return;  // some ended meanwhile: nothing is known
    linkHasRoom_ = Finding{trial.bytesPerTurnBefore, now};
    linkIsFull_.reset();
    lastFull_.reset();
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
