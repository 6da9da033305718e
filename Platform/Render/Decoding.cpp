#include "Platform/Render/Decoding.h"

namespace platform {
namespace {

constexpr std::string_view kPngStart = "\x89PNG\r\n\x1A\n";
constexpr std::string_view kJpegStart = "\xFF\xD8\xFF";

}  // namespace

std::unique_ptr<Decoding> Decoding::open(std::string_view bytes, const std::atomic<bool>* abandoned) {
    if (bytes.starts_with(kPngStart)) return openPng(bytes, abandoned);
    if (bytes.starts_with(kJpegStart)) return openJpeg(bytes, abandoned);
    return nullptr;
}

}  // namespace platform
