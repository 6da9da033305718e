/*
 * Keeps a folder of built files in step with the recipes they are made from. The constructor loads
 * the hashes of the last run; write() and makeIfChanged() register each file and queue a job if
 * its hash differs or the file is gone. finish() then runs the jobs, deletes files that were not
 * registered and stores the new hashes.
 */
#include "Tools/ResourceBuilder/Output.h"

#include <atomic>
#include <fstream>
#include <future>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Appends without a separator: `out` gives `out.recipes`, beside the folder and out of reach of
// the sweep in finish().
fs::path recipeFile(fs::path folder) {
    return folder += ".recipes";
}

// A new builder may draw differently.
std::size_t builderVersion() {
    // Read once per run. It goes into each hash, so rebuilding the builder makes all files again.
    static const std::size_t version = fs::last_write_time("/proc/self/exe").time_since_epoch().count();
    return version;
}

}  // namespace

std::string readFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error(path.string() + ": cannot be read");
    return (std::ostringstream() << file.rdbuf()).str();
}

std::set<fs::path> filesUnder(const fs::path& folder) {
    std::set<fs::path> files;
    if (!fs::exists(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) files.insert(entry.path());
    }
    return files;
}

Output::Output(fs::path folder) : folder_(std::move(folder)) {
    std::ifstream lines(recipeFile(folder_));
    std::size_t hash = 0;
    // On a first run there is no list to read, so the map stays empty and all files are made.
    for (std::string name; lines >> name >> hash;) oldRecipes_[name] = hash;
}

void Output::write(const std::string& name, const std::string& bytes) {
    makeIfChanged(name, bytes, [bytes](const std::string& path) {
        if (!(std::ofstream(path, std::ios::binary) << bytes << std::flush))
            throw std::runtime_error(path + ": cannot be written");
    });
}

void Output::makeIfChanged(const std::string& name, const std::string& recipe,
                           std::function<void(const std::string&)> make) {
    const std::size_t hash = std::hash<std::string>()(recipe) ^ builderVersion();
    // Registers the name even if the file turns out to be up to date, because has() and the sweep
    // go by recipes_.
    if (!recipes_.emplace(name, hash).second) throw std::runtime_error("\"" + name + "\" is made twice");
    const fs::path path = folder_ / name;
    if (oldRecipes_[name] == hash && fs::exists(path)) return;
    fs::create_directories(path.parent_path());
    jobs_.push_back([path, make = std::move(make)] { make(path); });
}

void Output::runJobs() {
    std::atomic<std::size_t> next = 0;
    std::vector<std::future<void>> workers(std::max(1u, std::thread::hardware_concurrency()));
    for (auto& worker : workers) {
        worker = std::async(std::launch::async, [&] {
            // The shared counter hands each index to one worker. With 3 jobs, a worker that draws
            // 3 or more stops.
            for (std::size_t job; (job = next++) < jobs_.size();) jobs_[job]();
        });
    }
    // get() rethrows what a job threw, which leaves finish() before the sweep and before the new
    // list is written.
    for (auto& worker : workers) worker.get();
}

void Output::finish() {
    fs::remove(recipeFile(folder_));  // after a failure nothing counts as up to date
    runJobs();
    for (const fs::path& file : filesUnder(folder_)) {
        if (!has(file.lexically_relative(folder_))) fs::remove(file);
    }
    std::ofstream lines(recipeFile(folder_));
    for (const auto& [name, hash] : recipes_) lines << name << ' ' << hash << '\n';
}
