/*
 * Builds shader programs and fills 2D textures for a GL context that must already be current. Both
 * shaders are compiled before linking, and a failure at either stage is logged, its GL objects
 * deleted and 0 returned. Texture creation runs through one setup function and then an upload
 * function, which can also be called later to replace the contents. Creating or uploading leaves
 * the texture bound to the active unit, so code that tracks bindings must bind its own again.
 */
#include "engine/render/gl_util.h"

#include <vector>

#include "engine/core/log.h"

namespace engine::gl {

namespace {

GLuint Compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    // GL reports a bad shader through this status, not through the compile call. The log is cut to
    // fit 1024 bytes, terminator included.
    if (ok != GL_TRUE) {
        char message[1024] = {};
        glGetShaderInfoLog(shader, sizeof message, nullptr, message);
        LogError(std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + message);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GLuint LinkProgram(const char* vertexSource, const char* fragmentSource, const char* attribute0,
                   const char* attribute1, const char* attribute2) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    // Both shaders are compiled before this test, so one run logs the errors of both. GL ignores
    // deletion of shader 0, so the one that failed needs no check.
    if (vs == 0 || fs == 0) {
        glDeleteShader(vs);
        glDeleteShader(fs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Locations take effect only at link time, so they must be bound before glLinkProgram.
    glBindAttribLocation(program, 0, attribute0);
    glBindAttribLocation(program, 1, attribute1);
    glBindAttribLocation(program, 2, attribute2);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here; GL frees them when the program goes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char message[1024] = {};
        glGetProgramInfoLog(program, sizeof message, nullptr, message);
        LogError(std::string("shader program: ") + message);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

GLuint NewTexture(GLint filter) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

GLuint CreateTexture(const RgbaImage& image, bool premultiply) {
    const GLuint texture = NewTexture(GL_LINEAR);
    if (!premultiply) {
        UploadTexture(texture, image);
        return texture;
    }
    // Premultiplied texels let linear filtering blend edge pixels without dark fringes.
    RgbaImage copy = image;
    for (size_t i = 0; i + 3 < copy.rgba.size(); i += 4) {
        const unsigned a = copy.rgba[i + 3];
        for (size_t c = 0; c < 3; ++c) {
            // Adding 127 rounds to nearest: 200 at alpha 128 gives (25600 + 127) / 255 = 100.
            // Alpha 255 leaves a channel unchanged and alpha 0 clears it.
            copy.rgba[i + c] = static_cast<uint8_t>((copy.rgba[i + c] * a + 127) / 255);
        }
    }
    UploadTexture(texture, copy);
    return texture;
}

void UploadTexture(GLuint texture, const RgbaImage& image) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.rgba.data());
}

GLuint CreateCoverageTexture(int width, int height, const uint8_t* coverage) {
    const GLuint texture = NewTexture(GL_LINEAR);
    UploadCoverage(texture, width, height, coverage);
    return texture;
}

void UploadCoverage(GLuint texture, int width, int height, const uint8_t* coverage) {
    // Luminance and alpha both the coverage: two bytes a texel where RGBA would take four, and the
    // sampler still returns premultiplied white.
    const size_t texels = static_cast<size_t>(width) * static_cast<size_t>(height);
    std::vector<uint8_t> texelPairs(texels * 2);
    // The caller must supply at least width * height bytes, since the pointer carries no size to
    // check.
    for (size_t i = 0; i < texels; ++i) texelPairs[2 * i] = texelPairs[2 * i + 1] = coverage[i];
    glBindTexture(GL_TEXTURE_2D, texture);
    // Rows are tightly packed: three texels take 6 bytes, but GL's default alignment of 4 would
    // step 8 and skew the picture.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, width, height, 0, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE,
                 texelPairs.data());
}

std::string ErrorName(GLenum error) {
    switch (error) {
        case GL_INVALID_ENUM:
            return "GL_INVALID_ENUM";
        case GL_INVALID_VALUE:
            return "GL_INVALID_VALUE";
        case GL_INVALID_OPERATION:
            return "GL_INVALID_OPERATION";
        case GL_OUT_OF_MEMORY:
            return "GL_OUT_OF_MEMORY";
        case GL_INVALID_FRAMEBUFFER_OPERATION:
            return "GL_INVALID_FRAMEBUFFER_OPERATION";
        default:
            return "GL error " + std::to_string(error);
    }
}

}  // namespace engine::gl
