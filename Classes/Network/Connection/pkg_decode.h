#pragma once

#include <span>

#include "Classes/Engine/Json/Json.h"
#include "Classes/Network/Connection/Package/package.h"

// Rebuilds packages from the received bytes, a line at a time. The format is that of pkg_encode.
class pkg_decode {
public:
    // No line and no ext block may be longer. The longest replies are lists of 1,000 entries, the most that
    // is read of one: 1,000 mails or photo comments whose title and text are as long as they show (64 and
    // 1,000 characters) take about 7.5 MB in Thai, where a character costs about 7 bytes enciphered.
    static constexpr std::size_t kLongestPart = 8 << 20;
    // A body of more values is not read: parsed, each takes a few hundred bytes.
    static constexpr std::size_t kMostValues = 1 << 16;
    // Nor one with a longer number. A whole number of 64 bits takes at most 20 characters with its sign. A
    // fraction written so that it reads back the same has at most 17 digits, and the writers of JavaScript
    // and Go's JSON write one without an exponent down to a millionth: -0.0000012345678901234567, 25
    // characters; with an exponent it takes at most 24. The reader takes every number but a whole one of 64
    // bits through a text stream, at a cost that grows with its length: 65,000 numbers of 122 digits would
    // take a frame of a quarter of a second.
    static constexpr std::size_t kLongestNumber = 25;

    pkg_decode() = default;
    // Of a line that is longer than that.
    explicit pkg_decode(std::size_t longestLine) : longestLine_(longestLine) {}

    // Game, type and version, apart by blanks; any other line before the headers is skipped.
    static bool is_protocol_line(std::string_view line);

    // Takes at most one line, or the ext block, and gives the number of bytes taken, which it may overwrite.
    // Of a line that is too long it takes whatever has come, keeps none of it, and drops its package.
    std::size_t decode(std::span<char> data);

    bool is_finish() const { return state_ == State::Finished; }
    // Of a finished package: false when its body could not be read.
    bool is_valid() const { return bodyIsValid_; }
    // Of the line that held the body, as it arrived, or as far as it was passed over.
    std::size_t body_line_length() const { return bodyLineLength_; }
    // A header line is too long, or the ext block longer than kLongestPart, and there is no telling where the
    // next package starts.
    bool is_overrun() const { return overrun_; }
    const package* get_package() const { return &package_; }
    void reset() { *this = pkg_decode(longestLine_); }

private:
    enum class State { ProtocolLine, Headers, Body, ExtBytes, Finished };

    std::size_t parse_line(std::span<char> data);
    std::size_t skip_line(std::string_view data);
    void drop_line();
    std::size_t parse_extra_data(std::string_view data);
    void process_line(std::span<char> line);
    void end_body(bool valid);
    bool parse_protocol(std::string_view line);
    bool parse_header(std::string_view line);
    bool parse_json(std::span<char> line);
    bool isLightEnough(const json::Weight& weight) const;

    std::size_t longestLine_ = kLongestPart;
    package package_;
    State state_ = State::ProtocolLine;
    bool bodyIsValid_ = false;
    std::size_t bodyLineLength_ = 0;
    bool overrun_ = false;
    bool skipping_ = false;      // the rest of a line that is too long
    bool dropsPackage_ = false;  // for one of its lines was
};
