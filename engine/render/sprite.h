// A picture the scene can show: its name, pivot and pixels, the pixels either given when it is made or
// painted the first time anything asks for them.
//
// A sprite with a painter is repaintable: the renderer drops its CPU pixels once its texture is made
// (the texture is then the one copy), and whoever asks for them later (a re-upload after a lost GL
// context, a painter that samples another sprite) gets them painted again. A painter must give the
// same picture every time it runs, so a sprite looks the same whenever it is painted. What the
// picture's layout is (its size, a stretchable picture's border) is kept once known, so drawing a
// sprite whose pixels were dropped never paints it again.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/core/math.h"
#include "engine/render/image.h"
#include "engine/render/pixel_runs.h"

namespace engine {

/// What a sprite's picture is laid out as: its size and, for a stretchable picture, its border.
struct SpriteLayout {
    int width = 0;   ///< texels
    int height = 0;  ///< texels
    /// A stretchable picture's border, texels from each edge: a UI image draws the border at its own
    /// size and stretches the middle between, so a picture whose middle is uniform is painted only at
    /// its edges and a narrow middle. All zero: the picture stretches as a whole.
    Edges border;
    /// Texels per local unit the border is drawn at: an edge of `border.left` texels takes
    /// border.left / texelsPerUnit units of the image's rect (before the node's world scale).
    float texelsPerUnit = 1.0f;
};

/// A painted picture: its pixels and, when stretchable, its border (see SpriteLayout).
struct SpritePicture {
    SpritePicture(RgbaImage pixels = {}, Edges border = {}, float texelsPerUnit = 1.0f)
        : image(std::move(pixels)),
          border(border),
          texelsPerUnit(texelsPerUnit > 0.0f ? texelsPerUnit : 1.0f) {}

    RgbaImage image;
    Edges border;
    float texelsPerUnit = 1.0f;
};

/// Paints a sprite's picture. Runs at most once while the pixels are kept, again after they were
/// dropped; on whatever thread first asks. It may read other sprites' pixels, never its own sprite's.
using SpritePainter = std::function<SpritePicture()>;

/// Immutable once made and shared: the scene's image components hold `std::shared_ptr<const Sprite>`,
/// and the renderer keeps its texture only while some holder is alive. Every member is safe to use
/// from any thread.
class Sprite {
public:
    Sprite(std::string name, SpritePicture picture, Vec2 pivot);
    Sprite(std::string name, SpritePainter painter, Vec2 pivot);
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    const std::string name;
    /// Point of the image placed at a draw's position, as fractions of its size from the bottom left;
    /// (0.5, 0.5) is the centre. Rotation turns about it.
    const Vec2 pivot;
    /// Unique per sprite for the life of the process. The renderer keys its texture cache by it.
    const uint64_t id;

    /// The pixels, painted now when they are not kept. The pointer keeps them alive for as long as
    /// the caller holds it, whatever happens to the sprite meanwhile. Pixels painted again after a
    /// drop are the caller's alone: the sprite does not keep them, so there is still one copy.
    std::shared_ptr<const RgbaImage> Pixels() const;
    /// The picture's layout: painted first if it never was, else as it was painted.
    SpriteLayout Layout() const;
    /// True when the sprite has a painter, so its pixels may be dropped.
    bool Repaintable() const { return static_cast<bool>(painter_); }
    /// True while the sprite keeps its pixels (painted and not dropped, or given when made).
    bool HoldsPixels() const;
    /// Lets go of a repaintable sprite's pixels (its texture holds them now); nothing for one that
    /// cannot repaint.
    void DropPixels() const;
    /// Keeps the pixels packed (engine/render/pixel_runs.h) until they are next asked for, painting
    /// them first if they are not kept: for pictures painted ahead of their first draw, which then
    /// only unpacks them.
    void PaintPacked() const;

private:
    std::shared_ptr<const RgbaImage> PixelsLocked() const;

    const SpritePainter painter_;
    mutable std::mutex mutex_;
    mutable std::shared_ptr<const RgbaImage> pixels_;
    mutable std::shared_ptr<const PackedPixels> packed_;  ///< the pixels, while kept packed
    mutable std::optional<SpriteLayout> layout_;          ///< set once, then never changed
    mutable std::atomic<bool> layoutKnown_{false};        ///< layout_ is set: read without the lock
    mutable bool dropped_ = false;
};

/// A sprite of the pixels given.
std::shared_ptr<const Sprite> MakeSprite(std::string name, RgbaImage image, Vec2 pivot = {0.5f, 0.5f});
/// A stretchable sprite (see SpriteLayout::border) of the pixels given, centred.
std::shared_ptr<const Sprite> MakeSlicedSprite(std::string name, RgbaImage image, Edges border,
                                               float texelsPerUnit);
/// A sprite whose picture `painter` paints the first time its pixels or layout are asked for.
std::shared_ptr<const Sprite> MakePaintedSprite(std::string name, SpritePainter painter,
                                                Vec2 pivot = {0.5f, 0.5f});

}  // namespace engine
