// The game scene's references (GameExplorer::scene) and their slots: what each entry of the
// reference lists holds. The scene layout (game/scenes/game_scene.cpp) fills each list by these
// names; the controller reads them by the same names. The sounds are in game/art/sound_slots.h.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/scene/node_ref.h"

namespace engine {
class Sprite;
}  // namespace engine

namespace game {

/// SceneRefs::CanvasUI: the panels and overlays.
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

/// SceneRefs::tMP_Texts: the labels SetText writes.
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

/// SceneRefs::PointPrefab: the guide line's dots, one per colour, then templates and scene objects.
enum PointSlot : size_t {
    kFirstGuideDot,      ///< dots 0..6, by the loaded bubble's colour
    kStarTrail = 7,      ///< the glow a flying star carries
    kLandingMarker,      ///< the ring over the landing cell
    kMoreShotsReminder,  ///< a scene object
    kChestButton,        ///< a scene object
    kChestNotice,        ///< a scene object
    kPointSlotCount
};

/// SceneRefs::graphic: the effect templates.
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

/// SceneRefs::GetSprite: the prop slots' marks and the lit star.
enum SpriteSlot : size_t { kSlotOwnedSprite, kSlotEmptySprite, kStarLitSprite, kSpriteSlotCount };

/// SceneRefs::Interface: the purchase dialog of each prop slot, then the coins notice.
enum InterfaceSlot : size_t { kFirstPurchaseDialog, kCoinsNotice = 4, kInterfaceSlotCount };

/// The objects, templates, sprites and sounds the game scene provides (scenes/): wired in by the
/// scene layout before start-up and never set by the game logic, which changes what they refer to.
struct SceneRefs {
    std::vector<std::shared_ptr<const engine::Sprite>> GetSprite;  ///< by SpriteSlot
    engine::NodeRef progressBar;
    std::vector<engine::NodeRef> stars;
    std::vector<engine::NodeRef> tMP_Texts;  ///< by TextSlot
    engine::NodeRef Canvas;
    engine::NodeRef Checkerboard;
    engine::NodeRef Launchpad;
    /// The field's boxes, which the aim names as what a path struck.
    engine::NodeRef LeftWall;
    engine::NodeRef RightWall;
    engine::NodeRef Ceiling;
    std::vector<engine::NodeRef> Buttons;
    std::vector<engine::NodeRef> buttonsTRUE;
    std::vector<engine::NodeRef> buttonFALSE;
    std::vector<engine::NodeRef> BubblePrefab;
    std::vector<engine::NodeRef> SpecialBubble;
    std::vector<engine::NodeRef> PointPrefab;  ///< by PointSlot
    std::vector<engine::NodeRef> CanvasUI;     ///< by CanvasSlot
    std::vector<engine::NodeRef> Interface;    ///< by InterfaceSlot
    std::vector<engine::NodeRef> PropGuidance;
    std::vector<engine::NodeRef> AS;       ///< by SoundSlot (game/art/sound_slots.h)
    std::vector<engine::NodeRef> graphic;  ///< by EffectSlot
};

}  // namespace game
