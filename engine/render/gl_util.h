// Small OpenGL ES 2 helpers for the renderer: shader programs and textures. Needs a current context.
#pragma once

#include <GLES2/gl2.h>

#include <string>

#include "engine/render/image.h"

namespace engine::gl {

/// Compiles and links a GLSL ES 1.00 program with the attributes bound to locations 0, 1, 2 in the
/// order given. 0 (and an error logged with the compiler's message) on failure.
GLuint LinkProgram(const char* vertexSource, const char* fragmentSource, const char* attribute0,
                   const char* attribute1, const char* attribute2);

/// A new, empty texture, bound, clamped at the edges with no mipmaps (WebGL 1 allows any size that
/// way), sampled with `filter` (GL_LINEAR or GL_NEAREST).
GLuint NewTexture(GLint filter);

/// A new texture holding `image`: linear filtering, clamped at the edges, no mipmaps (WebGL 1 allows
/// any size that way). With `premultiply` the colour channels are multiplied by alpha first.
GLuint CreateTexture(const RgbaImage& image, bool premultiply);

/// Replaces a texture's whole content with `image` (same or different size), already premultiplied.
void UploadTexture(GLuint texture, const RgbaImage& image);

/// A new texture for coverage (one byte a texel), with the same sampling as CreateTexture.
GLuint CreateCoverageTexture(int width, int height, const uint8_t* coverage);

/// Replaces a coverage texture's whole content (same or different size). It samples as premultiplied
/// white: every channel is the coverage, so a tint gives the text its colour.
void UploadCoverage(GLuint texture, int width, int height, const uint8_t* coverage);

/// The name of a GL error code, for log lines.
std::string ErrorName(GLenum error);

}  // namespace engine::gl
