#include "Platform/Base/MainThread.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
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

// Where a job stands in the order: work that is not weighed first, then the least costly.
using Rank = std::pair<bool, std::optional<std::size_t>>;
Rank rankOf(const Job& job) {
    return {job.weigh != nullptr, job.cost};
}

// Each in the order of asking among equals.
bool goesBefore(const Job& one, const Job& other) {
    return rankOf(one) < rankOf(other);
}

// On the background thread: the rank of the job that runs, and whether it runs in the midst of another.
thread_local std::optional<Rank> runningRank;
thread_local bool runsInTheMidst = false;
// Counts the jobs asked for, so that a job that lets others go first finds at a glance that none came.
std::atomic<std::uint64_t> jobsAsked = 0;
thread_local std::uint64_t jobsSeen = 0;

// Weighs the first job that waits unweighed, outside the lock, so that the main thread never waits for it;
// false when there is none.
bool weighOne(std::unique_lock<std::mutex>& lock) {
    Queues& shared = queues();
    const auto unweighed =
        std::ranges::find_if(shared.jobs, [](const Job& job) { return job.weigh && !job.cost; });
    if (unweighed == shared.jobs.end()) return false;
    const auto weigh = unweighed->weigh;
    lock.unlock();
    const std::size_t cost = weigh();
    lock.lock();
    unweighed->cost = cost;
    return true;
}

// Runs the job outside the lock, and hands it back to the main thread.
void run(Job job, std::unique_lock<std::mutex>& lock) {
    const std::optional<Rank> outer = std::exchange(runningRank, rankOf(job));
    lock.unlock();
    job.work();
    lock.lock();
    runningRank = outer;
    // The whole job goes back, so that what its functions captured is destroyed on the main thread.
    queues().posted.push_back([finished = std::move(job)] {
        if (finished.done) finished.done();
    });
}

[[noreturn]] void workForever() {
    Queues& shared = queues();
    std::unique_lock lock(shared.mutex);
    for (;;) {
        shared.changed.wait(lock, [&] { return !shared.jobs.empty(); });
        jobsSeen = jobsAsked;
        if (weighOne(lock)) continue;
        const auto next = std::ranges::min_element(shared.jobs, goesBefore);
        Job job = std::move(*next);
        shared.jobs.erase(next);
        shared.working = true;
        run(std::move(job), lock);
        shared.working = false;
        shared.changed.notify_all();
    }
}

void addJob(Job job) {
    const std::lock_guard lock(queues().mutex);
    if (!std::exchange(queues().workerRuns, true)) std::thread(workForever).detach();
    queues().jobs.push_back(std::move(job));
    ++jobsAsked;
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

bool isEarlierWorkAsked() {
    return runningRank && !runsInTheMidst && jobsSeen != jobsAsked;
}

bool letEarlierWorkGoFirst() {
    if (!isEarlierWorkAsked()) return false;
    Queues& shared = queues();
    std::unique_lock lock(shared.mutex);
    runsInTheMidst = true;
    bool ran = false;
    for (;;) {
        jobsSeen = jobsAsked;
        if (weighOne(lock)) continue;
        const auto next = std::ranges::min_element(shared.jobs, goesBefore);
        if (next == shared.jobs.end() || rankOf(*next) >= *runningRank) break;
        Job job = std::move(*next);
        shared.jobs.erase(next);
        run(std::move(job), lock);
        ran = true;
    }
    runsInTheMidst = false;
    return ran;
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
