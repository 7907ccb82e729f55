// Level end and retry: the win recorded and the next scene, retry, the way back, the more-shots
// offer and the tutorial's close.
#pragma once

#include "engine/tasks/task.h"
#include "game/board/controller_parts.h"
#include "game/board/services.h"

namespace game::progress {

/// The win: records it, the stars and the best score, then loads the next scene after a pause.
engine::Task LoadNextSceneWithDelay(ProgressPart& progress, PendingWin& pendingWin, LevelTally& tally,
                                    const Services& sv);
/// During the pause after a win: records the stars won since the win was first recorded, so
/// whatever leaves the scene keeps what the player was shown. Does nothing outside that pause.
void RecordFinalStars(ProgressPart& progress, PendingWin& pendingWin, const Services& sv);
/// During the pause after a win: keeps the score as the level's best ("best_N") when it beats it.
void RecordBestScore(const ProgressPart& progress, const PendingWin& pendingWin, const Services& sv);
void ReloadScene(ProgressPart& progress, PendingWin& pendingWin, const Services& sv);
void LoadLastScene(ProgressPart& progress, PendingWin& pendingWin, const Services& sv);
void NoBallsAddedAndClosed(const Services& sv);
void ReopenTheGetBallPanel(const Services& sv);
engine::Task ZoomToTargetValue(const Services& sv);
void DisableBootScreen(const Services& sv);

}  // namespace game::progress
