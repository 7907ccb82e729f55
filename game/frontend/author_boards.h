// The player's own boards: named boards made in the editor, kept in the game's preference store as
// their board codes, each under its own key "AuthorBoard:<name>". They live beside the saved
// progress and never touch its keys; the store's atomic write-through and its merge of two games'
// saves keep them as they keep the progress (two games saving different boards keep both; a board
// deleted in one game stays deleted).
//
// Everything is bounded: a name is 1 to kMaxAuthorBoardNameBytes bytes, a value at most one code of
// the tallest board, and the store holds at most kMaxAuthorBoards boards. A key of this form whose
// name or code the game did not write (a damaged or hand-edited save) is listed, so the player can
// delete it, and refused with the code's message when loaded.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/board_code.h"
#include "game/data/layout_view.h"

namespace engine {
class PreferenceStore;
}

namespace game {

/// The key of every board starts with this; the name follows.
inline constexpr std::string_view kAuthorBoardKeyPrefix = "AuthorBoard:";
/// The longest name, in bytes of UTF-8 (at least 10 letters of any script, 32 of ASCII).
inline constexpr std::size_t kMaxAuthorBoardNameBytes = 32;
/// The most boards kept: enough for a player's workshop, small beside the save (about 60 KB at most).
inline constexpr int kMaxAuthorBoards = 100;

/// Why `name` cannot name a board ("a board's name is 1 to 32 bytes long"), or an empty text when it
/// can: 1 to 32 bytes of valid UTF-8, no control character, no space at either end.
std::string AuthorBoardNameProblem(std::string_view name);

/// The names of the boards kept in `store`, in byte order. Keys with a name that breaks the rules
/// above are left out (a save edited by hand); their code is not checked here.
std::vector<std::string> ListAuthorBoards(const engine::PreferenceStore& store);

/// The board kept under `name`: its cells and shots, or the error "no board is named NAME" or the
/// code's own message (a damaged save).
BoardCodeResult LoadAuthorBoard(const engine::PreferenceStore& store, std::string_view name);

/// Keeps the board under `name`, replacing a board of that name. Returns an empty text when it was
/// put in the store, else why not, in words for the player: the name breaks a rule, the board breaks a
/// layout rule (FindBoardFault's message), or kMaxAuthorBoards boards are kept already and `name` is
/// not one of them. A store that then fails to write its file keeps the board in memory and says so
/// in its FirstSaveFailure(), as for the progress.
std::string SaveAuthorBoard(engine::PreferenceStore& store, std::string_view name, LayoutView cells,
                            int shots);

/// Removes the board named `name`; false when no board has that name.
bool DeleteAuthorBoard(engine::PreferenceStore& store, std::string_view name);

}  // namespace game
