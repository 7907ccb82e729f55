// The game's scenes (numbered in game/frontend/scene_numbers.h) and their registration.
#pragma once

#include <memory>

#include "game/art/art_library.h"
#include "game/board/game_explorer.h"
#include "game/frontend/scene_numbers.h"

namespace engine {
class EngineLoop;
class SceneManager;
}  // namespace engine

namespace game::scenes {

struct SceneSetup {
    std::shared_ptr<const art::ArtLibrary> art;
    /// Replaces a level's board in the game scene (designers' --layout runs); null for none.
    std::shared_ptr<const LevelLayoutOverride> layoutOverride;
};

/// Registers the three scene builders.
void RegisterScenes(engine::SceneManager& scenes, const SceneSetup& setup);

/// Pauses play when a level is running: the game scene's time stops under its pause panel, as
/// its gear does (for a window that loses focus, a page sent to the background, a pad's start
/// button). True when play is paused after the call; false in the other scenes, and once the
/// level has ended or while a panel waits for an answer there.
bool PausePlay(engine::EngineLoop& loop);

/// Builds the game scene once into a scratch tree and drops it, so that the interface sprites it
/// paints on first use are ready before a player opens a level (no hitch on the first PLAY).
void PaintGameSceneArt(const SceneSetup& setup);

/// Hands the host's callbacks to the running game scene once per frame ("GouSucceed").
void InstallHostPump(engine::EngineLoop& loop);

}  // namespace game::scenes
