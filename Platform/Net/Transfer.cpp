#include "Platform/Net/Transfer.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <optional>
#include <string_view>
#include <utility>

#include "Platform/Base/Log.h"

namespace platform::http {
namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr char kProtocols[] = "http,https";
constexpr long kMaxRedirects = 5;

// A download lost on the way is answered once so many of its attempts in a row have brought too little.
constexpr int kMostFruitlessAttempts = 3;
// An attempt in which nothing came for so long before it was paused had stopped coming.
constexpr std::chrono::seconds kStoppedComing{1};
// The longest that a host's Retry-After keeps its downloads waiting.
constexpr std::chrono::seconds kMostRetryAfter = std::chrono::minutes(5);

std::string hostsWithoutProxy() {
    std::string hosts = "localhost,127.0.0.0/8,::1";
    for (const char* variable : {"no_proxy", "NO_PROXY"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return value == std::string("*") ? value : hosts + "," + value;
    }
    return hosts;
}

bool startsWithNoCase(std::string_view text, std::string_view start) {
    return text.size() >= start.size() &&
           std::equal(start.begin(), start.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

// Statuses that tell of the host's state, not of what was asked.
bool isPassingTrouble(long status) {
    return status == 408 || status == 429 || status >= 500;
}

bool isCutOff(CURLcode result) {
    return result == CURLE_PARTIAL_FILE || result == CURLE_RECV_ERROR || result == CURLE_SEND_ERROR ||
           result == CURLE_GOT_NOTHING;
}

std::size_t& downloaded() {
    static std::size_t bytes = 0;
    return bytes;
}

// Where an address is served from: its scheme, host and port; the address itself when it does not parse.
std::string originOf(const std::string& url) {
    const std::unique_ptr<CURLU, CurlUrlCleanup> parsed(curl().url());
    if (!parsed || curl().urlSet(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return url;
    std::string origin;
    for (const CURLUPart part : {CURLUPART_SCHEME, CURLUPART_HOST, CURLUPART_PORT}) {
        char* value = nullptr;
        if (curl().urlGet(parsed.get(), part, &value, CURLU_DEFAULT_PORT) == CURLUE_OK) origin += value;
        curl().free(value);
        origin += '/';
    }
    return origin;
}

// Until when the downloads leave each host alone that asked for that with its Retry-After.
std::map<std::string, SteadyClock::time_point>& restingHosts() {
    static auto& hosts = *new std::map<std::string, SteadyClock::time_point>;
    return hosts;
}

void noteRest(const std::string& origin, SteadyClock::time_point until) {
    const auto now = SteadyClock::now();
    std::erase_if(restingHosts(), [now](const auto& host) { return host.second <= now; });
    SteadyClock::time_point& rest = restingHosts()[origin];
    rest = std::max(rest, until);
}

SteadyClock::time_point restOf(const std::string& origin) {
    const auto found = restingHosts().find(origin);
    return found == restingHosts().end() ? SteadyClock::time_point() : found->second;
}

// Of an HTTP date; -1 when there is none.
std::time_t secondsOf(const std::string& date) {
    return date.empty() ? -1 : curl().getdate(date.c_str(), nullptr);
}

}  // namespace

void Transfer::Heard::hear(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' '))
        line.remove_suffix(1);
    const auto valueOf = [&](std::string_view name) -> std::optional<std::string_view> {
        if (!startsWithNoCase(line, name)) return std::nullopt;
        std::string_view value = line.substr(name.size());
        while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
        return value;
    };
    if (const auto ranges = valueOf("accept-ranges:")) {
        offersRanges = ranges->find("bytes") != ranges->npos;
    } else if (const auto tag = valueOf("etag:")) {
        if (!tag->starts_with("W/")) strongTag = *tag;
    } else if (const auto modified = valueOf("last-modified:")) {
        lastModified = *modified;
    } else if (const auto sent = valueOf("date:")) {
        date = *sent;
    } else if (const auto wait = valueOf("retry-after:")) {
        retryAfter = *wait;
    } else if (const auto bytes = valueOf("content-length:")) {
        std::size_t count = 0;
        if (std::from_chars(bytes->data(), bytes->data() + bytes->size(), count).ec == std::errc{})
            length = count;
    } else if (const auto range = valueOf("content-range:")) {
        std::size_t first = 0, last = 0, total = 0;
        if (std::sscanf(std::string(*range).c_str(), "bytes %zu-%zu/%zu", &first, &last, &total) == 3) {
            rangeStart = first;
            rangeTotal = total;
        }
    }
}

std::string Transfer::Heard::validator() const {
    if (!strongTag.empty()) return strongTag;
    const std::time_t modified = secondsOf(lastModified);
    const std::time_t sent = secondsOf(date);
    return modified >= 0 && sent >= 0 && sent - modified >= 1 ? lastModified : "";
}

std::chrono::seconds Transfer::Heard::retryAfterSeconds() const {
    const char* end = retryAfter.data() + retryAfter.size();
    long long seconds = 0;
    const auto [stop, error] = std::from_chars(retryAfter.data(), end, seconds);
    if (error == std::errc::result_out_of_range) return kMostRetryAfter;
    if (error != std::errc{} || stop != end) {
        const std::time_t until = secondsOf(retryAfter);
        const std::time_t sent = secondsOf(date);
        seconds = until < 0 ? 0 : until - (sent >= 0 ? sent : std::time(nullptr));
    }
    return std::clamp(std::chrono::seconds(seconds), std::chrono::seconds::zero(), kMostRetryAfter);
}

Transfer::Transfer(CURLM* multi, const std::string& url, std::optional<std::string> body, Callback callback,
                   std::size_t maxBodyBytes, const TimeLimits& limits, PartialBody download)
    : multi_(multi),
      origin_(download.file ? originOf(url) : std::string()),
      body_(std::move(body)),
      callback_(std::move(callback)),
      maxBodyBytes_(maxBodyBytes),
      limits_(limits),
      bodyFile_(std::move(download.file)),
      deadline_(limits.whole > std::chrono::milliseconds::zero() ? SteadyClock::now() + limits.whole
                                                                 : SteadyClock::time_point::max()),
      somethingCame_(bodyFile_ && bodyFile_->bytes() > 0),
      offersRanges_(somethingCame_),
      version_(std::move(download.version)),
      length_(download.length) {
    set(CURLOPT_URL, url.c_str());
    set(CURLOPT_PROTOCOLS_STR, kProtocols);
    set(CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, kMaxRedirects);
    set(CURLOPT_NOPROXY, hostsWithoutProxy().c_str());
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_QUICK_EXIT, 1L);  // or cancelling would wait for a name look-up
    set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.connect.count()));
    set(CURLOPT_LOW_SPEED_LIMIT, limits.lowSpeedBytesPerSecond);
    // Refuses an answer whose told length is too long before it comes; receive() catches the others.
    set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBodyBytes_));
    set(CURLOPT_WRITEFUNCTION, &Transfer::receive);
    set(CURLOPT_WRITEDATA, this);
    set(CURLOPT_HEADERFUNCTION, &Transfer::hear);
    set(CURLOPT_HEADERDATA, this);
    set(CURLOPT_PRIVATE, this);
    if (bodyFile_ && !bodyFile_->exists()) result_ = CURLE_WRITE_ERROR;
    nextAttempt_ = SteadyClock::now();
    startIfDue();
}

