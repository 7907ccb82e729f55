// Scene 0, the title scene: the title, the play button, the settings panel and the music
// template, wired into its controller Loading.
#pragma once

#include <vector>

#include "game/art/art_library.h"
#include "game/frontend/loading.h"

namespace engine {
class PreferenceStore;
class SceneTree;
}  // namespace engine

namespace game::scenes {

/// Builds the title scene into `tree` and returns its controller (owned by the tree).
Loading& BuildTitleScene(engine::SceneTree& tree, const art::ArtLibrary& art);

/// The level whose episode the title's scenery shows: the player's next level in order, as saved
/// in `store` ("LevelIndex"), so the title stands where the journey has got to.
int TitleLevel(const engine::PreferenceStore& store);

/// The sprites the title scene's first frame shows, the save's level being `level` (TitleLevel).
/// Sprites are painted when first drawn; a program may have these painted beside its start-up
/// instead, so that the first frame only uploads them.
std::vector<art::SpritePtr> TitleSpritesShownFirst(const art::ArtLibrary& art, int level);

}  // namespace game::scenes
