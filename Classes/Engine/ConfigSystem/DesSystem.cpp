/*
 * Enciphers and deciphers bytes in place with a cipher built like DES. SetKey() derives sixteen
 * subkeys, which stay in the shared instance until the next call, and Run() then puts each block
 * of 8 bytes through DesRun(). Bit 0 of a Bits value is element 1 of the tables. Bytes and box
 * outputs are both laid out lowest bit first, so the results differ from those of a standard DES
 * library, and data written by this code needs it to be read.
 */
#include "Classes/Engine/ConfigSystem/DesSystem.h"

#include <algorithm>
#include <utility>

#include "Platform/Base/Clock.h"
#include "Platform/Base/Log.h"

namespace engine {
namespace {

using Bits = std::uint64_t;
using Table = std::span<const std::uint8_t>;

// clang-format off
constexpr std::uint8_t kInitial[] = {
    58, 50, 42, 34, 26, 18, 10, 2, 60, 52, 44, 36, 28, 20, 12, 4, 62, 54, 46, 38, 30, 22, 14, 6, 64, 56, 48, 40, 32, 24, 16, 8,
    57, 49, 41, 33, 25, 17,  9, 1, 59, 51, 43, 35, 27, 19, 11, 3, 61, 53, 45, 37, 29, 21, 13, 5, 63, 55, 47, 39, 31, 23, 15, 7};
constexpr std::uint8_t kExpansion[] = {
    32,  1,  2,  3,  4,  5,  4,  5,  6,  7,  8,  9,  8,  9, 10, 11, 12, 13, 12, 13, 14, 15, 16, 17,
    16, 17, 18, 19, 20, 21, 20, 21, 22, 23, 24, 25, 24, 25, 26, 27, 28, 29, 28, 29, 30, 31, 32,  1};
constexpr std::uint8_t kPermutation[] = {
    16, 7, 20, 21, 29, 12, 28, 17, 1, 15, 23, 26, 5, 18, 31, 10, 2, 8, 24, 14, 32, 27, 3, 9, 19, 13, 30, 6, 22, 11, 4, 25};
constexpr std::uint8_t kChoice1[] = {
    57, 49, 41, 33, 25, 17,  9, 1, 58, 50, 42, 34, 26, 18, 10, 2, 59, 51, 43, 35, 27, 19, 11, 3, 60, 52, 44, 36,
    63, 55, 47, 39, 31, 23, 15, 7, 62, 54, 46, 38, 30, 22, 14, 6, 61, 53, 45, 37, 29, 21, 13, 5, 28, 20, 12,  4};
constexpr std::uint8_t kChoice2[] = {
    14, 17, 11, 24,  1,  5,  3, 28, 15,  6, 21, 10, 23, 19, 12,  4, 26,  8, 16,  7, 27, 20, 13,  2,
    41, 52, 31, 37, 47, 55, 30, 40, 51, 45, 33, 48, 44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32};
constexpr int kShifts[] = {1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1};
// Four rows a box; each row is sixteen hexadecimal digits, column 0 first.
constexpr Bits kBoxes[8][4] = {
    {0xE4D12FB83A6C5907, 0x0F74E2D1A6CB9538, 0x41E8D62BFC973A50, 0xFC8249175B3EA06D},
    {0xF18E6B34972DC05A, 0x3D47F28EC01A69B5, 0x0E7BA4D158C6932F, 0xD8A13F42B67C05E9},
    {0xA09E63F51DC7B428, 0xD709346A285ECBF1, 0xD6498F30B12C5AE7, 0x1AD069874FE3B52C},
    {0x7DE3069A1285BC4F, 0xD8B56F03472C1AE9, 0xA690CB7DF13E5284, 0x3F06A1D8945BC72E},
    {0x2C417AB6853FD0E9, 0xEB2C47D150FA3986, 0x421BAD78F9C5630E, 0xB8C71E2D6F09A453},
    {0xC1AF92680D34E75B, 0xAF427C9561DE0B38, 0x9EF528C3704A1DB6, 0x432C95FABE17608D},
    {0x4B2EF08D3C975A61, 0xD0B7491AE35C2F86, 0x14BDC37EAF680592, 0x6BD814A7950FE23C},
    {0xD2846FB1A93E50C7, 0x1FD8A374C56B0E92, 0x7B419CE206ADF358, 0x21E74A8DFC90356B}};
// clang-format on

constexpr auto kFinal = [] {
    // Computed from kInitial so that the two cannot disagree: kInitial[0] is 58, so inverse[57]
    // becomes 1.
    std::array<std::uint8_t, 64> inverse{};
    for (std::uint8_t k = 0; k < 64; ++k) inverse[kInitial[k] - 1] = k + 1;
    return inverse;
}();

constexpr std::size_t kBlockSize = 8;
constexpr int kKeyHalf = 28;

// The first byte lands in the lowest bits: 0x01, 0x02 gives 0x0201. With fewer than 8 bytes the
// upper bits stay 0.
Bits Bytetobit(std::span<const char> bytes) {
    Bits bits = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bits |= Bits{static_cast<unsigned char>(bytes[i])} << 8 * i;
    return bits;
}

void Bittobyte(std::span<char> bytes, Bits bits) {
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(bits >> 8 * i);
}

Bits Transform(Bits in, Table table) {
    Bits out = 0;
    // Output bit k is the input bit that entry k names, counted from 1: kPermutation starts with
    // 16, so bit 15 moves to bit 0. The table's length sets the width of the result, which is how
    // kExpansion widens 32 bits to 48 and kChoice2 narrows 56 to 48.
    for (std::size_t k = 0; k < table.size(); ++k) out |= (in >> (table[k] - 1) & 1) << k;
    return out;
}

// Towards element 0.
Bits Rotatel(Bits half, int count) {
    // Element 0 is the lowest bit, so this shifts right, and what falls off returns at the top:
    // bit 0 moved by 1 becomes bit 27. The mask drops what the left shift pushes past the 28 bits.
    return (half >> count | half << (kKeyHalf - count)) & ((1 << kKeyHalf) - 1);
}

Bits Sfunc(Bits in) {
    Bits out = 0;
    for (int box = 0; box < 8; ++box) {
        // Each box takes six bits: the outer two choose the row, the middle four the column. For
        // box 0 the bits 0, 1, 1, 0, 1, 1 mean row 1 and column 13, which holds 5. Column 0 is a
        // row's highest digit, hence the 15 - column below.
        const auto bit = [&](int k) { return in >> (6 * box + k) & 1; };
        const Bits column = 8 * bit(1) + 4 * bit(2) + 2 * bit(3) + bit(4);
        out |= (kBoxes[box][2 * bit(0) + bit(5)] >> 4 * (15 - column) & 0xF) << 4 * box;
    }
    return out;
}

Bits Ffunc(Bits half, Bits subkey) {
    return Transform(Sfunc(Transform(half, kExpansion) ^ subkey), kPermutation);
}

}  // namespace

DesSystem* DesSystem::getInstance() {
    static DesSystem instance;
    return &instance;
}

void DesSystem::SetKey(std::string_view key) {
    // Only the first 8 bytes of the key count, and a shorter key leaves the remaining bits 0.
    // kChoice1 skips the top bit of each byte, so ASCII keys lose nothing.
    const Bits chosen = Transform(Bytetobit(key.substr(0, kBlockSize)), kChoice1);
    Bits low = chosen & ((1 << kKeyHalf) - 1), high = chosen >> kKeyHalf;
    for (std::size_t round = 0; round < subkeys_.size(); ++round) {
        // The rotations add up from round to round, so the subkeys can only be made in this order.
        low = Rotatel(low, kShifts[round]);
        high = Rotatel(high, kShifts[round]);
        subkeys_[round] = Transform(low | high << kKeyHalf, kChoice2);
    }
}

Bits DesSystem::DesRun(Bits block, _DES_TYPE_ type) const {
    const Bits permuted = Transform(block, kInitial);
    Bits left = permuted & 0xFFFFFFFF, right = permuted >> 32;
    if (type == DES_ENCRYPT) {
        // Both arguments are worked out from the old halves before exchange() stores the new right
        // half and hands the old one to left.
        for (const Bits subkey : subkeys_) left = std::exchange(right, Ffunc(right, subkey) ^ left);
    } else {
        for (auto subkey = subkeys_.rbegin(); subkey != subkeys_.rend(); ++subkey) {
            // The same step with the halves in exchanged roles and the subkeys from last to first,
            // which undoes the rounds one by one.
            right = std::exchange(left, Ffunc(left, *subkey) ^ right);
        }
    }
    // The halves are joined without a final swap. The deciphering loop counts on that, as it
    // starts from them in the same places.
    return Transform(left | right << 32, kFinal);
}

void DesSystem::Run(std::span<char> bytes, _DES_TYPE_ type) const {
    const std::int64_t start = platform::clock::milliseconds();
    for (std::size_t offset = 0; offset < bytes.size(); offset += kBlockSize) {
        // A shorter last block is filled up with zero bits, but only its own bytes are written
        // back. The rest of its result is lost, so it cannot be deciphered: of 1,014 bytes, that
        // is the last 6.
        const std::span<char> block = bytes.subspan(offset, std::min(kBlockSize, bytes.size() - offset));
        Bittobyte(block, DesRun(Bytetobit(block), type));
    }
    platform::log("DesRun_%scry time:%fs\n", type == DES_ENCRYPT ? "En" : "De",
                  (platform::clock::milliseconds() - start) / 1000.0);
}

}  // namespace engine
