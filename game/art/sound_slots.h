// The game scene's sound effects by slot: the order art::MakeEffectSounds makes them in and the
// order of the game scene's SceneRefs::AS, so each sound is played by its name.
#pragma once

namespace game {

enum SoundSlot : int {
    kBombSound,
    kBurstSound,
    kFireSound,
    kStarSound,
    kLightningSound,
    kOutOfShotsSound,
    kCoinsSound,
    kUniversalSound,
    kThudSound,
    kClearedSound,
    kStoreSound,
    kClickSound,
    kLaunchSound,  ///< a shot leaves
    kWallSound,    ///< a shot bounces off a wall
    kSoundSlotCount
};

}  // namespace game
