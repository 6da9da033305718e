/*
 * Moves numbers and texts in and out of a block of bytes. Every read and write goes through
 * take(), which checks the bounds and advances the offset. A failure lasts: take() then gives only
 * empty spans, even after a seek(), so a caller can do all its steps and ask failed() once at the
 * end.
 */
#include "Classes/Engine/ConfigSystem/ByteStream.h"

#include <algorithm>

#include "Platform/Base/Log.h"

std::span<char> ByteStream::take(std::size_t count) {
    // The offset is tested first, since after a seek past the end the subtraction would wrap.
    failed_ = failed_ || offset_ > bytes_.size() || count > bytes_.size() - offset_;
    if (failed_) return {};
    offset_ += count;
    return bytes_.subspan(offset_ - count, count);
}

void ByteStream::write(std::uint32_t value, std::size_t width) {
    for (char& byte : take(width)) {
        byte = static_cast<char>(value);
        value >>= 8;
    }
}

std::uint32_t ByteStream::read(std::size_t width) {
    std::uint32_t value = 0;
    int shift = 0;
    for (const unsigned char byte : take(width)) {
        value |= std::uint32_t{byte} << shift;
        shift += 8;
    }
    return value;
}

void ByteStream::WriteUTFString(const std::string& text) {
    Write16(static_cast<int>(text.size()));
    const std::span<char> room = take(text.size());
    // After a failure the room is empty, so its size, not the text's, sets the count.
    std::copy_n(text.begin(), room.size(), room.begin());
}

std::int32_t ByteStream::Read32() {
    const auto value = static_cast<std::int32_t>(read(4));
    platform::log("Read32: %d", value);
    return value;
}

std::int64_t ByteStream::Read64() {
    std::uint64_t value = 0;
    // Most significant byte first: 0, 0, 0, 0, 0, 0, 1, 2 gives 258.
    for (const unsigned char byte : take(8)) value = value << 8 | byte;
    return static_cast<std::int64_t>(value);
}

std::string ByteStream::ReadUTFString() {
    const int count = Read16();
    platform::log("ReadUTFString %d", count);
    const std::span<char> text = take(static_cast<std::size_t>(count));  // a negative count passes any end
    return {text.begin(), std::ranges::find(text, '\0')};
}
