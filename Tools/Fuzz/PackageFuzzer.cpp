// Feeds any bytes to the package decoder, as the connection does with what the socket delivers: straight, and
// through the gate in pieces, which must leave out the packages over its limits and nothing else. The decoder
// reads short lines only, so that the passing over of longer ones is tried too.

#include <vector>

#include "Classes/Network/Connection/pkg_decode.h"
#include "Classes/Network/Connection/pkg_gate.h"
#include "Tools/Fuzz/Fuzzer.h"

namespace {

constexpr const char* kLimitedName = "room_chat";
constexpr std::int64_t kLargestExtData = 2;
constexpr std::size_t kLongestLine = 24;
constexpr std::size_t kLongestDecodedLine = 40;

// What the framing of a finished package decides: its headers, a plain body and the extra bytes. Each run
// numbers the packages that come without an id anew, and an enciphered body depends on that number.
std::string describe(const pkg_decode& decoder) {
    const package& received = *decoder.get_package();
    std::string text;
    for (const char* key : {"type", "uid", "name", "sign", "ext-data", "state"})
        text += received.find_value_in_header(key) + "\n";
    if (received.header_number("type") == kPlainBody)
        text += decoder.is_valid() ? received.get_json_data().toStyledString() : "invalid";
    return text + "\n" + received.get_ext_data();
}

bool isLimited(const pkg_decode& decoder) {
    const package& received = *decoder.get_package();
    return received.get_header_name() == kLimitedName &&
           (received.header_number("ext-data") > kLargestExtData ||
            decoder.body_line_length() > kLongestLine);
}

// The packages of the bytes, taken in pieces of the size given as they arrive; false once overrun.
bool decode(std::string_view bytes, std::size_t pieceSize, pkg_gate* gate, std::vector<std::string>& out) {
    pkg_decode decoder(kLongestDecodedLine);
    std::string buffer;
    for (std::size_t offset = 0; offset < bytes.size() || !buffer.empty();) {
        if (offset < bytes.size()) {
            const std::string_view piece = bytes.substr(offset, pieceSize);
            offset += piece.size();
            buffer += gate ? gate->pass(piece) : std::string(piece);
        }
        const std::size_t taken = decoder.decode(buffer);
        require(taken <= buffer.size());
        buffer.erase(0, taken);
        if (decoder.is_overrun()) return false;
        if (taken == 0 && offset >= bytes.size()) break;
        if (!decoder.is_finish()) continue;
        if (decoder.is_valid()) decoder.get_package()->debug_info("fuzz");
        require(!gate || !isLimited(decoder));
        if (!isLimited(decoder)) out.push_back(describe(decoder));
        decoder.reset();
    }
    return true;
}

}  // namespace

std::vector<std::string> costlyInputs() {
    return {};
}

std::string sampleInput() {
    return "VK5 PUSH 1.0\next-data:3\nid:7\nname:room_chat\nsign:0\nstate:200\ntype:0\nuid:1\n\n"
           R"({"result":{"password":"\u00e9","list":[1,-2.5e3,null,true]}})"
           "\nabcVK5 RESP 1.0\nid:2\ntype:1\n\n ~Cy!g\t\n";
}

void tryInput(std::string_view bytes) {
    std::vector<std::string> straight;
    if (!decode(bytes, bytes.size(), nullptr, straight)) return;
    const std::size_t pieceSize = bytes.empty() ? 1 : 1 + static_cast<unsigned char>(bytes[0]) % 16;
    std::vector<std::string> gated;
    pkg_gate gate(kLongestDecodedLine);
    gate.limit_ext_data(kLimitedName, kLargestExtData);
    gate.limit_line(kLimitedName, kLongestLine);
    require(decode(bytes, pieceSize, &gate, gated) && !gate.is_overrun());
    require(gated == straight);
}
