#pragma once

#include <chrono>
#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

// The files that the bodies of downloads go to as they come, of this game and of the others on the same
// folders: their names and the marks of the games that made them, who owns them, the bound that they keep
// together and their removal. Main thread only.
namespace platform::http {

// Where one download's body goes: a new file, which is removed unless the answer is ok. Between two attempts
// the file stays, closed, and only an open file grows: it is of a download under way. Its name is the prefix,
// the mark of the game that made it and six more characters, so that another game on the same folder tells
// whether anyone still goes on with it.
class BodyFile {
public:
    // `address` is what the body is of, by which a screen asks for it.
    BodyFile(std::string prefix, std::string address);
    ~BodyFile();
    BodyFile(const BodyFile&) = delete;
    BodyFile& operator=(const BodyFile&) = delete;

    // The file was made, and is still this one's.
    bool exists() const { return !path_.empty(); }
    const std::string& path() const { return path_; }
    bool isOpen() const { return descriptor_ >= 0; }
    // What it holds, and of how many bytes the whole body is, where that is known; 0 once it has gone.
    std::size_t bytes() const { return bytes_; }
    std::optional<std::size_t> length() const { return length_; }
    void setLength(std::optional<std::size_t> length) { length_ = length; }
    // What is left to come; the most for a body of an unknown length.
    std::size_t remaining() const;
    const std::string& address() const { return address_; }

    enum class Appended { Written, NoRoom, Failed };
    // Only once the bodies have room for the bytes; else nothing is written.
    Appended append(const char* bytes, std::size_t count);
    // Removes what the file holds, for a body that starts again.
    bool truncate();
    // The file stays with what it holds, and holds no descriptor until it is reopened to go on.
    bool closeKeepingContents() { return close(); }
    // Removes the file; reopening it makes a new one, empty.
    void drop();
    bool reopenToAppend();
    // The file's name, which is the caller's from now on; empty when it could not be finished.
    std::string handOver();

private:
    bool create();
    bool close();

    std::string prefix_;
    std::string address_;
    std::string path_;
    int descriptor_ = -1;
    bool dropped_ = false;
    std::size_t bytes_ = 0;
    std::optional<std::size_t> length_;
};

// All the bodies of this game, and what those of the others on the same folders hold.
class BodyFiles {
public:
    static BodyFiles& get();

    // Before a new body: its folder is listed when it is the first there, and there is room for one more
    // file.
    void prepareFor(const std::string& prefix);
    // Makes room for the body to grow by so many bytes, removing bodies that are not under way; false when
    // only bodies under way nearer to done than it, or those of other games, would have to go. The folders
    // are listed again meanwhile, for what the other games' bodies hold now.
    bool makeRoom(const BodyFile& growing, std::size_t bytes);
    // Of the bodies under way, the one that goes for the waiting one to grow by so many bytes: the farthest
    // from done, farther than the waiting one, and only if that makes room. Null for none.
    const BodyFile* underWayToGo(const BodyFile& waiting, std::size_t bytes) const;
    // While bodies grow, lists the folders again when they were last listed long enough ago: see list().
    void listNowAndThen();

    // What the bodies of all games on the folders hold, as last counted.
    std::size_t bytesOnDisk() const;
    std::size_t filesOnDisk() const;

    // A screen asks for the address while it is counted.
    void ask(const std::string& address) { ++asked_[address]; }
    void stopAsking(const std::string& address);

    void add(BodyFile* file) { files_.insert(file); }
    void remove(BodyFile* file) { files_.erase(file); }

    // The folder where a name with the prefix goes.
    static std::string folderOf(const std::string& prefix);

    // What a listing of the folders found of the other games' bodies, and the folders it could not list.
    struct Found {
        std::size_t bytes = 0;
        std::size_t files = 0;
        std::vector<std::string> unlisted;
    };

private:
    // Every folder of a body of this game, at once or on the background thread: removes the bodies of games
    // that no longer run, and counts what the others hold.
    void list();
    void listAside();
    void take(const Found& found);
    bool isAsked(const BodyFile& file) const;
    // Those not under way that may go to make room for `growing`, the first to go first.
    std::vector<BodyFile*> mayGoFor(const BodyFile* growing) const;
    std::size_t ownBytes() const;
    std::size_t ownFiles() const;

    std::set<BodyFile*> files_;
    std::map<std::string, int> asked_;
    std::set<std::string> folders_;  // listed once at least
    std::size_t othersBytes_ = 0;
    std::size_t othersFiles_ = 0;
    std::chrono::steady_clock::time_point listed_;
    bool isListingAside_ = false;
};

}  // namespace platform::http
