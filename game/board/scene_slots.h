// The game scene's references by slot: what each entry of GameExplorer's reference lists holds.
// The scene layout (game/scenes/game_scene.cpp) fills each list by these names; the controller
// reads them by the same names. The sounds are in game/art/sound_slots.h.
#pragma once

#include <cstddef>

namespace game {

/// GameExplorer::CanvasUI: the panels and overlays.
enum CanvasSlot : size_t {
    kDefeatPanel,
    kChestPanel,
    kPurchaseBackdrop,
    kSettingsPanel,  ///< the pause panel, with the three switches
    kAimingOverlay,  ///< blocks the pointer while the board slides in and during the tutorial
    kTutorialPanel,
    kMoreShotsPanel,
    kStorePanel,
    kCanvasSlotCount
};

/// GameExplorer::tMP_Texts: the labels SetText writes.
enum TextSlot : size_t {
    kScoreText,
    kShotsText,
    kCoinsText,
    kStoreCoinsText,
    kPurchaseCoinsText,
    kStarTotalText,
    kLevelText,
    kTextSlotCount
};

/// GameExplorer::PointPrefab: the guide line's dots, one per colour, then templates and scene objects.
enum PointSlot : size_t {
    kFirstGuideDot,      ///< dots 0..6, by the loaded bubble's colour
    kStarTrail = 7,      ///< the glow a flying star carries
    kLandingMarker,      ///< the ring over the landing cell
    kMoreShotsReminder,  ///< a scene object
    kChestButton,        ///< a scene object
    kChestNotice,        ///< a scene object
    kPointSlotCount
};

/// GameExplorer::graphic: the effect templates.
enum EffectSlot : size_t {
    kBurstEffect,
    kLandingEffect,
    kLoadEffect,
    kBombEffect,
    kLightningEffect,
    kTutorialPlayer,  ///< the tutorial's lesson player, a scene object
    kStarEffect,
    kEffectSlotCount
};

/// GameExplorer::GetSprite: the prop slots' marks and the lit star.
enum SpriteSlot : size_t { kSlotOwnedSprite, kSlotEmptySprite, kStarLitSprite, kSpriteSlotCount };

/// GameExplorer::Interface: the purchase dialog of each prop slot, then the coins notice.
enum InterfaceSlot : size_t { kFirstPurchaseDialog, kCoinsNotice = 4, kInterfaceSlotCount };

}  // namespace game
