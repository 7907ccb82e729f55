// The game's scenes (numbered in game/frontend/scene_numbers.h) and their registration.
#pragma once

#include <memory>
#include <vector>

#include "game/art/art_library.h"
#include "game/editor/level_editor.h"
#include "game/frontend/scene_numbers.h"
#include "game/scenes/game_explorer.h"

namespace engine {
class EngineLoop;
class SceneManager;
}  // namespace engine

namespace game::scenes {

struct SceneSetup {
    std::shared_ptr<const art::ArtLibrary> art;
    /// Replaces a level's board in the game scene (designers' --layout runs); null for none.
    std::shared_ptr<const LevelLayoutOverride> layoutOverride;
    /// The level editor's board and rating, kept across scene loads; made by RegisterScenes when
    /// null.
    std::shared_ptr<editor::EditorSession> editor;
};

/// Registers the four scene builders. While the editor plays its board, the game scene plays it
/// in place of the catalogue's level (and of `layoutOverride`), as --layout would.
void RegisterScenes(engine::SceneManager& scenes, const SceneSetup& setupGiven);

/// Pauses play when a level is running: the game scene's time stops under its pause panel, as
/// its gear does (for a window that loses focus, a page sent to the background, a pad's start
/// button). True when play is paused after the call; false in the other scenes, and once the
/// level has ended or while a panel waits for an answer there.
bool PausePlay(engine::EngineLoop& loop);

/// The game scene's sprites, by when they are first shown: `atOpen` on the objects active as the
/// scene opens (bars, slots, walls, launcher, the board's bubbles, the guide dots, the tutorial),
/// `later` only on objects shown afterwards (panels, notices, the end of a level, the props'
/// bubbles). No sprite is in both.
struct GameSceneArt {
    std::vector<art::SpritePtr> atOpen;
    std::vector<art::SpritePtr> later;
};

/// The game scene's sprites, the scene opening on `level` (its board's bubbles are shown at open,
/// the other bubbles later; 0: any level, every bubble at open). The scene is built once into a
/// scratch tree (which makes the interface sprites of its sizes) and dropped. Call it on the thread
/// that builds scenes.
GameSceneArt GameSceneSpritesByFirstShow(const SceneSetup& setup, int level = 0);

/// Every sprite of GameSceneSpritesByFirstShow, in one list.
std::vector<art::SpritePtr> GameSceneSprites(const SceneSetup& setup);

/// Paints `sprites` now (on any thread), so that a scene showing them need not, and keeps them packed
/// until they are drawn (about half the memory; unpacking costs a copy).
void PaintSprites(const std::vector<art::SpritePtr>& sprites);

/// Paints the game scene's sprites ahead of its first use (no hitch on the first PLAY): the two
/// above in one call.
void PaintGameSceneArt(const SceneSetup& setup);

/// Hands the host's callbacks to the running game scene once per frame ("GouSucceed").
void InstallHostPump(engine::EngineLoop& loop);

}  // namespace game::scenes
