// The pause: the level's time stops under the pause panel, and leaving a level in progress asks
// first.
#include "game/scenes/pause_menu.h"

#include "engine/scene/engine_context.h"
#include "engine/scene/scene_tree.h"
#include "game/aim/aim_loop.h"
#include "game/progress/level_end.h"

namespace game::scenes {

namespace {

bool Shown(const engine::SceneTree& tree, engine::NodeRef node) {
    const engine::Node* n = tree.Get(node);
    return n && n->activeSelf;
}

/// A panel other than the pause panel and the aiming overlay waits for the player's answer.
bool AnswerPanelOpen(const Services& sv) {
    const engine::SceneTree& tree = sv.Tree();
    for (size_t i = 0; i < sv.scene.CanvasUI.size(); ++i) {
        if (i != kSettingsPanel && i != kAimingOverlay && Shown(tree, sv.scene.CanvasUI[i]))
            return true;
    }
    for (engine::NodeRef n : sv.scene.Interface) {
        if (Shown(tree, n))
            return true;
    }
    for (engine::NodeRef n : sv.scene.PropGuidance) {
        if (Shown(tree, n))
            return true;
    }
    return false;
}

/// Stops or restarts the scene's time: its tasks, waits, falls and animations.
void SetTimeStopped(const Services& sv, bool stopped) {
    sv.Tree().tasks().SetFrozen(stopped);
    sv.Context().time.timeScale = stopped ? 0.0f : 1.0f;
}

}  // namespace

bool Pause(PauseMenu& pauseMenu, AimPart& aim, const PendingWin& pendingWin, const Services& sv) {
    if (pauseMenu.paused)
        return true;
    if (sv.scene.CanvasUI.size() <= kAimingOverlay || pendingWin.active || AnswerPanelOpen(sv))
        return false;
    pauseMenu.paused = true;
    pauseMenu.wasHandling = sv.Handling();
    // A press held when play stops is let go without a shot: its release will not be seen.
    if (aim.isAllowLaunch)
        aim::RestoreInitialState(aim, sv);
    sv.SetHandling(false);
    SetTimeStopped(sv, true);
    sv.Tree().SetActive(sv.scene.CanvasUI[kSettingsPanel], true);
    return true;
}

void Resume(PauseMenu& pauseMenu, const Services& sv) {
    if (!pauseMenu.paused)
        return;
    pauseMenu.paused = false;
    pauseMenu.asking = false;
    sv.Tree().SetActive(sv.scene.CanvasUI[kSettingsPanel], false);
    sv.Tree().SetActive(pauseMenu.question, false);
    SetTimeStopped(sv, false);
    sv.SetHandling(pauseMenu.wasHandling);
}

bool LevelInProgress(const GridPart& grid, const LauncherPart& launcher, const ResolvePart& resolve,
                     const PendingWin& pendingWin, const Services& sv) {
    if (pendingWin.active || grid.BubbleDragonArray.empty())
        return false;
    if (!sv.scene.CanvasUI.empty() && Shown(sv.Tree(), sv.scene.CanvasUI[kDefeatPanel]))
        return false;  // out of shots
    return resolve.isEjected || launcher.BubbleCount < launcher.shotsAtStart;
}

void AskBeforeLeaving(PauseMenu& pauseMenu, AimPart& aim, ProgressPart& progress, PendingWin& pendingWin,
                      const GridPart& grid, const LauncherPart& launcher, const ResolvePart& resolve,
                      const Services& sv, bool retry) {
    if (!LevelInProgress(grid, launcher, resolve, pendingWin, sv) || pauseMenu.question.IsNull()) {
        if (retry) {
            progress::ReloadScene(progress, pendingWin, sv);
        } else {
            progress::LoadLastScene(progress, pendingWin, sv);
        }
        return;
    }
    sv.PlayAudioIfAllow(kClickSound);
    const bool fromPanel = pauseMenu.paused;
    // From the top bar the question stops play as the pause does, without the pause panel.
    if (!fromPanel) {
        if (!Pause(pauseMenu, aim, pendingWin, sv))
            return;
        sv.Tree().SetActive(sv.scene.CanvasUI[kSettingsPanel], false);
    }
    pauseMenu.asking = true;
    pauseMenu.askRetry = retry;
    pauseMenu.askedFromPanel = fromPanel;
    if (engine::Node* text = sv.Tree().Get(pauseMenu.questionText); text && text->label) {
        text->label->text = retry ? "Start this level again?\nThis try will be lost."
                                  : "Leave for the level map?\nThis try will be lost.";
    }
    sv.Tree().SetActive(pauseMenu.question, true);
}

void AnswerLeave(PauseMenu& pauseMenu, ProgressPart& progress, PendingWin& pendingWin, const Services& sv,
                 engine::NodeRef button) {
    if (!pauseMenu.asking)
        return;
    const engine::Node* n = sv.Tree().Get(button);
    const bool yes = n && n->name == "Yes";
    pauseMenu.asking = false;
    sv.Tree().SetActive(pauseMenu.question, false);
    if (yes) {
        // Time stays stopped until the scene is left: the next scene starts with time running.
        if (pauseMenu.askRetry) {
            progress::ReloadScene(progress, pendingWin, sv);
        } else {
            progress::LoadLastScene(progress, pendingWin, sv);
        }
        return;
    }
    sv.PlayAudioIfAllow(kClickSound);
    if (!pauseMenu.askedFromPanel)
        Resume(pauseMenu, sv);
}

}  // namespace game::scenes
