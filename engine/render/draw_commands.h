// What the renderer is asked to draw: plain values, free of scene types.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/render/text_layout.h"

namespace engine {

/// Which part of a sprite a fill amount below 1 shows. (Named apart from the scene's FillMethod so
/// both headers can meet in one file.)
enum class SpriteFill {
    kNone,        ///< the whole sprite; the fill amount is ignored
    kHorizontal,  ///< the left part, fillAmount of the width
    kVertical,    ///< the bottom part, fillAmount of the height
    kRadial360,   ///< a wedge about the centre, from straight up, clockwise, fillAmount of a full turn
};

/// A stretchable sprite's slicing for one draw: the sprite's border (`uv`, fractions of the image
/// from each edge) takes `size` world units at each edge of the rect; the middle stretches. When the
/// rect is narrower than its two edges together, both shrink alike.
struct SpriteSlices {
    Edges uv;
    Edges size;

    bool Any() const { return uv.Any() && size.Any(); }
    bool operator==(const SpriteSlices&) const = default;
};

struct SpriteDraw {
    /// The picture; nothing draws a plain rectangle in the tint.
    std::shared_ptr<const Sprite> sprite;
    Vec2 position;  ///< world point where the sprite's pivot lands (its centre for the default pivot)
    Vec2 size = {1.0f, 1.0f};     ///< world units; a negative component mirrors the sprite
    float rotationDeg = 0.0f;     ///< about the pivot, counter-clockwise
    Color tint = Color::White();  ///< multiplies the sprite's pixels
    SpriteFill fill = SpriteFill::kNone;
    float fillAmount = 1.0f;  ///< 0..1, clamped
    /// Drawn as up to 3 x 3 quads when any; a linear fill cuts them, a radial fill below full ignores
    /// the slicing (its wedge follows the whole rect).
    SpriteSlices slices;

    bool operator==(const SpriteDraw&) const = default;
};

struct TextDraw {
    std::string utf8;
    Vec2 anchor;        ///< world point the text is aligned to (see TextPlacement)
    float size = 0.5f;  ///< line height, world units
    Color colour = Color::White();
    TextHAlign hAlign = TextHAlign::kCentre;
    TextVAlign vAlign = TextVAlign::kMiddle;
    float rotationDeg = 0.0f;        ///< about the anchor, counter-clockwise
    std::optional<float> wrapWidth;  ///< world units; nothing: break only at '\n'

    bool operator==(const TextDraw&) const = default;
};

}  // namespace engine
