#include "Platform/Net/BodyFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <iterator>
#include <limits>
#include <memory>
#include <string_view>
#include <utility>

#include "Platform/Base/Log.h"
#include "Platform/Base/MainThread.h"
#include "Platform/Net/Http.h"

namespace platform::http {
namespace {

using SteadyClock = std::chrono::steady_clock;

// The folders are listed again at most so often while bodies grow near their most, and at least so often
// while any body grows, so that the parts of a game that ended go soon and those of the others are counted.
constexpr std::chrono::milliseconds kLeastBetweenListings{100};
constexpr std::chrono::seconds kMostBetweenListings{1};

// What a body's name ends in: six characters that make it a name of its own.
constexpr std::string_view kNameTail = "XXXXXX";

bool isNameTailByte(char byte) {
    return std::isalnum(static_cast<unsigned char>(byte)) != 0;
}

// A game's mark in the names of its bodies: "~", its process, "~" and when it started, in clock ticks since
// the machine started, both in base 36. The start tells it from a later process of the same number; it is
// left empty in the names made while it could not be read.
constexpr char kMarkSeparator = '~';
constexpr int kMarkBase = 36;

struct Mark {
    long process = 0;
    std::optional<unsigned long long> start;
    std::size_t size = 0;  // of the mark in the name
};

// Of a process that runs: when it started. The program's name in brackets may hold anything, so the fields
// are counted from its closing bracket; the start is the twentieth of them.
std::optional<unsigned long long> startOf(long process) {
    constexpr int kFieldsBeforeStart = 19;
    const std::string path = "/proc/" + std::to_string(process) + "/stat";
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) return std::nullopt;
    char text[1024];
    const ssize_t size = ::read(file, text, sizeof text);
    ::close(file);
    const std::string_view stat(text, size > 0 ? static_cast<std::size_t>(size) : 0);
    std::size_t at = stat.rfind(')');
    for (int field = 0; at != stat.npos && field <= kFieldsBeforeStart; ++field) at = stat.find(' ', at + 1);
    if (at == stat.npos) return std::nullopt;
    unsigned long long start = 0;
    if (std::from_chars(stat.data() + at + 1, stat.data() + stat.size(), start).ec != std::errc{})
        return std::nullopt;
    return start;
}

// When this process started, read again until it could be read once; a process that forked has its own.
std::optional<unsigned long long> ownStart() {
    static long process = 0;
    static std::optional<unsigned long long> start;
    if (process != getpid() || !start) {
        process = getpid();
        start = startOf(process);
    }
    return start;
}

std::string inBase36(unsigned long long number) {
    char digits[16];
    return std::string(digits, std::to_chars(digits, std::end(digits), number, kMarkBase).ptr);
}

std::string ownMark() {
    const auto start = ownStart();
    return kMarkSeparator + inBase36(getpid()) + kMarkSeparator + (start ? inBase36(*start) : "");
}

template <class Number>
bool readBase36(std::string_view digits, Number& number) {
    const auto isDigit = [](char digit) {
        return (digit >= '0' && digit <= '9') || (digit >= 'a' && digit <= 'z');
    };
    const char* end = digits.data() + digits.size();
    return !digits.empty() && std::ranges::all_of(digits, isDigit) &&
           std::from_chars(digits.data(), end, number, kMarkBase).ptr == end;
}

// The mark at the end of the text, if there is one.
std::optional<Mark> markOf(std::string_view text) {
    const std::size_t second = text.rfind(kMarkSeparator);
    if (second == text.npos || second == 0) return std::nullopt;
    const std::size_t first = text.rfind(kMarkSeparator, second - 1);
    if (first == text.npos) return std::nullopt;
    Mark mark{.size = text.size() - first};
    if (!readBase36(text.substr(first + 1, second - first - 1), mark.process) || mark.process <= 0)
        return std::nullopt;
    const std::string_view start = text.substr(second + 1);
    unsigned long long started = 0;
    if (!start.empty() && !readBase36(start, started)) return std::nullopt;
    if (!start.empty()) mark.start = started;
    return mark;
}

// What is left of a body's name without its tail; nothing for a name that has none.
std::optional<std::string_view> withoutTail(std::string_view name) {
    if (name.size() <= kNameTail.size() ||
        !std::all_of(name.end() - kNameTail.size(), name.end(), isNameTailByte))
        return std::nullopt;
    return name.substr(0, name.size() - kNameTail.size());
}

std::optional<Mark> markOfName(std::string_view name) {
    const auto rest = withoutTail(name);
    return rest ? markOf(*rest) : std::nullopt;
}

// A part is nobody's only once the game that made it is known to be gone: no process has its number, or the
// one that has it started at another time. This one's own parts are this one's, but those of an earlier
// process of the same number; `ownStart` is this one's start, where it could be read.
bool runs(const Mark& mark, std::optional<unsigned long long> ownStart) {
    if (mark.process == getpid()) return !mark.start || !ownStart || *mark.start == *ownStart;
    if (::kill(static_cast<pid_t>(mark.process), 0) != 0 && errno == ESRCH) return false;
    if (!mark.start) return true;
    const auto start = startOf(mark.process);
    return !start || *start == *mark.start;
}

// Farther from done: more is left to come, and of as much, less came.
bool isFartherFromDone(const BodyFile& one, const BodyFile& other) {
    return std::pair(one.remaining(), other.bytes()) > std::pair(other.remaining(), one.bytes());
}

// Removes the bodies of games that no longer run, and counts those of the others. On any thread.
BodyFiles::Found listFolders(const std::set<std::string>& folders,
                             std::optional<unsigned long long> ownStart) {
    BodyFiles::Found found;
    for (const std::string& folder : folders) {
        const auto close = [](DIR* listed) { closedir(listed); };
        const std::unique_ptr<DIR, decltype(close)> listing(opendir(folder.c_str()), close);
        if (!listing) {
            found.unlisted.push_back(folder);
            continue;
        }
        while (const dirent* entry = readdir(listing.get())) {
            const std::string name = entry->d_name;
            const auto mark = markOfName(name);
            if (!mark) continue;
            const std::string path = folder + name;
            struct stat status {};
            if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) continue;
            if (!runs(*mark, ownStart)) {
                if (unlink(path.c_str()) == 0)
                    log("removing the part of a download that no running game goes on with, %s",
                        name.c_str());
            } else if (mark->process != getpid()) {
                found.bytes += static_cast<std::size_t>(status.st_size);
                ++found.files;
            }
        }
    }
    return found;
}

}  // namespace

