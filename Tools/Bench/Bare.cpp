// What the benchmark compares the client with: the least SDL and OpenGL program that draws a background and
// 400 sprites. It prints one line after its first frame, and then its median frame time in milliseconds.

#include <GLES2/gl2.h>
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int kWidth = 1136, kHeight = 640;
constexpr int kSprites = 400, kSpriteSide = 48;
constexpr int kFrames = 120;

// Leaves the program in use. The sampler is never set: linking makes it 0, which is the texture
// unit that useTexture() fills.
void useProgram() {
    const std::pair<GLenum, const char*> sources[] = {
        {GL_VERTEX_SHADER,
         "attribute vec4 v; varying vec2 uv; void main() { uv = v.zw; gl_Position = vec4(v.xy, 0, 1); }"},
        {GL_FRAGMENT_SHADER,
         "precision highp float; uniform sampler2D p; varying vec2 uv; void main() { gl_FragColor = "
         "texture2D(p, uv); }"}};
    const GLuint program = glCreateProgram();
    for (const auto& [kind, source] : sources) {
        const GLuint shader = glCreateShader(kind);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
    }
    glLinkProgram(program);
    glUseProgram(program);
}

void useTexture() {
    constexpr int kSide = 1024;
    // On a little-endian machine the top byte is the alpha, and no colour byte exceeds it, as the
    // premultiplied blending in main() expects.
    const std::vector<Uint32> pixels(kSide * kSide, 0xC0406080);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kSide, kSide, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // The default filter reads mipmaps, and only level 0 is given; without this line the texture
    // would be incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
}

std::vector<float> makeTriangles() {
    std::vector<float> vertices;
    const auto addQuad = [&](float x, float y, float width, float height) {
        // Two triangles that share corners 1 and 2. The remainder picks the side and the quotient
        // the height, so corner 3 is x + width, y + height.
        for (const int corner : {0, 1, 2, 1, 2, 3}) {
            const float u = (x + width * (corner % 2)) / kWidth, v = (y + height * (corner / 2)) / kHeight;
            // Clip space runs from -1 to 1: x = 1136 gives u = 1 and so 1, and x = 0 gives -1.
            vertices.insert(vertices.end(), {2 * u - 1, 2 * v - 1, u, v});
        }
    };
    addQuad(0, 0, kWidth, kHeight);
    // 25 columns and 16 rows, each sprite overlapping the next; the last ends at 1128 by 633,
    // inside the window.
    for (int i = 0; i < kSprites; ++i) addQuad(i % 25 * 45, i / 25 * 39, kSpriteSide, kSpriteSide);
    return vertices;
}

}  // namespace

int main() {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_Init(SDL_INIT_VIDEO);
    // The attributes count only for windows created after them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_Window* window = SDL_CreateWindow("", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL);
    if (!window || !SDL_GL_CreateContext(window)) return 1;
    useProgram();
    useTexture();
    const std::vector<float> vertices = makeTriangles();
    // No buffer is bound, so OpenGL reads the vector itself at every draw, and it must live
    // unchanged until the last one.
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 0, vertices.data());
    glEnableVertexAttribArray(0);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    std::vector<double> times;
    for (int frame = 0; frame < kFrames; ++frame) {
        const auto start = std::chrono::steady_clock::now();
        glClear(GL_COLOR_BUFFER_BIT);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size() / 4));
        // Waits until the drawing is done; otherwise the time would cover little more than handing
        // over the commands.
        glFinish();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        if (frame == 0) std::puts("first frame"), std::fflush(stdout);
    }
    std::ranges::sort(times);
    std::printf("%f\n", times[kFrames / 2]);
}
