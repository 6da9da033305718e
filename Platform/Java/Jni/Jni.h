#pragma once

#include <jni.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

// JNI with owned references, and with every Java exception logged and cleared where it is thrown.
namespace platform::java::jni {

void setVirtualMachine(JavaVM* machine);
JNIEnv& env();  // of the calling thread

// True if the last call threw.
bool clearException();

struct LocalDeleter {
    void operator()(jobject reference) const { env().DeleteLocalRef(reference); }
};
struct GlobalDeleter {
    void operator()(jobject reference) const { env().DeleteGlobalRef(reference); }
};
template <class Reference>
using Local = std::unique_ptr<std::remove_pointer_t<Reference>, LocalDeleter>;
template <class Reference>
using Global = std::unique_ptr<std::remove_pointer_t<Reference>, GlobalDeleter>;

Local<jstring> toJava(std::string_view text);
std::string fromJava(jstring text);  // null gives the empty text

// Replaces `bytes` with the array's start. A size beyond the array is cut to it.
void readBytes(jbyteArray array, int size, std::string& bytes);

struct Method {
    const char* name;
    const char* signature;
};

// Calls an instance method, or a static one on a class. An exception gives false, 0 or null.
template <class Result, class Target, class... Arguments>
auto call(Target* target, jmethodID method, Arguments... arguments) {
    const auto invoke = [&](auto onClass, auto onObject) {
        if constexpr (std::is_same_v<Target*, jclass>) {
            return (env().*onClass)(target, method, arguments...);
        } else {
            return (env().*onObject)(target, method, arguments...);
        }
    };
    const auto checked = [](auto result) {
        return clearException() ? decltype(result){} : std::move(result);
    };

    if constexpr (std::is_void_v<Result>) {
        invoke(&JNIEnv::CallStaticVoidMethod, &JNIEnv::CallVoidMethod);
        return !clearException();
    } else if constexpr (std::is_same_v<Result, bool>) {
        return checked(invoke(&JNIEnv::CallStaticBooleanMethod, &JNIEnv::CallBooleanMethod) != JNI_FALSE);
    } else if constexpr (std::is_same_v<Result, int>) {
        return checked(invoke(&JNIEnv::CallStaticIntMethod, &JNIEnv::CallIntMethod));
    } else if constexpr (std::is_same_v<Result, float>) {
        return checked(invoke(&JNIEnv::CallStaticFloatMethod, &JNIEnv::CallFloatMethod));
    } else {
        const jobject object = invoke(&JNIEnv::CallStaticObjectMethod, &JNIEnv::CallObjectMethod);
        return checked(Local<Result>(static_cast<Result>(object)));
    }
}

// A Java class, or the knowledge that it is missing.
class Class {
public:
    struct Binding {
        jmethodID* id;
        Method method;
    };

    // A missing class is logged, as `loggedPath` if that is given.
    explicit Class(const char* path, const char* loggedPath = nullptr);

    explicit operator bool() const { return class_ != nullptr; }

    // Null, without a word, when the class or the method is missing.
    jmethodID findStatic(Method method) const;

    // A missing method gives the same as an exception.
    template <class Result, class... Arguments>
    auto callStatic(Method method, Arguments... arguments) const {
        using Answer = decltype(call<Result>(class_.get(), nullptr, arguments...));
        const jmethodID id = findStatic(method);
        return id ? call<Result>(class_.get(), id, arguments...) : Answer{};
    }

    // These log what is missing. bind() stops at the first missing method.
    Global<jobject> construct() const;
    bool bind(std::initializer_list<Binding> bindings) const;

private:
    const char* path_;
    Global<jclass> class_;
};

}  // namespace platform::java::jni
