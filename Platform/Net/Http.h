#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

// HTTP and HTTPS requests. They start at once and run side by side; each is answered exactly once, at the
// start of a later frame, unless it is cancelled. Main thread only.
namespace platform::http {

// The most that an answer may hold: pictures take the first, the web services' JSON answers the second, which
// is still many times what they send. A longer answer fails.
inline constexpr std::size_t kMaxBodyBytes = 16 << 20;
inline constexpr std::size_t kMaxServiceBodyBytes = 64 << 10;

// How long a request may take. The times are real ones, whatever the game's clock says.
struct TimeLimits {
    std::chrono::milliseconds whole{60'000};    // zero for none
    std::chrono::milliseconds connect{10'000};  // for the name's look-up and the connection
    // An answer that comes slower than this for so long is given up on: a stalled server holds a slot of the
    // picture queue for seconds, not for the whole minute.
    long lowSpeedBytesPerSecond = 100;
    std::chrono::seconds lowSpeedTime{10};
    // How long a download lost on the way waits before it is taken up again, at first.
    std::chrono::milliseconds firstRetryWait{1000};
};

// For the requests that start later. Tests shorten them.
void setTimeLimits(const TimeLimits& limits);

struct Response {
    bool succeeded = false;  // a whole answer arrived, whatever its status
    int status = 0;
    std::string body;
    std::string error;  // why the answer is not ok()
    // Not ok() for no fault of what was asked: the answer was cut off on the way or stopped coming once some
    // of it had come, or the host was busy or unable for a while (408, 429, or a status of 500 and above).
    // Asking again later may bring it.
    bool lost = false;
    // Of a download that is ok(): the file that holds the body in place of `body`. The callback takes it
    // over, to keep or to remove.
    std::string bodyFile;

    bool ok() const { return succeeded && status >= 200 && status <= 299; }
};

using Callback = std::function<void(const Response&)>;

// Names a request under way. Dropping the handle does not end the request.
class Request {
public:
    Request() = default;
    explicit Request(std::uint64_t id) : id_(id) {}

    // Ends the request without a call of its callback. Harmless once it has been answered.
    void cancel() const;
    bool isPending() const;
    // Of the answer's body, so far; 0 once it has been answered.
    std::size_t receivedBytes() const;
    // Of the body, in all its attempts so far, also what came again of a body that started over; 0 once it
    // has been answered.
    std::size_t arrivedBytes() const;
    // Of the whole body, as the host announced it in the answer that the body began with; none where it
    // announced none, before the body began, or once it has been answered.
    std::optional<std::size_t> announcedBytes() const;
    // A pause would lose nothing of what came: nothing came yet, or the host allows asking for the rest.
    bool isResumable() const;
    // The host has begun to answer the attempt under way; false between attempts.
    bool isAnswered() const;
    // A paused request lets its connection go, so that its host sends nothing more, and holds no file open;
    // it is answered only once it has been resumed. A resumed request asks for the rest of the body where the
    // host allows it (its first answer offered byte ranges and named its version), and from the start where
    // it does not. Its low-speed limit leaves out the time that it was paused; its whole time limit does not.
    // What has already come is taken in first. A download's pause ends its attempt, which counts as any other
    // (see `download`): the next one waits as after a loss, unless the paused one brought enough; one in
    // which nothing came for a second had stopped coming, and brought too little. An attempt whose host had
    // not begun to answer does not count, and the next one waits as long as after the first loss.
    void pause() const;
    void resume() const;

private:
    std::uint64_t id_ = 0;
};

Request get(const std::string& url, Callback callback, std::size_t maxBodyBytes = kMaxBodyBytes);

// A GET whose body goes to a new file as it comes, so that no answer waits in memory: the file is named
// `filePrefix`, the mark of the program and six more characters, and it is removed when the request is
// cancelled or fails, but for what is kept of one that was lost or cancelled (below).
//
// A download that is lost on the way (see Response::lost) is taken up again as a resumed one is, after a wait
// of `firstRetryWait`, twice that after each attempt that brought too little, and at least what a busy host
// asks for with its Retry-After (up to five minutes, in which no download asks that host anything). It is
// answered as lost once three attempts in a row have brought too little (no more than the low-speed limit
// over the time from the end of the attempt before) or timed out. What came of five such downloads, and of
// those cancelled, is kept, closed, for the next download of the same address into the same prefix to go on
// with: past five, the one farthest from done goes, and of those as far the oldest. The rest of a body is
// joined to what came only when the host tells that it is of the same version, by a strong validator, and of
// the same length; a host that cannot give the part asked for (416) is asked for all.
Request download(const std::string& url, const std::string& filePrefix, Callback callback,
                 const TimeLimits& limits, std::size_t maxBodyBytes = kMaxBodyBytes);

// The bodies of all downloads on disk, of this game and of the other games on the same folders, those under
// way, paused or lost and those kept for a later download, hold at most so many bytes together and are at
// most so many files: this game keeps its own at every moment within what the others' left as it last found
// them. It lists the folders at least every second while a body of its grows, and, at most every tenth of a
// second, whenever one would grow past the most; two games whose bodies grow at the same time can pass it by
// what they bring between their listings. Past either, of this game's bodies, those that no screen asks for
// go first, the smallest first for their number and the largest first for their bytes; then of those asked
// for, the farthest from done first, and the nearest to done stay. A body under way goes only to make room
// for one nearer to done, and one that finds no room waits for it, holding its connection, so that no body
// under way passes the most either. A download whose body went starts again. A game removes the bodies on
// its folders of the games known to have ended when it makes its first body there, and whenever it lists
// them.
inline constexpr std::size_t kMostBodyBytesOnDisk = 100'000'000;
inline constexpr std::size_t kMostBodiesOnDisk = 100;

// A screen asks for the download of the address for as long as this lives, so that its body on disk stays
// before those of downloads that no screen asks for any more.
class Asking {
public:
    Asking() = default;  // asks for nothing
    explicit Asking(std::string address);
    ~Asking();
    Asking(Asking&& other) noexcept : address_(std::exchange(other.address_, std::nullopt)) {}
    Asking& operator=(Asking&& other) noexcept {
        std::swap(address_, other.address_);
        return *this;
    }

private:
    std::optional<std::string> address_;
};

// What the bodies of the downloads hold on disk, of this game and of the others on its folders, as last
// found.
std::size_t bodyBytesOnDisk();

// Sends the bytes as they are, with no content type.
Request post(const std::string& url, std::string body, Callback callback = {},
             std::size_t maxBodyBytes = kMaxServiceBodyBytes);

std::size_t pendingCount();
// Of the bodies of every download since the start, also those that have been answered or have gone.
std::size_t downloadedBytes();
// Ends every request without a call of its callback, as the program closes: no download is left behind.
void cancelAll();

}  // namespace platform::http
