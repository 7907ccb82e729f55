// Every sprite and sound the scenes use, made once per program run and shared by the scene
// layouts (the scenes are rebuilt on every load; their art is not). Making the library paints and
// synthesizes nothing: each sprite is painted when first drawn or sampled, each sound's samples are
// made when first needed (a silent output never needs them) or on worker threads (MakeSoundsOnWorkerThreads).
#pragma once

#include <array>
#include <future>
#include <memory>
#include <vector>

#include "game/art/episode_art.h"
#include "game/art/sounds.h"
#include "game/art/sprites.h"
#include "game/art/ui_sprites.h"

namespace engine {
class AudioClip;
}

namespace game::art {

using ClipPtr = std::shared_ptr<const engine::AudioClip>;

struct ArtLibrary {
    ArtLibrary();

    std::array<SpritePtr, 22> bubbles;  ///< index = cell code (0 unused)
    std::array<SpritePtr, 4> specials;  ///< bomb, lightning, universal, fire
    std::array<SpritePtr, 7> dots;      ///< colours 1..6 at index 0..5, 6 the special dot
    SpritePtr background, wall, bar, panel, button, buttonAlt, white, starLit, starSlot, ring, chest, coin;
    SpritePtr propOwned, propEmpty;
    ui::GameUiSprites ui;      ///< the game scene's panels, bars, buttons and icons
    EpisodeArtShelf episodes;  ///< each episode's palette and motif, made when first asked for

    /// The game scene's sounds by AS index: 0 bomb, 1 burst, 2 fire, 3 star, 4 lightning,
    /// 5 out of shots, 6 coins, 7 universal, 8 thud, 9 board cleared, 10 store, 11 click.
    std::array<ClipPtr, kEffectCount> effects;
    ClipPtr click;  ///< the title scene's and the map's button click
    ClipPtr music;  ///< the looping music track

    /// Starts making every sound's samples on worker threads, the effects (the click first) beside
    /// the music, so that they are ready by the time they are played. Nothing where the platform
    /// has no threads. The library waits for the workers when it is destroyed.
    void MakeSoundsOnWorkerThreads();

private:
    std::vector<std::future<void>> soundsMade_;
};

}  // namespace game::art
