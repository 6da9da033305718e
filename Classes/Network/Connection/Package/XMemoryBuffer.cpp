/*
 * Keeps bytes in one block as a queue: appends write behind the data, and removals from the front
 * only advance front_. Both keep front_ + size_ below the block's size, which leaves Truncate room
 * for its closing zero. Appending first reuses the room that was passed over and grows the block
 * only when that is too little.
 */
#include "Classes/Network/Connection/Package/XMemoryBuffer.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "Platform/Base/Log.h"

using namespace platform;

namespace {

constexpr int kSpareBytes = 1024;
// Leaves end + kSpareBytes within an int.
constexpr int kLargestSize = std::numeric_limits<int>::max() - kSpareBytes;

}  // namespace

void XMemoryBuffer::Resize(int capacity) {
    block_.assign(std::max(capacity, 1), 0);
    front_ = size_ = 0;
}

void XMemoryBuffer::moveDataDown() {
    std::memmove(block_.data(), block_.data() + front_, size_);
    front_ = 0;
}

void XMemoryBuffer::Truncate(int length) {
    if (length > size_)
        return log("Assert failed:XMemoryBuffer truncate length %d, but data size is only %d", length, size_);
    if (length >= 0) block_[front_ + (size_ = length)] = 0;
}

bool XMemoryBuffer::AppendData(const void* source, int length, int offset) {
    if (offset < 0) offset = size_;
    if (length < 0 || offset > size_ || length > kLargestSize - offset) return false;
    const int end = offset + length;
    // With a block of 1024, front_ at 1000 and 10 bytes held, appending 20 gives end 30: 1030 does
    // not fit, so the data moves down, and 30 then fits without growing.
    if (front_ + end >= std::ssize(block_)) moveDataDown();
    if (end >= std::ssize(block_)) {
        log("XMemoryBuffer::The usable memory is not enough. resize it to %d.", end + kSpareBytes);
        block_.resize(end + kSpareBytes);
    }
    if (source) std::memcpy(block_.data() + front_ + offset, source, length);
    size_ = std::max(size_, end);
    return true;
}

bool XMemoryBuffer::AppendData(std::string_view bytes) {
    return bytes.size() <= kLargestSize && AppendData(bytes.data(), static_cast<int>(bytes.size()));
}

bool XMemoryBuffer::AppendData(const XMemoryBuffer* other) {
    return AppendData(std::string(other->view()));  // a copy, because it may be this buffer
}

bool XMemoryBuffer::RemoveData(int count, int offset) {
    if (count < 0 || offset < 0 || count > size_ - offset) {
        log("XMemoryBuffer::Try to remove %d data, but %d data only.",
            static_cast<int>(std::int64_t{offset} + count), size_);
        return false;
    }
    if (offset == 0) {
        front_ += count;
    } else {
        char* data = block_.data() + front_;
        std::memmove(data + offset, data + offset + count, size_ - offset - count);
    }
    size_ -= count;
    // An emptied buffer starts over at the block's beginning, so the next append finds the most
    // room without a move.
    if (size_ == 0) front_ = 0;
    return true;
}
