#pragma once

#include <algorithm>
#include <span>
#include <string_view>
#include <vector>

// A growable block of bytes that always has one spare byte behind its data. Bytes taken from the front are
// only passed over; the data moves down when the block must make room behind it.
class XMemoryBuffer {
public:
    static constexpr int kAtEnd = -1;

    explicit XMemoryBuffer(int capacity) { Resize(capacity); }
    XMemoryBuffer(const XMemoryBuffer&) = delete;

    void Resize(int capacity);  // discards the data
    // Lets the block grow to that many bytes without moving. Memory is taken only as the data uses it.
    void Reserve(int capacity) { block_.reserve(static_cast<std::size_t>(std::max(capacity, 0))); }
    void Reset() { front_ = size_ = 0; }
    void Truncate(int length);

    int GetDataSize() const { return size_; }
    int GetUsableSize() const { return static_cast<int>(block_.size()) - front_ - size_; }
    char* GetData() { return block_.data() + front_; }  // good until the next append
    std::string_view view() const { return {block_.data() + front_, static_cast<std::size_t>(size_)}; }
    std::span<char> span() { return {GetData(), static_cast<std::size_t>(size_)}; }  // likewise

    // These give false, and change nothing, for a negative count or a place beyond the data.
    // A null source reserves the bytes without writing them.
    bool AppendData(const void* source, int length, int offset = kAtEnd);
    bool AppendData(std::string_view bytes);
    bool AppendData(const XMemoryBuffer* other);
    bool RemoveData(int count, int offset = 0);

private:
    void moveDataDown();

    std::vector<char> block_;
    int front_ = 0;  // where the data starts in the block
    int size_ = 0;
};