BodyFile::BodyFile(std::string prefix, std::string address)
    : prefix_(std::move(prefix)), address_(std::move(address)) {
    BodyFiles::get().prepareFor(prefix_);
    BodyFiles::get().add(this);
    create();
}

std::size_t BodyFile::remaining() const {
    if (!length_) return std::numeric_limits<std::size_t>::max();
    return *length_ > bytes_ ? *length_ - bytes_ : 0;
}

BodyFile::~BodyFile() {
    drop();
    BodyFiles::get().remove(this);
}

bool BodyFile::create() {
    path_ = prefix_ + ownMark() + std::string(kNameTail);
    descriptor_ = mkostemp(path_.data(), O_CLOEXEC);
    if (descriptor_ < 0) path_.clear();
    bytes_ = 0;
    return isOpen();
}

BodyFile::Appended BodyFile::append(const char* bytes, std::size_t count) {
    if (!BodyFiles::get().makeRoom(*this, count)) return Appended::NoRoom;
    while (count > 0) {
        const ssize_t written = ::write(descriptor_, bytes, count);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return Appended::Failed;
        bytes += written;
        count -= written;
        bytes_ += written;
    }
    return Appended::Written;
}

bool BodyFile::truncate() {
    bytes_ = 0;
    return ::ftruncate(descriptor_, 0) == 0 && ::lseek(descriptor_, 0, SEEK_SET) == 0;
}

void BodyFile::drop() {
    close();
    if (!path_.empty()) unlink(std::exchange(path_, {}).c_str());
    dropped_ = true;
    bytes_ = 0;
    length_.reset();
}

bool BodyFile::reopenToAppend() {
    if (isOpen()) return true;
    if (path_.empty()) return dropped_ && create();
    descriptor_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    return isOpen();
}

std::string BodyFile::handOver() {
    if (!close()) return {};
    bytes_ = 0;
    return std::exchange(path_, {});
}

bool BodyFile::close() {
    return descriptor_ < 0 || ::close(std::exchange(descriptor_, -1)) == 0;
}

BodyFiles& BodyFiles::get() {
    static auto& files = *new BodyFiles;
    return files;
}

std::string BodyFiles::folderOf(const std::string& prefix) {
    const std::size_t slash = prefix.rfind('/');
    return slash == prefix.npos ? "." : prefix.substr(0, slash + 1);
}

