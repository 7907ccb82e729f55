// Scene 1, the game scene: every object, template, panel, label and sound it provides, wired
// into its controller GameExplorer.
#pragma once

#include <memory>

#include "game/art/art_library.h"
#include "game/scenes/game_explorer.h"

namespace engine {
class SceneTree;
}

namespace game::scenes {

struct GameSceneOptions {
    std::shared_ptr<const art::ArtLibrary> art;
    /// Plays this board instead of the catalogue's (null for the catalogue).
    std::shared_ptr<const LevelLayoutOverride> layoutOverride;
};

/// Builds the game scene into `tree` and returns its controller (owned by the tree).
GameExplorer& BuildGameScene(engine::SceneTree& tree, const GameSceneOptions& options);

/// Binds every button of the game scene whose handler name GameExplorer implements.
void BindGameButtons(engine::SceneTree& tree, GameExplorer& gx);

}  // namespace game::scenes
