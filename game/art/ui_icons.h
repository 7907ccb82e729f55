// The game scene's icons and pictures, drawn in code: the top bar's arrows and gear, the
// settings rows' symbols, the video mark, the prop slots' marks, the coin, the stars, the chest
// and the sad bubble of the defeat panel. White icons carry a soft shadow so they read on any
// button. `pixels` is the picture's width and height in texels.
#pragma once

#include "game/art/sprites.h"

namespace game::art::ui {

enum class Glyph {
    kBack,       ///< an arrow pointing left
    kRetry,      ///< a circular arrow
    kGear,       ///< a cog wheel
    kMusic,      ///< two beamed notes
    kSound,      ///< a loudspeaker with sound waves
    kVibration,  ///< a phone between two zigzags
    kVideo,      ///< a play mark in a screen: a reward for watching a video
    kCheck,      ///< a tick
    kPlus,       ///< a plus sign
};

/// A white icon with a soft shadow.
SpritePtr GlyphSprite(Glyph glyph, int pixels = 96);
/// A prop slot's mark: a green badge with a tick when the slot holds a prop, an orange badge with
/// a plus when it is empty (press to buy).
SpritePtr SlotMarkSprite(bool holdsProp, int pixels = 64);
/// A gold coin with a rim and an embossed star.
SpritePtr CoinPictureSprite(int pixels = 96);
/// A star: gold and glossy when `lit`, else a dark socket with a light outline.
SpritePtr StarPictureSprite(bool lit, int pixels = 96);
/// The chest: closed with gold bands and a lock, or open with coins heaped inside.
SpritePtr ChestPictureSprite(bool open, int pixels = 160);
/// A blue bubble with a sad face and a tear: running out of shots.
SpritePtr SadBubbleSprite(int pixels = 192);
/// A prop slot: `bubble`'s picture in a round dark socket with a light rim.
SpritePtr PropSlotSprite(const SpritePtr& bubble, int pixels = 128);

/// The icons and pictures above, made once per run.
struct Icons {
    Icons();
    SpritePtr back, retry, gear, music, sound, vibration, video, check, plus;
    SpritePtr slotOwned, slotEmpty;
    SpritePtr coin, starLit, starSlot, bigStarLit, bigStarSlot;
    SpritePtr chestClosed, chestOpen, sadBubble;
};

}  // namespace game::art::ui
