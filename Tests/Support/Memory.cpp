/*
 * Counts the bytes of the client's own blocks while at least one Growth lives, through hooks that
 * the sanitizer calls at each allocation and release. A hook asks for the stack on which the block
 * was born and leaves the block out if that stack passes through the driver's code. The ranges of
 * that code are gathered when a measurement begins and no other is running. All measurements share
 * one running count, from which each takes its own start.
 */
#include "Tests/Support/Memory.h"

#include <link.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <string_view>
#include <vector>

// Of the address sanitizer, as the count of Memory.h is.
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*onAllocated)(const volatile void*, std::size_t),
                                              void (*onFreed)(const volatile void*));
std::size_t __sanitizer_get_allocated_size(const volatile void* block);
std::size_t __asan_get_alloc_stack(void* block, void** frames, std::size_t most, int* thread);
}

namespace test {
namespace {

constexpr std::size_t kMostFrames = 64;  // more than the sanitizer keeps of a block's birth
constexpr std::string_view kDriverFiles[] = {"_dri.so", "libLLVM", "_mesa.so", "libglapi", "libgallium"};

struct CodeRange {
    std::uintptr_t begin, end;
};

// Written only while nothing is measured, and read by the hooks only while something is.
std::vector<CodeRange> driverCode;
// The number of Growths alive; at 0 the hooks count nothing.
std::atomic<int> measuring{0};
std::atomic<std::ptrdiff_t> clientBytes{0};

int noteDriverCode(dl_phdr_info* library, std::size_t, void*) {
    const std::string_view file = library->dlpi_name ? library->dlpi_name : "";
    if (std::ranges::none_of(kDriverFiles,
                             [&](std::string_view part) { return file.find(part) != file.npos; }))
        return 0;
    for (int i = 0; i < library->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = library->dlpi_phdr[i];
        // Return addresses lie in executable segments, so the others need no range.
        if (segment.p_type != PT_LOAD || !(segment.p_flags & PF_X)) continue;
        // Segment addresses are relative to where the library was loaded.
        const std::uintptr_t begin = library->dlpi_addr + segment.p_vaddr;
        driverCode.push_back({begin, begin + segment.p_memsz});
    }
    // Anything but 0 would end the walk over the libraries.
    return 0;
}

bool inDriver(void* frame) {
    const auto address = reinterpret_cast<std::uintptr_t>(frame);
    return std::ranges::any_of(
        driverCode, [&](const CodeRange& code) { return code.begin <= address && address < code.end; });
}

// Whether the driver's code called for the block; the sanitizer keeps where each block was born.
bool driverOwns(const volatile void* block) {
    void* frames[kMostFrames];
    int thread = 0;
    const std::size_t depth = __asan_get_alloc_stack(const_cast<void*>(block), frames, kMostFrames, &thread);
    // Any frame of the stack will do, so a block that the driver gets through another library is
    // still the driver's.
    return std::any_of(frames, frames + std::min(depth, kMostFrames), inDriver);
}

void onAllocated(const volatile void* block, std::size_t size) {
    if (measuring.load(std::memory_order_acquire) > 0 && !driverOwns(block))
        clientBytes += static_cast<std::ptrdiff_t>(size);
}

void onFreed(const volatile void* block) {
    // Judged by the block's birth, not by who frees it, so that it is left out or counted the same
    // way at both ends. A block older than the measurement is subtracted as well, which can take
    // the growth below zero.
    if (block && measuring.load(std::memory_order_acquire) > 0 && !driverOwns(block))
        clientBytes -= static_cast<std::ptrdiff_t>(__sanitizer_get_allocated_size(block));
}

}  // namespace

Growth::Growth() {
    [[maybe_unused]] static const bool hooked =
        __sanitizer_install_malloc_and_free_hooks(onAllocated, onFreed);
    // The hooks read the ranges without a lock, so they are not rebuilt under a running
    // measurement. The vector's own blocks go uncounted, as measuring is still 0.
    if (measuring.load() == 0) {
        driverCode.clear();
        dl_iterate_phdr(noteDriverCode, nullptr);
    }
    start_ = clientBytes.load();
    // Pairs with the acquiring load in the hooks: a thread that sees the new count sees the
    // finished ranges too.
    measuring.fetch_add(1, std::memory_order_release);
}

Growth::~Growth() {
    measuring.fetch_sub(1);
}

std::ptrdiff_t Growth::bytes() const {
    return clientBytes.load() - start_ + texturesHeld().bytes - texturesAtStart_.bytes;
}

}  // namespace test
