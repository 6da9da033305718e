/*
 * Keeps timed callbacks in one flat vector, in the order they were added, and calls the due ones
 * from update(). Ending an entry only clears its callback, so positions stay valid while update()
 * walks the vector; the sweep at its end is where entries are erased. Lookups skip cleared
 * entries, so a key that is removed and scheduled again within a frame gets a new entry.
 */
#include "Platform/Scene/Scheduler.h"

#include <algorithm>
#include <utility>

#include "Platform/Base/TimeTolerance.h"

namespace platform {

Scheduler& Scheduler::get() {
    static auto& instance = *new Scheduler;
    return instance;
}

const Scheduler::Entry* Scheduler::findEntry(const void* owner, std::string_view key) const {
    const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) {
        return entry.owner == owner && entry.callback && entry.key == key;
    });
    return found == entries_.end() ? nullptr : &*found;
}

Scheduler::Entry* Scheduler::findEntry(const void* owner, std::string_view key) {
    return const_cast<Entry*>(std::as_const(*this).findEntry(owner, key));
}

void Scheduler::schedule(const void* owner, std::string_view key, Timing timing, Callback callback) {
    auto shared = std::make_shared<Callback>(std::move(callback));
    if (Entry* entry = findEntry(owner, key)) {
        entry->timing = timing;
        // A callback that replaces itself goes on safely to its end, since update() holds a
        // reference to the old one.
        entry->callback = std::move(shared);
    } else {
        entries_.push_back({owner, std::string(key), timing, std::move(shared)});
    }
}

bool Scheduler::isScheduled(const void* owner, std::string_view key) const {
    return findEntry(owner, key) != nullptr;
}

void Scheduler::unschedule(const void* owner, std::string_view key) {
    if (Entry* entry = findEntry(owner, key)) entry->callback.reset();
}

void Scheduler::unscheduleAll(const void* owner) {
    for (Entry& entry : entries_) {
        if (entry.owner == owner) entry.callback.reset();
    }
}

void Scheduler::unscheduleEverything() {
    for (Entry& entry : entries_) entry.callback.reset();
}

void Scheduler::setPaused(const void* owner, bool paused) {
    for (Entry& entry : entries_) {
        if (entry.owner == owner) entry.timing.paused = paused;
    }
}

std::size_t Scheduler::count() const {
    return std::count_if(entries_.begin(), entries_.end(), [](const Entry& entry) { return entry.callback; });
}

void Scheduler::update(float seconds) {
    // By index, because callbacks add entries; ended ones are swept only afterwards.
    for (std::size_t i = 0, listed = entries_.size(); i < listed; ++i) {
        // This reference must not be used once the callback has started, because an entry added
        // there can move the whole vector.
        Entry& entry = entries_[i];
        if (!entry.callback || entry.timing.paused) continue;
        entry.waited += seconds;
        entry.sinceCall += seconds;
        const float interval = entry.timing.interval;
        if (entry.waited + kTimeTolerance < interval) continue;

        // The remainder counts towards the next call, so that calls come at the asked interval on average
        // however the frames fall. After a stall of more than one interval the calls do not catch up.
        entry.waited -= interval;
        // With an interval of 1, a wait of 1.2 leaves 0.2 for the next call, while 2.5 leaves 1.5,
        // which is dropped to 0.
        if (entry.waited + kTimeTolerance >= interval) entry.waited = 0;
        // A one-shot entry ends before its callback runs, so that the callback can schedule the
        // same key anew.
        const auto callback = entry.timing.repeats ? entry.callback : std::move(entry.callback);
        (*callback)(std::exchange(entry.sinceCall, 0));
    }
    std::erase_if(entries_, [](const Entry& entry) { return !entry.callback; });
}

}  // namespace platform
