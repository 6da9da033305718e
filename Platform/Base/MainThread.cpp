#include "Platform/Base/MainThread.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace platform {
namespace {

struct Job {
    Task work;
    Task done;
    std::function<std::size_t()> weigh;  // for work that waits its turn by cost
    std::optional<std::size_t> cost;     // once weighed
};

struct Queues {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<Task> posted;
    std::list<Job> jobs;   // that wait; only the worker removes them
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

// Work that is not weighed first, then the least costly; each in the order of asking.
bool goesBefore(const Job& one, const Job& other) {
    return std::pair(one.weigh != nullptr, one.cost) < std::pair(other.weigh != nullptr, other.cost);
}

[[noreturn]] void workForever() {
    Queues& shared = queues();
    std::unique_lock lock(shared.mutex);
    for (;;) {
        shared.changed.wait(lock, [&] { return !shared.jobs.empty(); });
        const auto unweighed =
            std::ranges::find_if(shared.jobs, [](const Job& job) { return job.weigh && !job.cost; });
        if (unweighed != shared.jobs.end()) {
            // Outside the lock, so that the main thread never waits for it.
            const auto weigh = unweighed->weigh;
            lock.unlock();
            const std::size_t cost = weigh();
            lock.lock();
            unweighed->cost = cost;
            continue;
        }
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

void runInBackgroundByCost(std::function<std::size_t()> weigh, Task work, Task done) {
    addJob({std::move(work), std::move(done), std::move(weigh)});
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
