// The textures that the client has asked OpenGL to hold, seen at the calls themselves: the program's own
// definitions of the calls that make, fill and delete textures come before the library's, and pass each call
// on to it.

#include <GLES2/gl2.h>
#include <dlfcn.h>

#include <map>
#include <stdexcept>
#include <string>

#include "Tests/Support/Memory.h"

namespace test {
namespace {

constexpr int kUnits = 32;  // more texture units than a driver offers

// Written and read on the main thread, where all drawing is.
struct Held {
    std::map<GLuint, std::ptrdiff_t> bytesByName;  // every name made and not deleted
    GLuint bound[kUnits] = {};
    int unit = 0;
};

Held& held() {
    static auto& textures = *new Held;
    return textures;
}

template <class Call>
Call* library(const char* name) {
    void* call = dlsym(RTLD_NEXT, name);
    if (!call) throw std::logic_error(std::string("no OpenGL call ") + name);
    return reinterpret_cast<Call*>(call);
}

std::ptrdiff_t bytesAPixel(GLenum format) {
    switch (format) {
        case GL_RGBA: return 4;
        case GL_RGB: return 3;
        case GL_LUMINANCE_ALPHA: return 2;
        default: return 1;
    }
}

}  // namespace

TexturesHeld texturesHeld() {
    TexturesHeld figures{.count = static_cast<std::ptrdiff_t>(held().bytesByName.size())};
    for (const auto& [name, bytes] : held().bytesByName) figures.bytes += bytes;
    return figures;
}

}  // namespace test

using test::held;
using test::library;

extern "C" {

GL_APICALL void GL_APIENTRY glGenTextures(GLsizei count, GLuint* names) {
    static const auto pass = library<decltype(glGenTextures)>("glGenTextures");
    pass(count, names);
    for (GLsizei i = 0; i < count; ++i) held().bytesByName[names[i]] = 0;
}

GL_APICALL void GL_APIENTRY glDeleteTextures(GLsizei count, const GLuint* names) {
    static const auto pass = library<decltype(glDeleteTextures)>("glDeleteTextures");
    pass(count, names);
    for (GLsizei i = 0; i < count; ++i) {
        if (names[i] == 0) continue;
        held().bytesByName.erase(names[i]);
        for (GLuint& bound : held().bound) bound = bound == names[i] ? 0 : bound;
    }
}

GL_APICALL void GL_APIENTRY glActiveTexture(GLenum unit) {
    static const auto pass = library<decltype(glActiveTexture)>("glActiveTexture");
    pass(unit);
    held().unit = static_cast<int>((unit - GL_TEXTURE0) % GLenum{test::kUnits});
}

GL_APICALL void GL_APIENTRY glBindTexture(GLenum target, GLuint name) {
    static const auto pass = library<decltype(glBindTexture)>("glBindTexture");
    pass(target, name);
    if (target == GL_TEXTURE_2D) held().bound[held().unit] = name;
}

GL_APICALL void GL_APIENTRY glTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width,
                                         GLsizei height, GLint border, GLenum format, GLenum type,
                                         const void* pixels) {
    static const auto pass = library<decltype(glTexImage2D)>("glTexImage2D");
    pass(target, level, internalFormat, width, height, border, format, type, pixels);
    const GLuint name = held().bound[held().unit];
    if (target != GL_TEXTURE_2D || level != 0 || !held().bytesByName.contains(name)) return;
    held().bytesByName[name] = std::ptrdiff_t{width} * height * test::bytesAPixel(format);
}

}  // extern "C"
