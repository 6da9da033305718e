#pragma once

#include <atomic>
#include <functional>

namespace platform {

using Task = std::function<void()>;

// Runs the task at the start of the next frame. Any thread may post.
void postToMainThread(Task task);

// Runs `work` on the background thread, then `done` on the main thread.
void runInBackground(Task work, Task done = {});

// Blocks until the background thread is idle, so that stepped runs do not depend on the machine's speed.
void waitForBackgroundWork();

// Set once the program closes. Background work gives up what it need not finish, reading and decoding, and
// finishes only its writes, which are short: each file is written under another name and then renamed.
const std::atomic<bool>& isClosing();
// Sets it and waits until the background thread is idle.
void finishBackgroundWork();

// Registers a function that runs at the start of every frame, also while the stage is paused. Sockets and
// audio are polled this way, which keeps their callbacks on the main thread and their order repeatable.
void addPoller(Task poll);

// Runs the pollers, then the posted tasks. The stage calls it.
void pumpMainThread();

}  // namespace platform