void Transfer::finish(CURLcode result) {
    noteSpeed();
    leaveMulti();
    if (result == CURLE_OK) placeBody();
    if (result == CURLE_OK && place_ != Place::Error && heard_.rangeTotal && kept() != *heard_.rangeTotal)
        result = CURLE_PARTIAL_FILE;
    // An attempt that stopped coming brought too little to be worth it, whatever came; so did one whose body
    // grew by no more than the low-speed limit allows over its time.
    const std::size_t grown = kept() > keptAtAttempt_ ? kept() - keptAtAttempt_ : 0;
    const bool brought = result != CURLE_OPERATION_TIMEDOUT && broughtEnough(grown);
    countAttempt(brought);
    noteRetryAfter();
    const Next next = nextAfter(result);
    lost_ = next != Next::Answer;
    if (!bodyFile_ || !lost_ || fruitless_ >= kMostFruitlessAttempts) {
        result_ = result;
        return;
    }
    bodyFile_->closeKeepingContents();
    if (next == Next::StartOver) offersRanges_ = false;
    if (result == CURLE_OPERATION_TIMEDOUT) slowFor_ = {};  // the next attempt has all the low-speed time
    nextAttempt_ = SteadyClock::now();
    if (next == Next::Retake)
        *nextAttempt_ += std::max<SteadyClock::duration>(waitBeforeRetake(brought), retryAfter_);
}

