/*
 * Builds the shader programs and selects them for drawing. A Shader starts as fragment source
 * alone; its first use() compiles and links it, so that call needs a current OpenGL context, and
 * later calls only select the program and set the projection. The shaders handed out here are
 * shared and live until the process ends.
 */
#include <GLES2/gl2.h>

#include <array>
#include <map>

#include "Platform/Base/Log.h"
#include "Platform/Render/Material.h"
#include "Platform/Storage/Files.h"

namespace platform {
namespace {

// `projection` packs a scale in xy and a shift in zw.
constexpr const char* kVertexSource = R"(
    attribute vec2 position; attribute vec2 texel; attribute vec4 color;
    uniform vec4 projection;
    varying vec2 uv; varying vec4 tint;
    void main() { uv = texel; tint = color; gl_Position = vec4(position * projection.xy + projection.zw, 0, 1); })";

constexpr const char* kFragmentPrelude =
    "precision highp float; uniform sampler2D picture; varying vec2 uv; varying vec4 tint;\n";

void attach(GLuint program, GLenum kind, const std::string& source) {
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        std::array<char, 512> problem{};
        glGetShaderInfoLog(shader, problem.size(), nullptr, problem.data());
        log("a shader does not compile: %s", problem.data());
    }
    glAttachShader(program, shader);
    // This only marks the shader for deletion; OpenGL keeps it while it is attached to the
    // program.
    glDeleteShader(shader);
}

}  // namespace

Shader* Shader::fromFile(const std::string& file) {
    static auto& byFile = *new std::map<std::string, Shader>;
    // Map entries never move, so pointers given out stay valid as files are added. A file that
    // cannot be read is not remembered and is tried again next time.
    if (const auto found = byFile.find(file); found != byFile.end()) return &found->second;
    const auto source = files::readResource(file);
    return source ? &byFile.emplace(file, *source).first->second : nullptr;
}

Shader* Shader::standard() {
    static auto* shader = new Shader("void main() { gl_FragColor = texture2D(picture, uv) * tint; }");
    return shader;
}

Shader* Shader::skippingTransparent() {
    // A discarded fragment leaves the stencil untouched, which a merely transparent one would not.
    static auto* shader =
        new Shader("void main() { if (texture2D(picture, uv).a == 0.0) discard; gl_FragColor = tint; }");
    return shader;
}

void Shader::use(const Transform& worldToClip) {
    if (!program_) {
        program_ = glCreateProgram();
        attach(program_, GL_VERTEX_SHADER, kVertexSource);
        attach(program_, GL_FRAGMENT_SHADER, kFragmentPrelude + source_);
        // In the order of Vertex's members.
        GLuint index = 0;
        // Locations take effect at linking, so they are bound before it. Renderer::submit() relies
        // on the numbers 0, 1 and 2.
        for (const char* name : {"position", "texel", "color"}) glBindAttribLocation(program_, index++, name);
        glLinkProgram(program_);
        projection_ = glGetUniformLocation(program_, "projection");
    }
    glUseProgram(program_);
    glUniform4f(projection_, worldToClip.a, worldToClip.d, worldToClip.tx, worldToClip.ty);
}

}  // namespace platform
