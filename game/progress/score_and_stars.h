// Score, progress bar and stars: the score count, the bar's glide with the two stars it wins, and
// the flight of a won star to its slot.
#pragma once

#include "engine/scene/node_ref.h"
#include "engine/tasks/task.h"
#include "game/board/controller_parts.h"
#include "game/board/services.h"

namespace game::progress {

/// Counts the score label up by the points of `baseNumber` bubbles over the score's seconds.
engine::Task IncreaseScore(ProgressPart& progress, const Services& sv, int baseNumber);
/// Glides the progress bar to `targetFillNumber`, winning the stars whose marks it passes.
engine::Task FillProgressBar(ProgressPart& progress, const Services& sv, float targetFillNumber);
/// Wins star `index`: its effect flies to `starPosition` and lights the slot.
engine::Task ObtainStars(ProgressPart& progress, const Services& sv, int index, engine::NodeRef starPosition);

}  // namespace game::progress
