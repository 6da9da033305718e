#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

// The folder of built resources. It remembers what each slow file was made from, so that it is made only when
// that changes, and drops the files that no source makes any more.
class Output {
public:
    explicit Output(std::filesystem::path folder);

    void write(const std::string& name, const std::string& bytes);
    // Has `make` write the file during finish(), unless it was last made from the same `recipe`.
    void makeIfChanged(const std::string& name, const std::string& recipe,
                       std::function<void(const std::string& path)> make);
    bool has(const std::string& name) const { return recipes_.contains(name); }

    // Runs the waiting jobs side by side.
    void finish();

private:
    void runJobs();

    std::filesystem::path folder_;
    std::map<std::string, std::size_t> oldRecipes_;  // hashes by file name
    std::map<std::string, std::size_t> recipes_;
    std::vector<std::function<void()>> jobs_;
};

std::string readFile(const std::filesystem::path& path);

// The files at any depth, in order of their paths.
std::set<std::filesystem::path> filesUnder(const std::filesystem::path& folder);
