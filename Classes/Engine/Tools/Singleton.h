#pragma once

#include <utility>

// The one instance of a service that can be destroyed and made anew. It is not destroyed at exit.
template <class Service>
class Singleton {
public:
    static Service* get() {
        if (!instance_) instance_ = new Service;
        return instance_;
    }
    static void destroy() { delete std::exchange(instance_, nullptr); }

private:
    static inline Service* instance_ = nullptr;
};
