// Consistency checks of the board that every shot must leave behind.
#pragma once

#include <string>

#include "game/board/game_explorer.h"

namespace testsupport {

/// Describes every way in which the grid and the bubbles on the board disagree; empty when they
/// agree. They agree when every bubble on the board (a child of the board with a bubble record
/// that is not falling) stands in the grid at the slot of its Row and Col, at that cell's centre
/// and in the cell its position gives, with its trigger box on; and the grid holds nothing else
/// (no falling or foreign object, no object twice, nothing in slot 10 of an odd row).
std::string GridFaults(const game::GameExplorer& gx);

/// Takes every bubble off the board and ends the shot: the win as a last burst leaves it.
void ClearBoardAndEndShot(game::GameExplorer& gx);

}  // namespace testsupport
