// The game scene's start-up and second callback: restore the saved numbers, adapt the query
// radii to the screen's shape, make the host handle and start the board build.
#pragma once

#include "game/board/controller_parts.h"
#include "game/board/services.h"

namespace game::progress {

/// Restores the wallet, the stars, the chest and the prop slots; scales the grid's radii to the
/// screen's shape (the one write of the grid part outside board/, before the build).
void Awake(ProgressPart& progress, PropsPart& props, GridPart& grid, const Services& sv);
/// Takes the host's activity and starts the board build.
void Start(GridPart& grid, LauncherPart& launcher, const ProgressPart& progress, const Services& sv);

}  // namespace game::progress
