// Board links opened in the game: a page address whose fragment carries a board code
// (game/data/board_link.h) opens that board in the editor or straight in play.
#pragma once

#include <string>
#include <string_view>

#include "game/editor/level_editor.h"

namespace engine {
class SceneManager;
}

namespace game::editor {

/// Opens what `address` asks for: `#board=CODE` the board in the editor, `#play=CODE` the board in
/// play as the editor's Play does (a trial that records nothing and leads back to the editor).
/// Either way the board replaces the editor's as one undoable edit. A link whose code cannot be
/// read opens the editor with the code's message in its code panel, and the editor's board stays.
/// The page's address (without its fragment) becomes the session's, for "Copy link". Returns the
/// message of a link that could not be opened, else an empty text (also for an address that asks
/// for nothing, which changes nothing).
std::string OpenBoardLink(EditorSession& session, engine::SceneManager& scenes, std::string_view address);

}  // namespace game::editor