void Transfer::startIfDue() {
    if (paused_ || result_ || inMulti_ || !nextAttempt_) return;
    if (bodyFile_ && !restingHosts().empty()) nextAttempt_ = std::max(*nextAttempt_, restOf(origin_));
    if (SteadyClock::now() < *nextAttempt_) return;
    nextAttempt_.reset();
    attempt(remainingLowSpeedTime());
}

bool Transfer::isOver() const {
    return !paused_ && (result_ || SteadyClock::now() >= deadline_);
}

void Transfer::pause(bool paused) {
    if (std::exchange(paused_, paused) == paused || result_) return;
    const auto now = SteadyClock::now();
    if (!paused) {
        attemptTimeFrom_ += now - pausedAt_;
        return startIfDue();
    }
    pausedAt_ = now;
    if (waitingForRoom_ > 0) lastArrival_ = now;  // the host did not stop: what came waits for room
    if (inMulti_) {
        noteSpeed();
        leaveMulti();
        nextAttempt_ = now;
        if (bodyFile_) endPausedAttempt();
    }
    if (bodyFile_) bodyFile_->closeKeepingContents();
}

// What came in it counts, also what came again of a body that started over: the pause threw that away, not
// the host. One that had stopped coming brought too little, whatever came before, as one that times out. One
// whose host had not answered yet is not counted: the pause ended it, not the host, and the time that it
// waited still counts towards the low-speed limit. Three in a row that brought too little end the download as
// a time-out would.
void Transfer::endPausedAttempt() {
    if (!answered_) {
        *nextAttempt_ += limits_.firstRetryWait;
        return;
    }
    const bool stopped = SteadyClock::now() - lastArrival_ >= kStoppedComing;
    const bool brought = !stopped && broughtEnough(receivedInAttempt_);
    countAttempt(brought);
    if (fruitless_ >= kMostFruitlessAttempts) {
        result_ = CURLE_OPERATION_TIMEDOUT;
        lost_ = somethingCame_;
    } else if (!brought) {
        *nextAttempt_ += waitBeforeRetake(brought);
    }
}

std::optional<PartialBody> Transfer::leaveBody() {
    const bool isLeft = result_ ? lost_ : SteadyClock::now() < deadline_;
    if (!isLeft || !bodyFile_ || !mayAskForTheRest()) return std::nullopt;
    noteSpeed();
    leaveMulti();
    bodyFile_->closeKeepingContents();
    return PartialBody{std::move(bodyFile_), version_, length_};
}

void Transfer::dropBody() {
    if (result_ || !bodyFile_) return;
    if (inMulti_) {
        noteSpeed();
        leaveMulti();
        nextAttempt_ = SteadyClock::now();
    }
    bodyFile_->drop();
    offersRanges_ = false;
    version_.clear();
    length_.reset();
}

void Transfer::answer() {
    CURLcode result = result_.value_or(CURLE_OPERATION_TIMEDOUT);
    const long status = this->status();
    std::string file;
    if (result == CURLE_OK && bodyFile_) {
        file = bodyFile_->handOver();
        if (file.empty()) result = CURLE_WRITE_ERROR;
    }
    Response response{.succeeded = result == CURLE_OK, .status = static_cast<int>(status), .lost = lost_};
    if (response.succeeded) response.body = std::move(place_ == Place::Error ? errorBody_ : received_);
    if (response.ok()) response.bodyFile = std::exchange(file, {});
    if (!file.empty()) unlink(file.c_str());  // an answer that is not ok
    if (!response.ok()) {
        response.error = response.succeeded ? format("HTTP status %ld", status) : curl().easyStrerror(result);
    }
    if (callback_) callback_(response);
}

std::size_t Transfer::downloadedBytes() {
    return downloaded();
}

void Transfer::tryToGrow() {
    if (std::exchange(waitingForRoom_, 0) > 0 && inMulti_) curl().easyPause(easy_.get(), CURLPAUSE_CONT);
}

