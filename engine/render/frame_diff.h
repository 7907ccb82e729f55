// Where two recorded frames differ, in pixels. No GL, so it is tested on its own.
//
// The renderer keeps the last frame it drew in a texture (frame_cache.h). A new frame is a list of
// draw commands like the last one's; most of them are the same, and only a few things moved: the
// guide dots, a bobbing bubble, a glint. Every pixel that no changed command touches comes out as
// before, so the renderer draws the new frame again only inside the rectangles this finds and keeps
// the rest of the texture as it is.
//
// How a thing joins the right layer: nothing to do. Whatever the scene draws (a static panel, a
// moving effect, a new backdrop) is a command; a command equal to the last frame's, in the same
// order among the unchanged ones, costs nothing, and one that changed costs its own rectangle (its
// old and its new place). Something that changes every frame over the whole screen makes the frame
// drawn whole, as before.
#pragma once

#include <cstddef>
#include <optional>
#include <variant>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/draw_commands.h"
#include "engine/render/font.h"

namespace engine {

/// A camera change between draw commands: world point `centre` at the middle of the drawable,
/// `worldHeight` world units from bottom to top.
struct CameraCommand {
    Vec2 centre;
    float worldHeight = 10.0f;
    bool operator==(const CameraCommand&) const = default;
};
using DrawCommand = std::variant<CameraCommand, SpriteDraw, TextDraw>;

/// A frame as it was asked for: equal frames draw equal pixels.
struct RecordedFrame {
    int widthPx = 1;
    int heightPx = 1;
    Color clear;
    std::vector<DrawCommand> commands;
};

/// Pixels [x0, x1) x [y0, y1), y down from the drawable's top edge.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    long Area() const { return Empty() ? 0 : static_cast<long>(x1 - x0) * (y1 - y0); }
    bool Overlaps(const PixelRect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    PixelRect Union(const PixelRect& o) const;
    PixelRect ClippedTo(int widthPx, int heightPx) const;
    bool operator==(const PixelRect&) const = default;
};

/// The camera as the renderer applies it; y runs down in pixel coordinates.
struct PixelView {
    Vec2 centre;
    float height = 10.0f;  ///< world units
    int widthPx = 1;
    int heightPx = 1;

    float PixelsPerUnit() const { return static_cast<float>(heightPx) / height; }
    Vec2 ToPixels(Vec2 world) const;
    Vec2 ToWorld(Vec2 px) const;
    /// This view after `camera`.
    PixelView After(const CameraCommand& camera) const;
};

/// The pixels a sprite or text command may touch under `view`, with a pixel's margin (text: with room
/// for any glyph's overhang). Empty for a camera command, or a draw that shows nothing.
PixelRect CommandBounds(const DrawCommand& command, const PixelView& view, const Font& font);

/// The share of the picture past which a frame kept in a texture is drawn whole: on software GL,
/// drawing a title frame whole (bobbing bubbles over 28% of it) cost less than drawing that part
/// again and copying the kept picture to the screen.
inline constexpr double kWholeAboveShareInTexture = 0.2;
/// The same on a screen that keeps its picture, where nothing is copied: drawing a part costs that
/// part, so only a change over most of the picture is drawn whole.
inline constexpr double kWholeAboveShareOnScreen = 0.6;

/// The rectangles of `now` that may differ from `before` (the frame the pixels hold), or nothing when
/// the whole frame must be drawn again: another size or clear colour, a changed camera, or changes
/// that cover more than `wholeAboveShare` of the picture. An empty list: the two draw the same pixels.
std::optional<std::vector<PixelRect>> ChangedRects(const RecordedFrame& before, const RecordedFrame& now,
                                                   const Font& font,
                                                   double wholeAboveShare = kWholeAboveShareInTexture);

}  // namespace engine
