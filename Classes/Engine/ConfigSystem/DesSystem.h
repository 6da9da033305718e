#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace engine {

enum _DES_TYPE_ { DES_ENCRYPT, DES_DECRYPT };

// The save file's cipher: DES with the tables of FIPS 46, block by block, but no standard library gives the
// same bytes. Bits are numbered from the least significant, in bytes and in what the S-boxes give, and the
// halves are not exchanged at the end. A tail shorter than a block is enciphered and cannot be deciphered.
class DesSystem {
public:
    static DesSystem* getInstance();

    void SetKey(std::string_view key);  // 8 bytes; a shorter one is padded with zeros
    void Run(std::span<char> bytes, _DES_TYPE_ type) const;

private:
    // Bit k of a number is element k of the standard's bit strings.
    std::uint64_t DesRun(std::uint64_t block, _DES_TYPE_ type) const;

    std::array<std::uint64_t, 16> subkeys_{};
};

}  // namespace engine
