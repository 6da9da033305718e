/*
 * Loads a library through dlopen when it is first needed and looks up its symbols by name.
 */
#include "Platform/Base/SharedLibrary.h"

#include <dlfcn.h>

#include "Platform/Base/Log.h"

namespace platform {

bool SharedLibrary::open() {
    // A failure is remembered, so later calls return false without another attempt or log line.
    if (!handle_ && !failed_) {
        handle_ = dlopen(soname_.c_str(), RTLD_NOW | RTLD_LOCAL);
        failed_ = !handle_;
        if (failed_) log("%s cannot be loaded: %s", soname_.c_str(), dlerror());
    }
    return handle_ != nullptr;
}

void* SharedLibrary::symbol(const char* name) {
    void* found = open() ? dlsym(handle_, name) : nullptr;
    if (handle_ && !found) log("%s has no %s", soname_.c_str(), name);
    return found;
}

}  // namespace platform
