/*
 * Turns a stream of bytes into one package through a state machine: protocol line, headers, body
 * line, ext bytes, finished. The caller feeds decode what it holds, removes as many bytes as it
 * returns and calls again; zero means that more must arrive first. The headers steer what follows,
 * since type and id tell how to read the body, and ext-data how many bytes come behind it. A
 * finished decoder must be reset before it is given the next package.
 */
#include "Classes/Network/Connection/pkg_decode.h"

#include <algorithm>

#include "Classes/Engine/Json/Json.h"
#include "Classes/Network/Connection/pkg_helper.h"
#include "Platform/Base/Log.h"

using namespace platform;

namespace {

constexpr std::string_view kKnownHeaders[] = {"type", "uid", "name", "id", "sign", "ext-data", "state"};

// The places of the two blanks of a protocol line; npos for those that it lacks.
std::pair<std::size_t, std::size_t> blanksOf(std::string_view line) {
    // "VK5 REQ 1.0" gives 3 and 7; further blanks belong to the version.
    const std::size_t first = line.find(' ');
    return {first, first == line.npos ? first : line.find(' ', first + 1)};
}

}  // namespace

bool pkg_decode::is_protocol_line(std::string_view line) {
    return blanksOf(line).second != line.npos;
}

std::size_t pkg_decode::decode(std::span<char> data) {
    if (state_ == State::ExtBytes) return parse_extra_data(std::string_view(data.data(), data.size()));
    return parse_line(data);
}

std::size_t pkg_decode::parse_line(std::span<char> data) {
    const std::string_view text(data.data(), data.size());
    if (skipping_) return skip_line(text);
    const std::size_t end = text.find('\n');
    // Without a line feed, end is npos and the bytes that have come are measured instead, so a
    // line is dropped as soon as it outgrows the limit, not when it ends.
    if (std::min(end, text.size()) > longestLine_) {
        drop_line();
        return skip_line(text);
    }
    if (end == text.npos) return 0;
    process_line(data.first(end));
    return end + 1;
}

std::size_t pkg_decode::skip_line(std::string_view data) {
    const std::size_t end = data.find('\n');
    skipping_ = end == data.npos;
    // Adds up over calls: with a limit of 10, 12 bytes and then "abc" with its line feed make 15.
    if (state_ == State::Body) bodyLineLength_ += std::min(end, data.size());
    if (skipping_) return data.size();
    if (state_ == State::Body) end_body(false);
    return end + 1;
}

// Logged once, as it starts. A header that long leaves no telling where the package ends.
void pkg_decode::drop_line() {
    if (state_ == State::ProtocolLine) {
        log("skipped a line of more than %zu bytes", longestLine_);
        return;
    }
    // The lost line may have been ext-data.
    overrun_ = state_ == State::Headers;
    log("dropped a package %s with a line of more than %zu bytes",
        excerpt(package_.get_header_name()).c_str(), longestLine_);
    dropsPackage_ = true;
}

void pkg_decode::process_line(std::span<char> bytes) {
    const std::string_view line(bytes.data(), bytes.size());
    if (state_ == State::ProtocolLine) {
        // A line that does not parse leaves the state alone, so the next one is tried.
        if (parse_protocol(line)) state_ = State::Headers;
    } else if (state_ == State::Headers) {
        if (line.empty()) {
            state_ = State::Body;
        } else if (line.find(':') == line.npos && std::ranges::count(line, ' ') == 2) {
            parse_protocol(line);  // what seemed to start this package was a stray line
        } else {
            parse_header(line);
        }
    } else if (state_ == State::Body) {
        bodyLineLength_ = line.size();
        end_body(!dropsPackage_ && parse_json(bytes));
    }
}

// The ext bytes are taken even behind an unreadable body, or the next package would be looked for
// in the middle of them. A size of zero or less means that there are none.
void pkg_decode::end_body(bool valid) {
    bodyIsValid_ = valid;
    const std::int64_t extSize = package_.header_number("ext-data");
    overrun_ = extSize > static_cast<std::int64_t>(kLongestPart);
    state_ = extSize > 0 ? State::ExtBytes : State::Finished;
}

bool pkg_decode::parse_protocol(std::string_view line) {
    const auto [first, second] = blanksOf(line);
    if (second == line.npos) {
        log(first == line.npos ? "parse protocol error for game name" : "parse protocol error for type");
        return false;
    }
    package_.p_game_name = line.substr(0, first);
    package_.p_type = line.substr(first + 1, second - first - 1);
    package_.p_version = line.substr(second + 1);
    return true;
}

bool pkg_decode::parse_header(std::string_view line) {
    const std::size_t colon = line.find(':');
    const std::string_view key = line.substr(0, colon);
    if (!expect(colon != line.npos, "parse header error for type") ||
        !expect(std::ranges::count(kKnownHeaders, key) > 0, "out switch")) {
        return false;
    }
    // Split at the first colon, so "name:a:b" gives a:b, with no blanks trimmed; a repeated header
    // replaces the earlier one.
    package_.set_header(std::string(key), std::string(line.substr(colon + 1)));
    return true;
}

bool pkg_decode::isLightEnough(const json::Weight& weight) const {
    const std::string name = excerpt(package_.get_header_name());
    if (weight.values > kMostValues) {
        log("dropped the body of a package %s of more than %zu values", name.c_str(), kMostValues);
        return false;
    }
    if (weight.longestNumber > kLongestNumber) {
        log("dropped the body of a package %s with a number of more than %zu characters", name.c_str(),
            kLongestNumber);
        return false;
    }
    return true;
}

// An enciphered line is deciphered over itself.
bool pkg_decode::parse_json(std::span<char> line) {
    // Without a type header this is kEncipheredBody, which the package's constructor sets. A type
    // other than the two known ones leaves text unset, and the body is dropped.
    const std::int64_t type = package_.header_number("type");
    std::optional<std::string_view> text;
    if (type == kPlainBody) text = std::string_view(line.data(), line.size());
    const std::optional<std::size_t> plainLength =
        type == kEncipheredBody
            ? pkg_helper::decrpy_data_in_place(line, static_cast<int>(package_.header_number("id")))
            : std::nullopt;
    if (plainLength) text = std::string_view(line.data(), *plainLength);
    // Weighed before parsing, because parsing is what takes the memory; isLightEnough logs its own
    // refusal.
    if (text && !isLightEnough(json::weigh(*text))) return false;
    if (text) package_.received_text_length = text->size();
    auto body = text ? json::parse(*text) : std::nullopt;
    if (!body) {
        log("dropped a package %s whose body cannot be read", excerpt(package_.get_header_name()).c_str());
        return false;
    }
    package_.json_data = std::move(*body);
    return true;
}

std::size_t pkg_decode::parse_extra_data(std::string_view data) {
    const auto size = static_cast<std::size_t>(package_.header_number("ext-data"));
    // Waits for the whole block. The size is above zero, as end_body enters this state only then.
    if (data.size() < size) return 0;
    package_.ext_data = data.substr(0, size);
    state_ = State::Finished;
    return size;
}
