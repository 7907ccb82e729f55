// Procedural sprites of the title scene and the level map: level buttons in their three looks,
// their star marks, the level indicator, the path between levels, the scenery and the icons.
#pragma once

#include <array>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "game/art/sprites.h"

namespace game::art {

enum class LevelButtonLook {
    kLocked,       ///< not reached yet: grey stone with a padlock
    kOpen,         ///< won: warm gold
    kHighlighted,  ///< the level to play next: bright green with a light rim
};

/// A round level button in one of its looks.
SpritePtr LevelButtonSprite(LevelButtonLook look, int pixels = 160);
/// A small star mark under a level button: gold when lit, a dark socket when not.
SpritePtr ButtonStarSprite(bool lit, int pixels = 64);
/// The level indicator: a glowing ring around the button with a down-pointing marker above it.
/// Drawn `width` x `height` pixels with the ring's centre at the image's centre.
SpritePtr LevelIndicatorSprite(int width = 256, int height = 384);
/// The indicator's ring and glow alone, centred on a square image.
SpritePtr LevelRingSprite(int pixels = 256);
/// The indicator's marker alone: a rounded triangle filling a square image, pointing down.
SpritePtr PointerArrowSprite(int pixels = 96);
/// A stretch of the map's path: round stepping stones centred at `stones` (units from the
/// image's centre, y up) on a transparent picture `size` units large, drawn at `pixelsPerUnit`.
SpritePtr PathTileSprite(const std::vector<engine::Vec2>& stones, engine::Vec2 size, float pixelsPerUnit);
/// A soft, translucent decorative bubble for the map's scenery.
SpritePtr SceneryBubbleSprite(engine::Color colour, int pixels = 128);
/// A cog wheel icon for the settings buttons.
SpritePtr GearSprite(engine::Color colour, int pixels = 96);
/// A round switch knob.
SpritePtr KnobSprite(engine::Color colour, int pixels = 96);
/// A pill-shaped switch track.
SpritePtr SwitchTrackSprite(int width = 340, int height = 110);

/// The sprites above, made once per program run and shared by every load of the two scenes
/// (painting them takes longer than building a scene).
struct FrontendSprites {
    FrontendSprites();
    SpritePtr levelLocked, levelOpen, levelNext;
    SpritePtr hardRing;  ///< around the button of a level marked hard
    SpritePtr buttonStarLit, buttonStarUnlit;
    SpritePtr indicator, gear, knob, track;
    SpritePtr ring, arrow;             ///< the ring round the level to play next and the marker beside it
    std::array<SpritePtr, 6> scenery;  ///< one per bubble colour
};
const FrontendSprites& SharedFrontendSprites();

}  // namespace game::art
