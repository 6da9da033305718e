#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

namespace platform {

// Base of everything that is held by a Ref. Main thread only.
//
// An object whose last Ref goes is not destroyed on the spot: it waits in the release pool until the end of
// the frame. So a node may remove itself inside its own callback, and a plain pointer that was good at some
// point of a frame stays good for the rest of it. Across frames, hold a Ref or a Weak.
class Counted {
public:
    Counted() = default;
    Counted(const Counted&) {}
    Counted& operator=(const Counted&) = delete;
    virtual ~Counted();

    int referenceCount() const { return references_; }

private:
    template <class T>
    friend class Ref;
    template <class T>
    friend class Weak;
    friend void drainReleasePool();

    // Outlives the object for as long as a Weak points at it.
    struct Witness {
        int users = 1;
        bool alive = true;
    };

    void retain() { ++references_; }
    void release();
    Witness* shareWitness();
    static void dropWitness(Witness* witness);

    int references_ = 0;
    bool pooled_ = false;
    Witness* witness_ = nullptr;
};

// Destroys the objects that nothing holds any more. The stage calls it after every frame.
void drainReleasePool();

// A counted handle. It converts to and from a plain pointer; functions that only use an object take T*.
// T may be incomplete where a Ref<T> is only declared, copied or destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : object_(object), counted_(object) { retain(); }
    Ref(const Ref& other) : object_(other.object_), counted_(other.counted_) { retain(); }
    Ref(Ref&& other) noexcept
        : object_(std::exchange(other.object_, nullptr)), counted_(std::exchange(other.counted_, nullptr)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}
    ~Ref() {
        if (counted_) counted_->release();
    }

    Ref& operator=(Ref other) noexcept {
        std::swap(object_, other.object_);
        std::swap(counted_, other.counted_);
        return *this;
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    operator T*() const { return object_; }

private:
    void retain() {
        if (counted_) counted_->retain();
    }

    T* object_ = nullptr;
    Counted* counted_ = nullptr;
};

template <class T, class... Args>
Ref<T> make(Args&&... args) {
    return Ref<T>(new T(std::forward<Args>(args)...));
}

// Two-stage creation, for classes whose `bool init(args...)` may fail or needs virtual calls: null on
// failure.
template <class T, class... Args>
Ref<T> makeAndInit(Args&&... args) {
    Ref<T> object = make<T>();
    return object->init(std::forward<Args>(args)...) ? object : nullptr;
}

// A handle that does not keep its object alive, for callbacks that may outlive their owner.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(T* object)
        : object_(object), counted_(object), witness_(object ? counted_->shareWitness() : nullptr) {}
    template <class U>
    Weak(const Ref<U>& object) : Weak(object.get()) {}
    Weak(const Weak& other) : object_(other.object_), counted_(other.counted_), witness_(other.witness_) {
        if (witness_) ++witness_->users;
    }
    ~Weak() { Counted::dropWitness(witness_); }

    Weak& operator=(Weak other) noexcept {
        std::swap(object_, other.object_);
        std::swap(counted_, other.counted_);
        std::swap(witness_, other.witness_);
        return *this;
    }

    // Null once nothing holds the object.
    T* get() const { return witness_ && witness_->alive && counted_->references_ > 0 ? object_ : nullptr; }

private:
    T* object_ = nullptr;
    Counted* counted_ = nullptr;
    Counted::Witness* witness_ = nullptr;
};

}  // namespace platform
