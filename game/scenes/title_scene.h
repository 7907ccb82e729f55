// Scene 0, the title scene: the title, the play button, the settings panel and the music
// template, wired into its controller Loading.
#pragma once

#include "game/art/art_library.h"
#include "game/frontend/loading.h"

namespace engine {
class SceneTree;
}

namespace game::scenes {

/// Builds the title scene into `tree` and returns its controller (owned by the tree).
Loading& BuildTitleScene(engine::SceneTree& tree, const art::ArtLibrary& art);

}  // namespace game::scenes
