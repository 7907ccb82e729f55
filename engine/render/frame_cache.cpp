/*
 * Owns one framebuffer with a colour texture and builds them anew only when the wanted size
 * changes. A successful BeginDrawingInto redirects drawing until EndDrawingInto is called. Zero
 * names mean that nothing is held, the state both Release and Abandon leave behind.
 */
#include "engine/render/frame_cache.h"

#include "engine/render/gl_util.h"

namespace engine {

FrameCache::~FrameCache() {
    Release();
}

bool FrameCache::BeginDrawingInto(int width, int height) {
    if (texture_ == 0 || width != width_ || height != height_) {
        Release();
        texture_ = gl::NewTexture(GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
        width_ = width;
        height_ = height;
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            // The screen is bound again before the objects go, and Release also clears the size,
            // so the next call tries afresh.
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            Release();
            return false;
        }
        return true;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return true;
}

void FrameCache::EndDrawingInto() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void FrameCache::Release() {
    // After Abandon both names are 0, so the destructor makes no GL calls for a context that is
    // gone.
    if (framebuffer_ != 0)
        glDeleteFramebuffers(1, &framebuffer_);
    if (texture_ != 0)
        glDeleteTextures(1, &texture_);
    Abandon();
}

void FrameCache::Abandon() {
    framebuffer_ = 0;
    texture_ = 0;
    width_ = height_ = 0;
}

}  // namespace engine