void BodyFiles::prepareFor(const std::string& prefix) {
    if (folders_.insert(folderOf(prefix)).second) list();
    const std::vector<BodyFile*> mayGo = mayGoFor(nullptr);
    for (auto file = mayGo.begin(); file != mayGo.end() && filesOnDisk() + 1 > kMostBodiesOnDisk; ++file)
        (*file)->drop();
}

bool BodyFiles::makeRoom(const BodyFile& growing, std::size_t bytes) {
    if (bytesOnDisk() + bytes <= kMostBodyBytesOnDisk) return true;
    if (SteadyClock::now() - listed_ >= kLeastBetweenListings) listAside();
    for (BodyFile* file : mayGoFor(&growing)) {
        if (bytesOnDisk() + bytes <= kMostBodyBytesOnDisk) break;
        file->drop();
    }
    return bytesOnDisk() + bytes <= kMostBodyBytesOnDisk;
}

const BodyFile* BodyFiles::underWayToGo(const BodyFile& waiting, std::size_t bytes) const {
    std::size_t mayFree = 0;
    for (const BodyFile* file : mayGoFor(&waiting)) mayFree += file->bytes();
    const BodyFile* farthest = nullptr;
    for (const BodyFile* file : files_) {
        if (file == &waiting || !file->isOpen() || !isFartherFromDone(*file, waiting)) continue;
        mayFree += file->bytes();
        if (!farthest || isFartherFromDone(*file, *farthest)) farthest = file;
    }
    return bytesOnDisk() + bytes <= kMostBodyBytesOnDisk + mayFree ? farthest : nullptr;
}

void BodyFiles::listNowAndThen() {
    const bool grows = std::ranges::any_of(files_, &BodyFile::isOpen);
    if (grows && SteadyClock::now() - listed_ >= kMostBetweenListings) listAside();
}

std::size_t BodyFiles::bytesOnDisk() const {
    return ownBytes() + othersBytes_;
}

std::size_t BodyFiles::filesOnDisk() const {
    return ownFiles() + othersFiles_;
}

void BodyFiles::stopAsking(const std::string& address) {
    const auto found = asked_.find(address);
    if (found != asked_.end() && --found->second <= 0) asked_.erase(found);
}

void BodyFiles::list() {
    listed_ = SteadyClock::now();
    take(listFolders(folders_, ownStart()));
}

// The background thread lists them, so that a folder of thousands of pictures holds back no frame.
void BodyFiles::listAside() {
    listed_ = SteadyClock::now();
    if (std::exchange(isListingAside_, true)) return;
    const auto found = std::make_shared<Found>();
    runInBackground([found, folders = folders_, start = ownStart()] { *found = listFolders(folders, start); },
                    [this, found] {
                        isListingAside_ = false;
                        take(*found);
                    });
}

void BodyFiles::take(const Found& found) {
    othersBytes_ = found.bytes;
    othersFiles_ = found.files;
    for (const std::string& folder : found.unlisted)
        folders_.erase(folder);  // listed with the next body there
}

bool BodyFiles::isAsked(const BodyFile& file) const {
    return asked_.contains(file.address());
}

std::vector<BodyFile*> BodyFiles::mayGoFor(const BodyFile* growing) const {
    std::vector<BodyFile*> unasked, asked;
    for (BodyFile* file : files_) {
        if (file == growing || !file->exists() || file->isOpen()) continue;
        if (!isAsked(*file)) {
            unasked.push_back(file);
        } else if (!growing || isFartherFromDone(*file, *growing)) {
            asked.push_back(file);
        }
    }
    // For the number of files the smallest go first, for their bytes the largest.
    std::ranges::sort(unasked, [growing](const BodyFile* one, const BodyFile* other) {
        return growing ? one->bytes() > other->bytes() : one->bytes() < other->bytes();
    });
    std::ranges::sort(
        asked, [](const BodyFile* one, const BodyFile* other) { return isFartherFromDone(*one, *other); });
    unasked.insert(unasked.end(), asked.begin(), asked.end());
    return unasked;
}

std::size_t BodyFiles::ownBytes() const {
    std::size_t bytes = 0;
    for (const BodyFile* file : files_) bytes += file->bytes();
    return bytes;
}

std::size_t BodyFiles::ownFiles() const {
    return std::ranges::count_if(files_, &BodyFile::exists);
}

}  // namespace platform::http
