#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>

namespace platform {

using Task = std::function<void()>;

// Runs the task at the start of the next frame. Any thread may post.
void postToMainThread(Task task);

// Runs `work` on the background thread, then `done` on the main thread. One piece of work runs at a time, but
// for what a long piece lets go first in its midst (letEarlierWorkGoFirst).
void runInBackground(Task work, Task done = {});
// The same for work whose cost varies widely with what comes from outside, such as the check of a picture.
// `weigh` tells that cost on the background thread before the work is chosen. Of such work that waits, the
// least costly goes first, and among equals the first asked, so that a few costly pictures hold back none of
// the many cheap ones behind them; other work goes ahead of it all, in its order.
void runInBackgroundByCost(std::function<std::size_t()> weigh, Task work, Task done = {});

// For background work that takes long, such as a decode, at the places where it may stop: runs, there and
// then, the work that has been asked for since and would go ahead of it if it were still waiting, so that a
// costly check of a picture holds back no cheap one, nor other work, for longer than a moment. Work that runs
// so does not let others go first in its own midst, so that at most two pieces are under way at once, the
// one in the midst of the other. True when any ran; false on any other thread.
bool letEarlierWorkGoFirst();
// Whether work has been asked for since that may have to go first, at a glance.
bool isEarlierWorkAsked();

// Blocks until the background thread is idle, so that stepped runs do not depend on the machine's speed.
void waitForBackgroundWork();
// Whether no background work waits or runs, for a run that steps frames until then.
bool isBackgroundIdle();

// Set once the program closes. Background work gives up what it need not finish, reading and decoding, and
// finishes only its writes, which are short: each file is written under another name and then renamed.
const std::atomic<bool>& isClosing();
// Sets it, and every flag of abandoned work, and waits until the background thread is idle.
void finishBackgroundWork();

// Polled by background work that may stop early, a decode among it: once it is true, the work is no longer
// wanted. It is set by its owner, and at closing.
using AbandonFlag = std::shared_ptr<std::atomic<bool>>;

// Owns the flag of the work that it starts: giving the work up, or the owner's end, sets it.
class AbandonableWork {
public:
    AbandonableWork() = default;
    AbandonableWork(const AbandonableWork&) = delete;
    AbandonableWork& operator=(const AbandonableWork&) = delete;
    ~AbandonableWork() { giveUp(); }

    // For work to start: the flag of all the work started since the last giving up.
    const AbandonFlag& flag();
    void giveUp();

private:
    AbandonFlag flag_;
};

// Registers a function that runs at the start of every frame, also while the stage is paused. Sockets and
// audio are polled this way, which keeps their callbacks on the main thread and their order repeatable.
void addPoller(Task poll);

// Runs the pollers, then the posted tasks. The stage calls it.
void pumpMainThread();

}  // namespace platform
