// The pause: the level's time stops under the pause panel, and leaving a level in progress asks
// first. The pause menu part is the scene's own; leaving goes through progress/'s retry and way
// back, and a pause lets go of the aim through aim/'s operation.
#pragma once

#include "engine/scene/node_ref.h"
#include "game/board/controller_parts.h"
#include "game/board/services.h"

namespace game {

/// The pause and its "are you sure?" question (scenes/).
struct PauseMenu {
    bool paused = false;
    bool wasHandling = false;      ///< the handling to give back on resume
    bool asking = false;           ///< the question is shown
    bool askRetry = false;         ///< it asks about a retry (else the way back)
    bool askedFromPanel = false;   ///< "no" goes back to the pause panel rather than to play
    engine::NodeRef question;      ///< scene: the question's panel
    engine::NodeRef questionText;  ///< scene
};

}  // namespace game

namespace game::scenes {

/// Stops the level's time (every task of the scene and the falling bodies stay where they are,
/// the aim is let go) and shows the pause panel. Refused (false) once the level has ended and
/// while another panel waits for an answer; true when paused after the call.
bool Pause(PauseMenu& pauseMenu, AimPart& aim, const PendingWin& pendingWin, const Services& sv);
/// Hides the pause panel and gives the level its time and its handling back.
void Resume(PauseMenu& pauseMenu, const Services& sv);
/// True from the first shot until the level is won or lost: leaving now loses something.
bool LevelInProgress(const GridPart& grid, const LauncherPart& launcher, const ResolvePart& resolve,
                     const PendingWin& pendingWin, const Services& sv);
/// Retry (or the way back to the map) from the top bar or the pause panel: asks "are you
/// sure?" while the level is in progress, and acts at once otherwise.
void AskBeforeLeaving(PauseMenu& pauseMenu, AimPart& aim, ProgressPart& progress, PendingWin& pendingWin,
                      const GridPart& grid, const LauncherPart& launcher, const ResolvePart& resolve,
                      const Services& sv, bool retry);
/// The answer to AskBeforeLeaving: "Yes" leaves, any other button goes back.
void AnswerLeave(PauseMenu& pauseMenu, ProgressPart& progress, PendingWin& pendingWin, const Services& sv,
                 engine::NodeRef button);

/// "Open" pauses under the settings panel (only between shots); "Close" resumes.
void ToggleSettingsPanel(PauseMenu& pauseMenu, AimPart& aim, const PendingWin& pendingWin, const Services& sv,
                         engine::NodeRef button);
/// A settings switch, numbered by the pressed button's name.
void OFForON(const Services& sv, engine::NodeRef button);

}  // namespace game::scenes
