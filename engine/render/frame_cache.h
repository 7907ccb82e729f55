// The unchanging start of a frame, kept in an off-screen texture (a framebuffer object).
//
// Most frames that change at all change only near their end: while the player aims, the field,
// the walls and every bubble of the board are drawn first and stay as they were; only the guide
// dots and what lies over them move. The renderer draws such a start once into this texture and
// begins each following frame by copying it, texel for pixel, instead of drawing it again: on a
// software renderer every pixel not blended again is time saved.
#pragma once

#include <GLES2/gl2.h>

namespace engine {

class FrameCache {
public:
    FrameCache() = default;
    ~FrameCache();
    FrameCache(const FrameCache&) = delete;
    FrameCache& operator=(const FrameCache&) = delete;

    /// Makes the texture `width` x `height` pixels (keeping it when it is that size already) and
    /// makes it the target of drawing. False, with drawing left on the screen, when the GL cannot
    /// draw into such a texture.
    bool BeginDrawingInto(int width, int height);
    /// Drawing goes to the screen again.
    void EndDrawingInto();

    /// The texture (0 when there is none): sampled nearest, so a copy at 1:1 is exact.
    GLuint Texture() const { return texture_; }

    /// Frees the texture and the framebuffer.
    void Release();
    /// The context is gone, and its objects with it: forget them without deleting.
    void Abandon();

private:
    GLuint framebuffer_ = 0;
    GLuint texture_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine
