// The launcher's supply: the colours its plain bubbles are drawn from, and the mend that keeps
// it from handing out a colour that has left the board.
#pragma once

#include <vector>

#include "engine/core/rng.h"
#include "game/rules/board.h"

namespace game::rules {

/// The board's supply: one entry per colour of every bubble on the board, in grid order (row by
/// row, a two-colour bubble's colours in its order).
void SupplyOf(const Board& board, std::vector<int>& out);

/// The weighted draw of a plain launcher bubble: one entry of `supply` at random, where the supply
/// holds one entry per colour of every bubble on the board (a two-colour bubble counts twice).
int DrawSupplyColour(const std::vector<int>& supply, engine::Rng& rng);

/// The colour a loaded or next plain bubble of `colour` shows once the board's supply is `supply`:
/// its own while some bubble of the board still has it, else one drawn from the supply (so the
/// player is only ever handed colours that can still match). With an empty supply (the board is
/// cleared) it keeps its colour, and no number is drawn.
int SupplyRecolour(const std::vector<int>& supply, int colour, engine::Rng& rng);

}  // namespace game::rules
