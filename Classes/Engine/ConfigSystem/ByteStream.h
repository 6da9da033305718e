#pragma once

#include <cstdint>
#include <span>
#include <string>

// A cursor over a block of bytes. Numbers lie least significant byte first, except for Read64(). A step that
// would pass the end does nothing, reads as 0 or "", and leaves the stream failed.
class ByteStream {
public:
    explicit ByteStream(std::span<char> bytes) : bytes_(bytes) {}

    void seek(std::size_t offset) { offset_ = offset; }
    bool failed() const { return failed_; }

    void Write8(int value) { write(value, 1); }
    void Write16(int value) { write(value, 2); }
    void Write32(int value) { write(value, 4); }
    void WriteUTFString(const std::string& text);

    std::uint8_t Read8() { return static_cast<std::uint8_t>(read(1)); }
    std::int16_t Read16() { return static_cast<std::int16_t>(read(2)); }
    std::int32_t Read32();
    std::int64_t Read64();
    std::string ReadUTFString();  // the text ends at its first zero byte

private:
    std::span<char> take(std::size_t count);
    void write(std::uint32_t value, std::size_t width);
    std::uint32_t read(std::size_t width);

    std::span<char> bytes_;
    std::size_t offset_ = 0;
    bool failed_ = false;
};
