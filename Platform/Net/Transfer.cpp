#include "Platform/Net/Transfer.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "Platform/Base/Log.h"

namespace platform::http {
namespace {

constexpr char kProtocols[] = "http,https";
constexpr long kMaxRedirects = 5;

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

constexpr int kMostAttempts = 16;

std::size_t& downloaded() {
    static std::size_t bytes = 0;
    return bytes;
}

}  // namespace

BodyFile::BodyFile(const std::string& prefix) : path_(prefix + "XXXXXX") {
    descriptor_ = mkostemp(path_.data(), O_CLOEXEC);
    if (descriptor_ < 0) path_.clear();
}

BodyFile::~BodyFile() {
    close();
    if (!path_.empty()) unlink(path_.c_str());
}

bool BodyFile::append(const char* bytes, std::size_t count) {
    while (count > 0) {
        const ssize_t written = ::write(descriptor_, bytes, count);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes += written;
        count -= written;
    }
    return true;
}

bool BodyFile::truncate() {
    return ::ftruncate(descriptor_, 0) == 0 && ::lseek(descriptor_, 0, SEEK_SET) == 0;
}

bool BodyFile::reopenToAppend() {
    if (!isOpen() && !path_.empty()) descriptor_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    return isOpen();
}

std::string BodyFile::handOver() {
    if (!close()) return {};
    return std::exchange(path_, {});
}

bool BodyFile::close() {
    return descriptor_ < 0 || ::close(std::exchange(descriptor_, -1)) == 0;
}

void Transfer::Heard::hear(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    const auto valueOf = [&](std::string_view name) -> std::optional<std::string_view> {
        if (!startsWithNoCase(line, name)) return std::nullopt;
        std::string_view value = line.substr(name.size());
        while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
        return value;
    };
    if (const auto ranges = valueOf("accept-ranges:")) {
        offersRanges = ranges->find("bytes") != ranges->npos;
    } else if (const auto tag = valueOf("etag:")) {
        if (!tag->starts_with("W/")) version = *tag;
    } else if (const auto date = valueOf("last-modified:")) {
        if (version.empty()) version = *date;
    } else if (const auto range = valueOf("content-range:")) {
        std::size_t first = 0, last = 0, total = 0;
        if (std::sscanf(std::string(*range).c_str(), "bytes %zu-%zu/%zu", &first, &last, &total) == 3) {
            rangeStart = first;
            rangeTotal = total;
        }
    }
}

Transfer::Transfer(CURLM* multi, const std::string& url, std::optional<std::string> body, Callback callback,
                   std::size_t maxBodyBytes, const TimeLimits& limits, std::unique_ptr<BodyFile> bodyFile)
    : multi_(multi),
      body_(std::move(body)),
      callback_(std::move(callback)),
      maxBodyBytes_(maxBodyBytes),
      limits_(limits),
      bodyFile_(std::move(bodyFile)),
      deadline_(limits.whole > std::chrono::milliseconds::zero() ? SteadyClock::now() + limits.whole
                                                                 : SteadyClock::time_point::max()) {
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
    if (bodyFile_ && !bodyFile_->isOpen()) result_ = CURLE_WRITE_ERROR;
    attempt(limits.lowSpeedTime);
}

void Transfer::finish(CURLcode result) {
    if (result == CURLE_OK) placeBody();
    if (result == CURLE_OK && place_ != Place::Error && heard_.rangeTotal && kept_ != *heard_.rangeTotal)
        result = CURLE_PARTIAL_FILE;
    lost_ = place_ == Place::Mismatch || isCutOff(result) ||
            (result == CURLE_OK && place_ == Place::Error && isPassingTrouble(status()));
    const bool brought = kept_ > keptAtAttempt_;
    fruitless_ = brought ? 0 : fruitless_ + 1;
    if (bodyFile_ && lost_ && fruitless_ < 2 && attempts_ < kMostAttempts) {
        leaveMulti();
        return attempt(remainingLowSpeedTime());
    }
    result_ = result;
}

bool Transfer::isOver() const {
    return !paused_ && (result_ || SteadyClock::now() >= deadline_);
}

void Transfer::pause(bool paused) {
    if (std::exchange(paused_, paused) == paused || result_) return;
    if (paused) {
        noteSpeed();
        leaveMulti();
        if (bodyFile_) bodyFile_->closeKeepingContents();
    } else {
        attempt(remainingLowSpeedTime());
    }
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
        response.error = response.succeeded ? format("HTTP status %ld", status) : curl_easy_strerror(result);
    }
    if (callback_) callback_(response);
}

std::size_t Transfer::downloadedBytes() {
    return downloaded();
}

long Transfer::status() const {
    long status = 0;
    curl_easy_getinfo(easy_.get(), CURLINFO_RESPONSE_CODE, &status);
    return status;
}

// A new connection, asking for the rest where the host allows it.
void Transfer::attempt(std::chrono::seconds lowSpeedTime) {
    if (result_) return;
    if (lowSpeedTime <= std::chrono::seconds::zero()) return finish(CURLE_OPERATION_TIMEDOUT);
    if (bodyFile_ && !bodyFile_->reopenToAppend()) return finish(CURLE_WRITE_ERROR);
    ++attempts_;
    headers_.reset();
    if (body_) {
        // A header without a value removes the one that curl would add.
        headers_.reset(curl_slist_append(curl_slist_append(nullptr, "Content-Type:"), "Expect:"));
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body_->size()));
        set(CURLOPT_POSTFIELDS, body_->data());
    } else if (kept_ > 0 && offersRanges_ && !version_.empty()) {
        const std::string range = format("Range: bytes=%zu-", kept_);
        const std::string ifRange = "If-Range: " + version_;
        headers_.reset(curl_slist_append(curl_slist_append(nullptr, range.c_str()), ifRange.c_str()));
    }
    set(CURLOPT_HTTPHEADER, headers_.get());
    set(CURLOPT_LOW_SPEED_TIME, static_cast<long>(lowSpeedTime.count()));
    heard_ = {};
    place_ = Place::Undecided;
    keptAtAttempt_ = kept_;
    attemptStart_ = SteadyClock::now();
    if (curl_multi_add_handle(multi_, easy_.get()) != CURLM_OK) return finish(CURLE_FAILED_INIT);
    inMulti_ = true;
}

void Transfer::leaveMulti() {
    if (std::exchange(inMulti_, false)) curl_multi_remove_handle(multi_, easy_.get());
}

// The time that an attempt spent below the low-speed limit counts towards the next one's.
void Transfer::noteSpeed() {
    const std::chrono::duration<double> spent = SteadyClock::now() - attemptStart_;
    const double brought = static_cast<double>(kept_ - std::min(kept_, keptAtAttempt_));
    const bool isSlow = brought < static_cast<double>(limits_.lowSpeedBytesPerSecond) * spent.count();
    slowFor_ = isSlow ? slowFor_ + spent : std::chrono::duration<double>::zero();
}

std::chrono::seconds Transfer::remainingLowSpeedTime() const {
    return std::chrono::ceil<std::chrono::seconds>(limits_.lowSpeedTime - slowFor_);
}

void Transfer::placeBody() {
    if (place_ != Place::Undecided) return;
    const long status = this->status();
    if (status < 200 || status > 299) {
        place_ = Place::Error;
    } else if (status == 206 && kept_ > 0) {
        place_ = heard_.rangeStart == kept_ ? Place::Continues : Place::Mismatch;
    } else {
        place_ = Place::Fresh;
        kept_ = 0;
        received_.clear();
        if (bodyFile_ && !bodyFile_->truncate()) place_ = Place::Mismatch;
        offersRanges_ = heard_.offersRanges;
        version_ = heard_.version;
    }
    if (place_ == Place::Mismatch) offersRanges_ = false;
}

std::size_t Transfer::hear(char* bytes, std::size_t, std::size_t count, void* transfer) {
    Transfer& self = *static_cast<Transfer*>(transfer);
    const std::string_view line(bytes, count);
    if (line.starts_with("HTTP/")) {
        self.heard_ = {};
    } else {
        self.heard_.hear(line);
    }
    return count;
}

std::size_t Transfer::receive(char* bytes, std::size_t, std::size_t count, void* transfer) {
    Transfer& self = *static_cast<Transfer*>(transfer);
    self.placeBody();
    if (self.place_ == Place::Mismatch) return 0;
    std::string& kept = self.place_ == Place::Error ? self.errorBody_ : self.received_;
    const std::size_t before = self.place_ == Place::Error ? kept.size() : self.kept_;
    if (before + count > self.maxBodyBytes_) return 0;
    if (self.place_ == Place::Error) {
        if (!self.bodyFile_) kept.append(bytes, count);  // a download's is of no use
        return count;
    }
    if (self.bodyFile_) {
        if (!self.bodyFile_->append(bytes, count)) return 0;
        downloaded() += count;
    } else {
        kept.append(bytes, count);
    }
    self.kept_ += count;
    return count;
}

}  // namespace platform::http
