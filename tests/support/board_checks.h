// Consistency checks of the board that every shot must leave behind.
#pragma once

#include <string>

#include "game/scenes/game_explorer.h"

namespace testsupport {

/// Describes every way in which the scene's grid fails to mirror the board value; empty when it
/// mirrors it: as many rows, a live bubble node in exactly the filled cells, each with its cell's
/// colours, and the board node at the value's height.
std::string MirrorFaults(const game::GameExplorer& gx);

/// Describes every way in which the grid and the bubbles on the board disagree; empty when they
/// agree. They agree when every bubble on the board (a child of the board with a bubble record
/// that is not falling) stands in the grid at the slot of its Row and Col, at that cell's centre
/// and in the cell its position gives; and the grid holds nothing else
/// (no falling or foreign object, no object twice, nothing in slot 10 of an odd row); and the grid
/// mirrors the board value (MirrorFaults).
std::string GridFaults(const game::GameExplorer& gx);

/// Takes every bubble off the board and ends the shot: the win as a last burst leaves it.
void ClearBoardAndEndShot(game::GameExplorer& gx);

}  // namespace testsupport
