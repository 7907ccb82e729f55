// The triangles of one sprite draw, fill methods included. No GL, so it is tested on its own.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/render/draw_commands.h"

namespace engine {

struct SpriteVertex {
    Vec2 position;  ///< world units
    Vec2 uv;        ///< texture coordinates, (0, 0) at the image's top-left pixel row
};

/// Appends the triangles (three vertices each) that cover the filled part of `draw`, placed with the
/// sprite's pivot (`pivot`, fractions of the size from the bottom left): one quad, or up to 3 x 3 for
/// a sliced draw (see SpriteSlices). Nothing is appended for an empty fill or a zero size.
void AppendSpriteTriangles(const SpriteDraw& draw, Vec2 pivot, std::vector<SpriteVertex>& out);

}  // namespace engine
