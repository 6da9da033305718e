#include "Platform/Base/MainThread.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace platform {
namespace {

struct Job {
    Task work;
    Task done;
    std::size_t fileBytes = 0;  // of a check, which others go ahead of; 0 for other work
    bool isCheck = false;
};

struct Queues {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<Task> posted;
    std::deque<Job> jobs;  // that wait
    bool working = false;  // on one taken from them
    bool workerRuns = false;
    std::atomic<bool> closing = false;
    std::vector<std::weak_ptr<std::atomic<bool>>> abandonFlags;  // that closing sets
    std::deque<Task> pollers;                                    // main thread only
};

Queues& queues() {
    static auto& instance = *new Queues;
    return instance;
}

// Other work first, then the check of the smallest file; each in the order of asking.
bool goesBefore(const Job& one, const Job& other) {
    return std::pair(one.isCheck, one.fileBytes) < std::pair(other.isCheck, other.fileBytes);
}

[[noreturn]] void workForever() {
    Queues& shared = queues();
    std::unique_lock lock(shared.mutex);
    for (;;) {
        shared.changed.wait(lock, [&] { return !shared.jobs.empty(); });
        const auto next = std::ranges::min_element(shared.jobs, goesBefore);
        Job job = std::move(*next);
        shared.jobs.erase(next);
        shared.working = true;
        lock.unlock();
        job.work();
        lock.lock();
        // The whole job goes back, so that what its functions captured is destroyed on the main thread.
        shared.posted.push_back([finished = std::move(job)] {
            if (finished.done) finished.done();
        });
        shared.working = false;
        shared.changed.notify_all();
    }
}

void addJob(Job job) {
    const std::lock_guard lock(queues().mutex);
    if (!std::exchange(queues().workerRuns, true)) std::thread(workForever).detach();
    queues().jobs.push_back(std::move(job));
    queues().changed.notify_all();
}

bool isIdle() {
    return queues().jobs.empty() && !queues().working;
}

}  // namespace

void postToMainThread(Task task) {
    const std::lock_guard lock(queues().mutex);
    queues().posted.push_back(std::move(task));
}

void runInBackground(Task work, Task done) {
    addJob({std::move(work), std::move(done)});
}

void checkInBackground(const std::string& file, Task work, Task done) {
    std::error_code unknown;
    const auto bytes = std::filesystem::file_size(file, unknown);
    addJob({std::move(work), std::move(done), unknown ? 0 : static_cast<std::size_t>(bytes), true});
}

void waitForBackgroundWork() {
    std::unique_lock lock(queues().mutex);
    queues().changed.wait(lock, isIdle);
}

bool isBackgroundIdle() {
    const std::lock_guard lock(queues().mutex);
    return isIdle();
}

const std::atomic<bool>& isClosing() {
    return queues().closing;
}

void finishBackgroundWork() {
    {
        const std::lock_guard lock(queues().mutex);
        queues().closing = true;
        for (const auto& kept : queues().abandonFlags) {
            if (const auto flag = kept.lock()) *flag = true;
        }
    }
    waitForBackgroundWork();
}

const AbandonFlag& AbandonableWork::flag() {
    if (flag_) return flag_;
    const std::lock_guard lock(queues().mutex);
    std::erase_if(queues().abandonFlags, [](const auto& kept) { return kept.expired(); });
    flag_ = std::make_shared<std::atomic<bool>>(queues().closing.load());
    queues().abandonFlags.push_back(flag_);
    return flag_;
}

void AbandonableWork::giveUp() {
    if (flag_) *std::exchange(flag_, nullptr) = true;
}

void addPoller(Task poll) {
    queues().pollers.push_back(std::move(poll));
}

void pumpMainThread() {
    // By index, because a poller may add another.
    for (std::size_t i = 0; i < queues().pollers.size(); ++i) queues().pollers[i]();

    std::vector<Task> tasks;
    {
        const std::lock_guard lock(queues().mutex);
        tasks.swap(queues().posted);
    }
    for (const Task& task : tasks) task();
}

}  // namespace platform
