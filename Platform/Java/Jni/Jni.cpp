#include "Platform/Java/Jni/Jni.h"

#include <algorithm>

#include "Platform/Base/Log.h"
#include "Platform/Base/Utf8.h"

namespace platform::java::jni {
namespace {

JavaVM* virtualMachine = nullptr;

// A failed look-up throws, and is expected to.
template <class Found>
Found orNull(Found found) {
    if (!env().ExceptionCheck()) return found;
    env().ExceptionClear();
    return nullptr;
}

template <class Reference>
Global<Reference> keep(Reference reference) {
    const Local<Reference> local(reference);
    return Global<Reference>(local ? static_cast<Reference>(env().NewGlobalRef(reference)) : nullptr);
}

}  // namespace

void setVirtualMachine(JavaVM* machine) {
    virtualMachine = machine;
}

JNIEnv& env() {
    void* environment = nullptr;
    if (virtualMachine->GetEnv(&environment, JNI_VERSION_1_6) == JNI_EDETACHED) {
        virtualMachine->AttachCurrentThread(&environment, nullptr);
    }
    return *static_cast<JNIEnv*>(environment);
}

bool clearException() {
    if (!env().ExceptionCheck()) return false;
    env().ExceptionClear();
    log("A call to the Java side ended with an exception");
    return true;
}

// Texts cross as UTF-16: JNI's own "UTF" calls speak a variant that garbles emoji and aborts on broken bytes.
Local<jstring> toJava(std::string_view text) {
    std::string repaired;
    for (const char32_t character : utf8::decode(text)) utf8::append(repaired, character);
    const std::u16string units = utf8::toUtf16(repaired).value_or(u"");
    const auto* characters = reinterpret_cast<const jchar*>(units.data());
    return Local<jstring>(orNull(env().NewString(characters, static_cast<jsize>(units.size()))));
}

std::string fromJava(jstring text) {
    if (!text) return {};
    std::u16string units(env().GetStringLength(text), u'\0');
    env().GetStringRegion(text, 0, static_cast<jsize>(units.size()), reinterpret_cast<jchar*>(units.data()));
    return clearException() ? "" : utf8::fromUtf16(units).value_or("");
}

void readBytes(jbyteArray array, int size, std::string& bytes) {
    size = std::clamp(size, 0, env().GetArrayLength(array));
    bytes.resize(size);
    env().GetByteArrayRegion(array, 0, size, reinterpret_cast<jbyte*>(bytes.data()));
    if (clearException()) bytes.clear();
}

Class::Class(const char* path, const char* loggedPath)
    : path_(path), class_(keep(orNull(env().FindClass(path)))) {
    if (!class_) log("Can't find class %s", loggedPath ? loggedPath : path);
}

jmethodID Class::findStatic(Method method) const {
    return class_ ? orNull(env().GetStaticMethodID(class_.get(), method.name, method.signature)) : nullptr;
}

Global<jobject> Class::construct() const {
    if (!class_) return nullptr;
    const jmethodID constructor = orNull(env().GetMethodID(class_.get(), "<init>", "()V"));
    if (!constructor) {
        log("Can't find constructor for class %s", path_);
        return nullptr;
    }
    auto object = keep(orNull(env().NewObject(class_.get(), constructor)));
    if (!object) log("Can't create object for class %s", path_);
    return object;
}

bool Class::bind(std::initializer_list<Binding> bindings) const {
    return class_ && std::ranges::all_of(bindings, [this](const Binding& binding) {
               *binding.id =
                   orNull(env().GetMethodID(class_.get(), binding.method.name, binding.method.signature));
               if (!*binding.id) log("Can't get method %s() of class %s", binding.method.name, path_);
               return *binding.id != nullptr;
           });
}

}  // namespace platform::java::jni
