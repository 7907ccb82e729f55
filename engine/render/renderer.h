// The one renderer: OpenGL ES 2 (GLSL ES 1.00), which is also WebGL 1.
//
// Implemented features:
//  - Sprites as batched triangles, drawn in call order with alpha blending (painter's algorithm).
//  - Tint, rotation, pivot, mirroring, and the fill methods horizontal, vertical and radial 360.
//  - A sprite's texture is uploaded on first draw and freed once no one holds the sprite. A sprite
//    that can paint itself again gives up its CPU pixels once uploaded, so the texture is its one copy.
//  - Text from the embedded font, baked at the pixel size it is drawn at and pixel-aligned when not
//    rotated, so labels stay crisp at any screen size.
//  - An orthographic camera; screenshots of the frame just drawn.
//  - A frame that draws the same pixels as the last one drawn (same size, clear colour and draw
//    calls with the same sprites, or changes that show nothing) is not drawn again: EndFrame says so
//    and the window need not swap, which keeps an idle screen from costing a full redraw.
//  - The last frame is kept in a texture (frame_cache.h). A frame that differs from it in a few
//    places (frame_diff.h: the guide dots, a bobbing bubble) is drawn again only inside those
//    rectangles, over the kept picture, which is then copied to the screen; frames that change
//    everywhere, one after another, are drawn straight to the screen.
// Not implemented: render targets for callers, custom shaders, clipping masks.
//
// Frame: BeginFrame, any number of SetCamera / DrawSprite / DrawText (recorded), EndFrame (draws
// them unless the frame is unchanged), then ReadPixels if a screenshot is wanted, then the window
// swaps buffers if EndFrame drew.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/draw_commands.h"
#include "engine/render/font.h"
#include "engine/render/sprite.h"

namespace engine {

/// Work done in the last complete frame, for benchmarks and the debug overlay.
struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    int spriteTextures = 0;   ///< sprite textures alive after the frame
    int glyphPages = 0;       ///< glyph atlas pages alive after the frame
    bool drawn = false;       ///< false: the frame equalled the one on screen and was not drawn
    int cachedCommands = 0;   ///< draw commands not drawn again: their pixels came from the kept frame
    int changedRects = 0;     ///< rectangles where the frame differed from the last one drawn
    long changedPixels = 0;   ///< their area
    bool drawnWhole = false;  ///< drawn with no rectangles to keep to: a first frame, or changed too widely
};

class Renderer {
public:
    /// Needs a current OpenGL ES 2 (or compatible) context. Nothing, with an error logged, when the
    /// shaders do not build. Text uses `font`, which must outlive the renderer.
    static std::unique_ptr<Renderer> Create(const Font& font = Font::Default());
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Starts a frame on a drawable of widthPx x heightPx pixels, cleared to `clear`. The camera is
    /// reset to the default one: centred on the origin, 10 world units tall.
    void BeginFrame(int widthPx, int heightPx, Color clear);
    /// Draws what follows through an orthographic camera: world point `centre` at the middle of the
    /// drawable, `worldHeight` world units from its bottom edge to its top; the width follows from
    /// the drawable's shape.
    void SetCamera(Vec2 centre, float worldHeight);

    void DrawSprite(const SpriteDraw& draw);
    void DrawText(const TextDraw& draw);

    /// Draws the recorded frame, unless it equals the last one drawn and nothing invalidated that,
    /// and frees textures of sprites no one holds. True when it drew (the window should swap).
    bool EndFrame();
    /// The next frame is drawn whole even if it equals the last one (the window was exposed, the
    /// back buffer is lost, or a benchmark measures drawing).
    void Invalidate();
    /// The screen keeps its picture from one frame to the next (the window was granted a back buffer
    /// that survives a swap): a frame that changed in places is drawn again there only, straight
    /// onto it, with no kept texture and no copy. Off by default.
    void SetScreenKept(bool kept);

    /// The drawable's pixels as drawn so far: rows top to bottom, alpha 255 (a window has no
    /// transparency). Call after EndFrame and before the window swaps buffers; after a frame that
    /// was not drawn, the last frame is drawn again first.
    RgbaImage ReadPixels();

    const RenderStats& LastFrameStats() const { return lastStats_; }

    /// The GL context was lost (a browser may drop it while the page is in the background): every
    /// texture, buffer and program of it is gone, so this renderer forgets them without deleting. Make
    /// a new renderer on the restored context; it uploads each sprite afresh when it is next drawn.
    void AbandonContext();

private:
    struct Impl;
    explicit Renderer(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> impl_;
    RenderStats lastStats_;
};

}  // namespace engine