long Transfer::status() const {
    long status = 0;
    curl().easyGetinfo(easy_.get(), CURLINFO_RESPONSE_CODE, &status);
    return status;
}

// Only for a part that can be told to belong to what came: of the same version and the same length.
bool Transfer::mayAskForTheRest() const {
    return !body_ && kept() > 0 && offersRanges_ && !version_.empty() && length_ && kept() < *length_;
}

// A new connection, asking for the rest where the host allows it.
void Transfer::attempt(std::chrono::seconds lowSpeedTime) {
    keptAtAttempt_ = kept();
    receivedInAttempt_ = 0;
    heard_ = {};
    place_ = Place::Undecided;
    askedForTheRest_ = false;
    answered_ = false;
    if (lowSpeedTime <= std::chrono::seconds::zero()) return finish(CURLE_OPERATION_TIMEDOUT);
    if (bodyFile_ && !bodyFile_->reopenToAppend()) return finish(CURLE_WRITE_ERROR);
    headers_.reset();
    if (body_) {
        // A header without a value removes the one that curl would add.
        headers_.reset(curl().slistAppend(curl().slistAppend(nullptr, "Content-Type:"), "Expect:"));
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body_->size()));
        set(CURLOPT_POSTFIELDS, body_->data());
    } else if (mayAskForTheRest()) {
        const std::string range = format("Range: bytes=%zu-", kept());
        const std::string ifRange = "If-Range: " + version_;
        headers_.reset(curl().slistAppend(curl().slistAppend(nullptr, range.c_str()), ifRange.c_str()));
        askedForTheRest_ = true;
    }
    set(CURLOPT_HTTPHEADER, headers_.get());
    set(CURLOPT_LOW_SPEED_TIME, static_cast<long>(lowSpeedTime.count()));
    attemptStart_ = SteadyClock::now();
    if (curl().multiAddHandle(multi_, easy_.get()) != CURLM_OK) return finish(CURLE_FAILED_INIT);
    inMulti_ = true;
}

// What curl holds of a body that waits for room goes, or it would come first on the next connection.
void Transfer::leaveMulti() {
    if (!std::exchange(inMulti_, false)) return;
    if (std::exchange(waitingForRoom_, 0) > 0) {
        dropsWhatWaits_ = true;
        curl().easyPause(easy_.get(), CURLPAUSE_CONT);
        dropsWhatWaits_ = false;
    }
    curl().multiRemoveHandle(multi_, easy_.get());
}

// The time that an attempt spent below the low-speed limit counts towards the next one's. Whatever came
// counts, also what came again of a body that started over.
void Transfer::noteSpeed() {
    if (!inMulti_) return;
    const std::chrono::duration<double> spent = SteadyClock::now() - attemptStart_;
    const bool isSlow = static_cast<double>(receivedInAttempt_) <
                        static_cast<double>(limits_.lowSpeedBytesPerSecond) * spent.count();
    slowFor_ = isSlow ? slowFor_ + spent : std::chrono::duration<double>::zero();
}

std::chrono::seconds Transfer::remainingLowSpeedTime() const {
    return std::chrono::ceil<std::chrono::seconds>(limits_.lowSpeedTime - slowFor_);
}

// A part that does not fit is asked for again whole. A transfer cut off, or whose host is in passing trouble,
// or that timed out once something came, is lost on the way; one that timed out with nothing is refused.
Transfer::Next Transfer::nextAfter(CURLcode result) const {
    const bool answered = result == CURLE_OK && place_ == Place::Error;
    if (askedForTheRest_ && (place_ == Place::Mismatch || (answered && status() == 416)))
        return Next::StartOver;
    const bool lost = place_ == Place::Mismatch || isCutOff(result) ||
                      (answered && isPassingTrouble(status())) ||
                      (result == CURLE_OPERATION_TIMEDOUT && somethingCame_);
    return lost ? Next::Retake : Next::Answer;
}

// More than the low-speed limit over the attempt's time, so that a host that sends a little on each
// connection is not asked again without end, as a steady one as slow would be given up.
bool Transfer::broughtEnough(std::size_t bytes) const {
    const std::chrono::duration<double> time = SteadyClock::now() - attemptTimeFrom_;
    return static_cast<double>(bytes) > static_cast<double>(limits_.lowSpeedBytesPerSecond) * time.count();
}

