// The pause: the level's time stops under the pause panel, and leaving a level in progress asks
// first.
#include "engine/scene/engine_context.h"
#include "engine/scene/scene_tree.h"
#include "game/aim/aim_loop.h"
#include "game/board/game_explorer.h"
#include "game/progress/level_end.h"

namespace game {

namespace {

bool Shown(const engine::SceneTree& tree, engine::NodeRef node) {
    const engine::Node* n = tree.Get(node);
    return n && n->activeSelf;
}

/// A panel other than the pause panel and the aiming overlay waits for the player's answer.
bool AnswerPanelOpen(const GameExplorer& gx) {
    const engine::SceneTree& tree = gx.Tree();
    for (size_t i = 0; i < gx.scene.CanvasUI.size(); ++i) {
        if (i != kSettingsPanel && i != kAimingOverlay && Shown(tree, gx.scene.CanvasUI[i]))
            return true;
    }
    for (engine::NodeRef n : gx.scene.Interface) {
        if (Shown(tree, n))
            return true;
    }
    for (engine::NodeRef n : gx.scene.PropGuidance) {
        if (Shown(tree, n))
            return true;
    }
    return false;
}

/// Stops or restarts the scene's time: its tasks, waits, falls and animations.
void SetTimeStopped(GameExplorer& gx, bool stopped) {
    gx.Tree().tasks().SetFrozen(stopped);
    gx.Context().time.timeScale = stopped ? 0.0f : 1.0f;
}

}  // namespace

bool GameExplorer::Pause() {
    if (pauseMenu.paused)
        return true;
    if (scene.CanvasUI.size() <= kAimingOverlay || pendingWin.active || AnswerPanelOpen(*this))
        return false;
    pauseMenu.paused = true;
    pauseMenu.wasHandling = enabled;
    // A press held when play stops is let go without a shot: its release will not be seen.
    if (aim.isAllowLaunch)
        aim::RestoreInitialState(aim, services);
    SetHandling(false);
    SetTimeStopped(*this, true);
    Tree().SetActive(scene.CanvasUI[kSettingsPanel], true);
    return true;
}

void GameExplorer::Resume() {
    if (!pauseMenu.paused)
        return;
    pauseMenu.paused = false;
    pauseMenu.asking = false;
    Tree().SetActive(scene.CanvasUI[kSettingsPanel], false);
    Tree().SetActive(pauseMenu.question, false);
    SetTimeStopped(*this, false);
    SetHandling(pauseMenu.wasHandling);
}

bool GameExplorer::LevelInProgress() const {
    if (pendingWin.active || grid.BubbleDragonArray.empty())
        return false;
    if (!scene.CanvasUI.empty() && Shown(Tree(), scene.CanvasUI[kDefeatPanel]))
        return false;  // out of shots
    return resolve.isEjected || launcher.BubbleCount < launcher.shotsAtStart;
}

void GameExplorer::AskBeforeLeaving(bool retry) {
    if (!LevelInProgress() || pauseMenu.question.IsNull()) {
        if (retry) {
            progress::ReloadScene(progress, pendingWin, services);
        } else {
            progress::LoadLastScene(progress, pendingWin, services);
        }
        return;
    }
    PlayAudioIfAllow(kClickSound);
    const bool fromPanel = pauseMenu.paused;
    // From the top bar the question stops play as the pause does, without the pause panel.
    if (!fromPanel) {
        if (!Pause())
            return;
        Tree().SetActive(scene.CanvasUI[kSettingsPanel], false);
    }
    pauseMenu.asking = true;
    pauseMenu.askRetry = retry;
    pauseMenu.askedFromPanel = fromPanel;
    if (engine::Node* text = Tree().Get(pauseMenu.questionText); text && text->label) {
        text->label->text = retry ? "Start this level again?\nThis try will be lost."
                                  : "Leave for the level map?\nThis try will be lost.";
    }
    Tree().SetActive(pauseMenu.question, true);
}

void GameExplorer::AnswerLeave(engine::NodeRef button) {
    if (!pauseMenu.asking)
        return;
    const engine::Node* n = Tree().Get(button);
    const bool yes = n && n->name == "Yes";
    pauseMenu.asking = false;
    Tree().SetActive(pauseMenu.question, false);
    if (yes) {
        // Time stays stopped until the scene is left: the next scene starts with time running.
        if (pauseMenu.askRetry) {
            progress::ReloadScene(progress, pendingWin, services);
        } else {
            progress::LoadLastScene(progress, pendingWin, services);
        }
        return;
    }
    PlayAudioIfAllow(kClickSound);
    if (!pauseMenu.askedFromPanel)
        Resume();
}

}  // namespace game
