// Procedural sprites: every picture the scenes show is drawn here in code. Each is painted the
// first time it is drawn or sampled (engine/render/sprite.h), so making one costs next to nothing.
#pragma once

#include <memory>

#include "engine/core/color.h"
#include "engine/render/sprite.h"

namespace game::art {

using SpritePtr = std::shared_ptr<const engine::Sprite>;

/// A glossy bubble for a cell code: 1..6 one colour, 7..21 the two colours of the pair split
/// diagonally. `pixels` is the image's width and height.
SpritePtr BubbleSprite(int code, int pixels = 128);
/// The special bubbles: 0 bomb, 1 lightning, 2 universal, 3 fire.
SpritePtr SpecialBubbleSprite(int slot, int pixels = 128);
/// A small round guide dot of a colour.
SpritePtr DotSprite(engine::Color colour, int pixels = 32);
/// A rounded rectangle (panels, bars, buttons), with a lighter top edge.
SpritePtr RoundedRectSprite(engine::Color fill, engine::Color edge, int width, int height, int radius);
/// A vertical gradient for the background.
SpritePtr GradientSprite(engine::Color top, engine::Color bottom, int width, int height);
/// A five-pointed star, filled or as an outline slot.
SpritePtr StarSprite(engine::Color fill, bool lit, int pixels = 96);
/// A ring marker for the landing preview.
SpritePtr RingSprite(engine::Color colour, int pixels = 128);
/// A plain white square (tinted rectangles, bar fills).
SpritePtr WhiteSprite();
/// The chest.
SpritePtr ChestSprite(int pixels = 128);
/// A coin.
SpritePtr CoinSprite(int pixels = 64);

}  // namespace game::art