void Transfer::countAttempt(bool brought) {
    fruitless_ = brought ? 0 : fruitless_ + 1;
    attemptTimeFrom_ = SteadyClock::now();
}

// About a second; twice as long after each attempt in a row that brought too little.
std::chrono::milliseconds Transfer::waitBeforeRetake(bool brought) const {
    return brought ? limits_.firstRetryWait : limits_.firstRetryWait * (1 << (fruitless_ - 1));
}

// A host that is busy (429 or 503) may tell how long to leave it alone; the downloads keep to that.
void Transfer::noteRetryAfter() {
    const long status = this->status();
    retryAfter_ = {};
    if (place_ != Place::Error || (status != 429 && status != 503) || heard_.retryAfter.empty()) return;
    retryAfter_ = heard_.retryAfterSeconds();
    if (!bodyFile_ || retryAfter_ <= std::chrono::seconds::zero()) return;
    const auto until = SteadyClock::now() + retryAfter_;
    noteRest(origin_, until);
    char* answered = nullptr;
    if (curl().easyGetinfo(easy_.get(), CURLINFO_EFFECTIVE_URL, &answered) == CURLE_OK && answered)
        noteRest(originOf(answered), until);
}

void Transfer::placeBody() {
    if (place_ != Place::Undecided) return;
    const long status = this->status();
    if (status < 200 || status > 299) {
        place_ = Place::Error;
    } else if (status == 206 && askedForTheRest_) {
        place_ = partFollows() ? Place::Continues : Place::Mismatch;
    } else if (status == 206 && heard_.rangeStart != 0) {
        place_ = Place::Mismatch;  // a part that was not asked for, of which what comes before is missing
    } else {
        place_ = Place::Fresh;
        kept_ = 0;
        received_.clear();
        if (bodyFile_ && !bodyFile_->truncate()) place_ = Place::Mismatch;
        offersRanges_ = heard_.offersRanges;
        version_ = heard_.validator();
        length_ = status == 206 ? heard_.rangeTotal : heard_.length;
        if (bodyFile_) bodyFile_->setLength(length_);
    }
    if (place_ == Place::Mismatch) offersRanges_ = false;
}

// The part starts where the body stopped, of the same version and of the same whole length, as joining two
// parts requires.
bool Transfer::partFollows() const {
    return heard_.rangeStart == kept() && heard_.rangeTotal == length_ && heard_.validator() == version_;
}

std::size_t Transfer::hear(char* bytes, std::size_t, std::size_t count, void* transfer) {
    Transfer& self = *static_cast<Transfer*>(transfer);
    const std::string_view line(bytes, count);
    self.answered_ = true;
    self.lastArrival_ = SteadyClock::now();
    if (line.starts_with("HTTP/")) {
        self.heard_ = {};
    } else {
        self.heard_.hear(line);
    }
    return count;
}

std::size_t Transfer::receive(char* bytes, std::size_t, std::size_t count, void* transfer) {
    Transfer& self = *static_cast<Transfer*>(transfer);
    if (self.dropsWhatWaits_) return count;
    self.lastArrival_ = SteadyClock::now();
    self.placeBody();
    if (self.place_ == Place::Mismatch) return 0;
    std::string& kept = self.place_ == Place::Error ? self.errorBody_ : self.received_;
    const std::size_t before = self.place_ == Place::Error ? kept.size() : self.kept();
    if (before + count > self.maxBodyBytes_) return 0;
    if (self.place_ == Place::Error) {
        if (!self.bodyFile_) kept.append(bytes, count);  // a download's is of no use
        return count;
    }
    if (self.bodyFile_) {
        switch (self.bodyFile_->append(bytes, count)) {
            case BodyFile::Appended::Written: break;
            case BodyFile::Appended::NoRoom: self.waitingForRoom_ = count; return CURL_WRITEFUNC_PAUSE;
            case BodyFile::Appended::Failed: return 0;
        }
        downloaded() += count;
    } else {
        kept.append(bytes, count);
        self.kept_ += count;
    }
    self.receivedInAttempt_ += count;
    self.arrived_ += count;
    self.somethingCame_ = true;
    return count;
}

}  // namespace platform::http
