// A board as a player copies and pastes it: a board code, or one level as `levels --show` prints it.
#pragma once

#include <string>
#include <string_view>

#include "game/data/board_code.h"
#include "game/data/layout_view.h"

namespace game {

/// The most bytes of pasted text read as a board: more than the tallest board's level text.
inline constexpr size_t kMaxBoardTextBytes = 8192;

/// The board in `text`: a board code (DecodeBoardCode, with its messages), or one level in the
/// form `levels --show` prints; a level text that holds more or less than one level, or a board that
/// breaks a rule (FindBoardFault's message and cell), is refused in words for the player.
BoardCodeResult ReadBoardText(std::string_view text);

/// The board in the form `levels --show` prints, as level 1 (a header line and its rows).
std::string BoardLevelText(LayoutView cells, int shots);

}  // namespace game
