// Pictures the effect animations are built from, drawn in code. Most are white with soft alpha so
// that a draw's tint gives them their colour and fade.
#pragma once

#include "game/art/sprites.h"

namespace game::art {

/// A round glow: opaque at the centre, fading smoothly to clear at the rim. White.
SpritePtr GlowSprite(int pixels = 64);
/// A thin ring with soft edges at 80% of the radius. White.
SpritePtr SoftRingSprite(int pixels = 128);
/// A spark streak along +x: a bright core tapering to both ends; 4 times as long as it is wide. White.
SpritePtr StreakSprite();
/// A four-pointed twinkle with a small glow. White.
SpritePtr TwinkleSprite(int pixels = 64);
/// A soft beam along +x with round ends, for bolt segments: a white core fading to clear at the
/// edges; twice as long as it is wide, so a draw of size (length + width, width) caps both ends.
SpritePtr BeamSprite();
/// A glossy droplet, white with a darker rim and a highlight, so a tint colours it like a bubble.
SpritePtr DropletSprite(int pixels = 48);
/// A hand pointing up with its index finger; the pivot is the fingertip, so a draw's position is
/// the point it touches. Skin-toned with a dark outline; 1 wide by 1.25 tall.
SpritePtr FingerSprite();

}  // namespace game::art
