// The editor's two panels over the board, in canvas units: the code panel (the board's code, copy
// buttons, the field a code is typed or pasted in) and the boards panel (the name field, a page of
// the kept boards, save, load, delete, and the question before a board is replaced or deleted).
#pragma once

#include "engine/scene/node_ref.h"
#include "game/art/art_library.h"
#include "game/editor/level_editor.h"

namespace engine {
class SceneTree;
}

namespace game::scenes {

/// Makes both panels (hidden) under `canvas` and hands their objects to `editor`.
void BuildEditorPanels(engine::SceneTree& tree, engine::NodeRef canvas, const art::ArtLibrary& art,
                       editor::LevelEditor& editor);

}  // namespace game::scenes
