// Scene 3, the level editor: the board being edited, the palette of the 21 cell codes and the
// eraser, the row, shot and edit buttons, the problem line and the rating, wired into its
// controller LevelEditor.
#pragma once

#include <memory>

#include "game/art/art_library.h"
#include "game/editor/level_editor.h"

namespace engine {
class SceneTree;
}

namespace game::scenes {

/// Builds the editor scene into `tree` over `session` (which outlives the scene) and returns its
/// controller (owned by the tree).
editor::LevelEditor& BuildEditorScene(engine::SceneTree& tree, const art::ArtLibrary& art,
                                      std::shared_ptr<editor::EditorSession> session);

}  // namespace game::scenes
