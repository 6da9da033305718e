#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <string_view>

#include "Classes/Network/Connection/pkg_decode.h"

// Stands between the socket and the decoder, and follows the packages of the received stream as they arrive,
// by the decoder's rules. A package whose extra bytes or body line pass the limits for its name never reaches
// the decoder: its bytes are dropped as they come, so that it holds up nothing, and it may be far longer than
// any package that is read. Only the head of a package, from its protocol line to the empty line that ends
// its headers, waits here until the name and the size are known; and the body of a package whose line is
// limited, until it ends within the limit.
class pkg_gate {
public:
    // How far a line or a dropped package may go on before the stream is given up on: a line longer than
    // the decoder reads is dropped with its package, but one that goes on this long has lost its end.
    static constexpr std::size_t kLongestDropped = 64 << 20;

    pkg_gate() = default;
    // Follows a decoder of that longest line.
    explicit pkg_gate(std::size_t longestLine) : longestDecodedLine_(longestLine) {}

    void limit_ext_data(const std::string& name, std::int64_t largest) { limits_[name].ext = largest; }
    void limit_line(const std::string& name, std::size_t longest) { limits_[name].line = longest; }

    // Gives what of the bytes goes on to the decoder.
    std::string pass(std::string_view bytes);

    std::size_t held_bytes() const { return head_.size() + body_.size(); }
    // A line of a head, a line without end or an ext block passed the limit of any package, and there is no
    // telling what follows.
    bool is_overrun() const { return overrun_; }
    // Forgets the stream; the limits stay.
    void reset();

private:
    enum class Part { ProtocolLine, StrayLine, Headers, Body, ExtBytes };

    struct Limits {
        std::int64_t ext = std::numeric_limits<std::int64_t>::max();
        std::size_t line = std::numeric_limits<std::size_t>::max();
    };

    std::string_view takeHead(std::string_view bytes, std::string& passed);
    void takeHeadLine(std::string_view line, std::string& passed);
    void endHead(std::string& passed);
    std::string_view takeStray(std::string_view bytes, std::string& passed);
    std::string_view takeRest(std::string_view bytes, std::string& passed);
    std::size_t takeBody(std::string_view bytes, std::string& passed);
    void drop(const std::string& why);

    std::size_t longestDecodedLine_ = pkg_decode::kLongestPart;
    std::map<std::string, Limits, std::less<>> limits_;
    Part part_ = Part::ProtocolLine;
    std::string head_;  // what waits of the head, ending in an unfinished line
    std::size_t lineStart_ = 0;
    std::string name_;
    std::string extSize_;
    bool drops_ = false;  // the package that is being read
    std::size_t longestLine_ = 0;
    std::string body_;            // what waits of its body while it might pass its limit
    std::size_t bodyLength_ = 0;  // so far
    std::int64_t extLeft_ = 0;
    bool overrun_ = false;
};
