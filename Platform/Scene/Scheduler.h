#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Timed callbacks, each known by its owner and a key. Nodes reach it through their own timer functions; other
// objects use it directly, and their callbacks go on across screen changes. A callback may schedule, pause
// or remove any callback, itself included; one that is added during a frame first runs in the next.
class Scheduler {
public:
    using Callback = std::function<void(float seconds)>;  // gets the time since its last call

    struct Timing {
        float interval = 0;  // 0: every frame
        bool repeats = true;
        bool paused = false;
    };

    static Scheduler& get();

    // Scheduling a key again renews its interval and callback, and keeps the time that it has already waited.
    void schedule(const void* owner, std::string_view key, Timing timing, Callback callback);
    bool isScheduled(const void* owner, std::string_view key) const;
    void unschedule(const void* owner, std::string_view key);
    void unscheduleAll(const void* owner);
    void unscheduleEverything();
    void pause(const void* owner) { setPaused(owner, true); }
    void resume(const void* owner) { setPaused(owner, false); }
    std::size_t count() const;

    void update(float seconds);

private:
    struct Entry {
        const void* owner;
        std::string key;
        Timing timing;
        std::shared_ptr<Callback> callback;  // null once the entry has ended
        float waited = 0;                    // towards the next call; what a call leaves over counts on
        float sinceCall = 0;                 // what the next call is given
    };

    const Entry* findEntry(const void* owner, std::string_view key) const;
    Entry* findEntry(const void* owner, std::string_view key);
    void setPaused(const void* owner, bool paused);

    std::vector<Entry> entries_;
};

}  // namespace platform
