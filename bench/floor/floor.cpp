// The floor: the least any SDL2 + OpenGL ES 2 game does on this machine. A 540x960 window, cleared
// and one textured quad drawn per frame at 60 Hz, so bench/measure_light.py can set the game's
// figures beside what the window, the driver and the swap cost alone.
//
//   bubblewall-floor [--frames N] [--seconds S] [--static]
//
// --frames N: draw N frames as fast as the driver allows, then quit (start-up and per-frame cost).
// --seconds S: run S seconds at 60 Hz, then quit (without it, until the window closes).
// --static: draw one frame, then only wait for events (an idle screen that never changes).
#include <GLES2/gl2.h>
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace {

GLuint Compile(GLenum type, const char* source) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

GLuint QuadProgram() {
    const GLuint program = glCreateProgram();
    glAttachShader(program,
                   Compile(GL_VERTEX_SHADER,
                           "attribute vec2 p; varying vec2 uv;"
                           "void main() { uv = p * 0.5 + 0.5; gl_Position = vec4(p * 0.8, 0.0, 1.0); }"));
    glAttachShader(program, Compile(GL_FRAGMENT_SHADER,
                                    "precision mediump float; varying vec2 uv; uniform sampler2D t;"
                                    "void main() { gl_FragColor = texture2D(t, uv); }"));
    glBindAttribLocation(program, 0, "p");
    glLinkProgram(program);
    return program;
}

GLuint CheckerTexture() {
    constexpr int kSize = 256;
    std::vector<unsigned char> pixels(kSize * kSize * 4);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            unsigned char* p = &pixels[(y * kSize + x) * 4];
            const bool light = ((x / 32) + (y / 32)) % 2 == 0;
            p[0] = light ? 230 : 40;
            p[1] = static_cast<unsigned char>(x);
            p[2] = static_cast<unsigned char>(y);
            p[3] = 255;
        }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return texture;
}

}  // namespace

int main(int argc, char** argv) {
    long frames = -1;
    double seconds = -1.0;
    bool still = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc)
            frames = std::atol(argv[++i]);
        else if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc)
            seconds = std::atof(argv[++i]);
        else if (std::strcmp(argv[i], "--static") == 0)
            still = true;
        else {
            std::fprintf(stderr, "usage: %s [--frames N] [--seconds S] [--static]\n", argv[0]);
            return 2;
        }
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 540, 960,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_GLContext context = window != nullptr ? SDL_GL_CreateContext(window) : nullptr;
    if (context == nullptr) {
        std::fprintf(stderr, "floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(0);  // paced below, as the game paces itself

    const GLuint program = QuadProgram();
    CheckerTexture();
    const GLfloat quad[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);

    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    Clock::time_point due = start;
    bool drawn = false;
    for (long frame = 0; frames < 0 || frame < frames; ++frame) {
        SDL_Event event;
        bool quit = false;
        while (SDL_PollEvent(&event)) quit = quit || event.type == SDL_QUIT;
        if (quit)
            break;
        if (!still || !drawn) {
            int width = 0, height = 0;
            SDL_GL_GetDrawableSize(window, &width, &height);
            glViewport(0, 0, width, height);
            glClearColor(0.1f, 0.2f, 0.3f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            glUseProgram(program);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
            SDL_GL_SwapWindow(window);
            drawn = true;
        }
        if (frames >= 0)
            continue;  // a counted run goes as fast as it can
        const Clock::time_point now = Clock::now();
        if (seconds >= 0 && std::chrono::duration<double>(now - start).count() >= seconds)
            break;
        due += std::chrono::microseconds(16667);
        if (due < now)
            due = now;
        std::this_thread::sleep_until(due);
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
