#pragma once

#include <string>

namespace platform {

// A library that is loaded when it is first needed rather than when the program starts, so that a start
// whose first frame needs none of it does not wait for it and for the libraries that it needs. Its
// symbols stay its own. Open from the first success until the process ends.
class SharedLibrary {
public:
    explicit SharedLibrary(std::string soname) : soname_(std::move(soname)) {}

    // Loads it on the first call; false, with a log line, when it cannot be loaded.
    bool open();
    // Null, with a log line, when it is not open or lacks the function.
    template <typename Function>
    Function* function(const char* name) {
        return reinterpret_cast<Function*>(symbol(name));
    }

private:
    void* symbol(const char* name);

    std::string soname_;
    void* handle_ = nullptr;
    bool failed_ = false;
};

}  // namespace platform
