#pragma once

// libstdc++ offers std::source_location only from clang 15 on, and Platform/Base/Log.h names it.
#if !__has_builtin(__builtin_source_location)
namespace std {
struct source_location {
    static constexpr source_location current() { return {}; }
    constexpr const char* file_name() const { return ""; }
    constexpr const char* function_name() const { return ""; }
    constexpr unsigned line() const { return 0; }
};
}  // namespace std
#endif
