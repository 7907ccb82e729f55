// The last frame drawn, kept in an off-screen texture (a framebuffer object).
//
// Most frames that change at all change only in a few places: while the player aims, the field,
// the walls, every bubble of the board and the bars stay as they were; only the guide dots move.
// The renderer draws into this texture only where the frame changed (frame_diff.h) and copies it to
// the screen, texel for pixel: on a software renderer every pixel not blended again is time saved.
// RGBA with 8-bit channels, the one colour format WebGL 1 and GLES 2 can always draw into.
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
