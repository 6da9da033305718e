/*
 * Filters a received byte stream package by package, as a state machine whose state outlives the
 * call, so a package may be split at any byte. The loop in pass hands the bytes to the method for
 * the current part and goes on with what that method returns as unread. The head gathers in head_
 * until its empty line, where endHead looks up the limits by name and settles whether the package
 * is passed on, held or dropped. Body and extra bytes then follow that decision. After an overrun
 * nothing more is taken until reset.
 */
#include "Classes/Network/Connection/pkg_gate.h"

#include <algorithm>

#include "Classes/Network/Connection/Package/package.h"
#include "Classes/Network/Connection/pkg_decode.h"
#include "Platform/Base/Log.h"

namespace {

// Of the extra bytes, as in the decoder.
constexpr std::size_t kLongestPart = pkg_decode::kLongestPart;

}  // namespace

std::string pkg_gate::pass(std::string_view bytes) {
    std::string passed;
    while (!bytes.empty() && !overrun_) {
        const bool inHead = part_ == Part::ProtocolLine || part_ == Part::Headers;
        if (part_ == Part::StrayLine) {
            bytes = takeStray(bytes, passed);
        } else {
            bytes = inHead ? takeHead(bytes, passed) : takeRest(bytes, passed);
        }
    }
    return passed;
}

void pkg_gate::reset() {
    // Assigning a fresh gate clears all the state at once, the limits included, so they are moved
    // out before and put back after.
    auto limits = std::move(limits_);
    *this = pkg_gate(longestDecodedLine_);
    limits_ = std::move(limits);
}

std::string_view pkg_gate::takeHead(std::string_view bytes, std::string& passed) {
    const std::size_t end = bytes.find('\n');
    const bool ends = end != bytes.npos;
    head_.append(bytes.substr(0, ends ? end + 1 : bytes.size()));
    // The line without its line feed: with head_ "a:1\nb:2\n" and lineStart_ 4, the length is 8 -
    // 4 - 1 = 3, which gives "b:2". It is a view into head_, so it must be used before head_
    // changes.
    const std::string_view line =
        std::string_view(head_).substr(lineStart_, head_.size() - lineStart_ - ends);
    if (part_ == Part::ProtocolLine && line.size() > longestDecodedLine_) {  // the decoder passes over it
        passed += head_;
        head_.clear();
        // If the line has not ended, its remainder goes through as a stray line instead of piling
        // up in head_.
        part_ = ends ? Part::ProtocolLine : Part::StrayLine;
        return ends ? bytes.substr(end + 1) : std::string_view();
    }
    // An unfinished header line counts with what has arrived so far. Returning nothing unread ends
    // the loop in pass.
    overrun_ = line.size() > longestDecodedLine_;
    if (!ends || overrun_) return {};
    takeHeadLine(line, passed);
    return bytes.substr(end + 1);
}

void pkg_gate::takeHeadLine(std::string_view line, std::string& passed) {
    if (part_ == Part::ProtocolLine) {
        if (!pkg_decode::is_protocol_line(line)) {  // which the decoder skips
            passed += head_;
            head_.clear();
            return;
        }
        part_ = Part::Headers;
        name_.clear();
        extSize_.clear();
    } else if (line.empty()) {
        return endHead(passed);
    } else if (const std::size_t colon = line.find(':'); colon != line.npos) {
        const std::string_view key = line.substr(0, colon);
        // The split is at the first colon, so "name:a:b" gives "a:b". A repeated key overwrites
        // the earlier one, so the last counts.
        if (key == "name") name_ = line.substr(colon + 1);
        if (key == "ext-data") extSize_ = line.substr(colon + 1);
    }
    lineStart_ = head_.size();
}

void pkg_gate::endHead(std::string& passed) {
    const std::int64_t extSize = package::number_of(extSize_);
    const auto found = limits_.find(name_);
    const Limits limits = found == limits_.end() ? Limits{} : found->second;
    drops_ = false;
    if (extSize > limits.ext) {
        drop(platform::format("of %lld extra bytes, more than the %lld that it may have",
                              static_cast<long long>(extSize), static_cast<long long>(limits.ext)));
    } else if (limits.line != Limits{}.line) {
        // This also marks the package as held: a head is never empty here, and takeBody takes a
        // non-empty body_ as the sign to go on holding.
        body_ = head_;  // held until the line is known to fit
    } else {
        passed += head_;
    }
    head_.clear();
    lineStart_ = 0;
    longestLine_ = limits.line;
    bodyLength_ = 0;
    // A negative size counts as no extra bytes.
    extLeft_ = std::max<std::int64_t>(extSize, 0);
    part_ = Part::Body;
}

void pkg_gate::drop(const std::string& why) {
    platform::log("dropped a package %s %s", platform::excerpt(name_).c_str(), why.c_str());
    // Stays set until the next head ends, so the remaining body and extra bytes are still counted
    // but not passed on.
    drops_ = true;
    body_.clear();
}

std::string_view pkg_gate::takeStray(std::string_view bytes, std::string& passed) {
    const std::size_t end = bytes.find('\n');
    const std::size_t taken = end == bytes.npos ? bytes.size() : end + 1;
    passed += bytes.substr(0, taken);
    if (end != bytes.npos) part_ = Part::ProtocolLine;
    return bytes.substr(taken);
}

std::string_view pkg_gate::takeRest(std::string_view bytes, std::string& passed) {
    if (part_ == Part::Body) return bytes.substr(takeBody(bytes, passed));
    // With 10 bytes left and 4 arrived, 4 are taken and 6 stay due. Dropped packages are counted
    // down too, or the next protocol line would not be found.
    const auto taken = static_cast<std::size_t>(std::min<std::int64_t>(extLeft_, std::ssize(bytes)));
    extLeft_ -= static_cast<std::int64_t>(taken);
    if (extLeft_ == 0) part_ = Part::ProtocolLine;
    if (!drops_) passed += bytes.substr(0, taken);
    return bytes.substr(taken);
}

std::size_t pkg_gate::takeBody(std::string_view bytes, std::string& passed) {
    const std::size_t end = bytes.find('\n');
    const bool ends = end != bytes.npos;
    const std::size_t taken = ends ? end + 1 : bytes.size();
    // The line feed does not count towards the length: "{}\n" adds 2.
    bodyLength_ += taken - ends;
    if (!drops_ && bodyLength_ > longestLine_)
        drop(platform::format("whose body is longer than the %zu bytes that it may have", longestLine_));
    // A body line that is too long the decoder drops. The size of the extra bytes counts once the body has
    // ended, as in the decoder.
    const std::size_t longestExt = drops_ ? kLongestDropped : kLongestPart;
    overrun_ = bodyLength_ > kLongestDropped || (ends && extLeft_ > static_cast<std::int64_t>(longestExt));
    if (!drops_) (body_.empty() ? passed : body_) += bytes.substr(0, taken);
    if (!ends) return taken;
    part_ = extLeft_ > 0 ? Part::ExtBytes : Part::ProtocolLine;
    // The line has ended within its limit, so the held head and body go on together. After a drop,
    // or when nothing was held, body_ is empty.
    passed += body_;
    body_.clear();
    return taken;
}
