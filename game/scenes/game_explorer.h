// GameExplorer: the controller of the game scene. It owns the level's state, in named parts, and
// is a thin facade over the subsystems: each operation forwards to the folder that owns it
// (board/, progress/, resolve/, specials/, aim/, scenes/), which takes the parts it may write by
// reference and the rest read-only, so who writes what is checked by the compiler:
//   grid        board/      the board value and its bubble nodes
//   launcher    board/      the loaded and next bubble, what is loaded, the shots left
//   aim         aim/        the aim, the path, the guide line, the shot in flight
//   resolve     resolve/    the bubbles a shot takes, the one offer of more shots
//   progress    progress/   level, score, coins, stars, chest, advert reward
//   props       progress/   the four prop slots' bubbles owned, prices, guidance shown
//   pendingWin  progress/   the win being recorded before the next scene
//   tally       progress/   the coins and the best score the level's end shows
//   pauseMenu   scenes/     the pause and its question
//   scene       scenes/     the objects, templates and sounds the scene layout wires in
// A part another folder writes says so in its comment (game/board/controller_parts.h). The
// public operations are the engine's callbacks, what the scene's buttons are bound to by name,
// the host's callback and the pause; the dump reads the parts by their fields' names.
#pragma once

#include <memory>
#include <vector>

#include "engine/scene/components.h"
#include "engine/scene/node_ref.h"
#include "engine/tasks/task.h"
#include "engine/tasks/task_handle.h"
#include "game/board/controller_parts.h"
#include "game/board/level_layout_override.h"
#include "game/board/scene_slots.h"
#include "game/board/services.h"
#include "game/scenes/pause_menu.h"

namespace engine {
class HostActivity;
class SceneTree;
struct EngineContext;
}  // namespace engine

namespace game {

class GameExplorer : public engine::Behaviour {
public:
    // ---- the level's state ----
    GridPart grid;
    LauncherPart launcher;
    AimPart aim;
    ResolvePart resolve;
    ProgressPart progress;
    PropsPart props;
    PendingWin pendingWin;
    LevelTally tally;
    PauseMenu pauseMenu;
    SceneRefs scene;  ///< set by the scene layout before start-up
    /// A board that replaces the catalogue's layout and shot count of the level being played
    /// (designers' --layout runs, tests and demos); null plays the catalogue. Set by the layout.
    std::shared_ptr<const LevelLayoutOverride> layoutOverride;
    /// What the subsystems reach besides their parts; every operation hands it on.
    const Services services{*this, scene, layoutOverride};

    /// The host's activity, which shows adverts (progress/rewards.h).
    static engine::HostActivity*& javaClass;

    // ---- engine callbacks ----
    /// The per-frame handler: the aim loop (aim/aim_loop.h).
    void Update() override;
    /// Start-up: restores the wallet, the stars, the chest and the prop slots (progress/startup.h).
    void Awake() override;
    /// Second callback: takes the host's activity and starts the board build (progress/startup.h).
    void Start() override;

    // ---- buttons: the launcher and the prop slots (board/launcher.h, specials/prop_slots.h) ----
    void ButtonToStartSwappingBubbles();
    void SpecialBubbleButton(engine::NodeRef button);
    void Purchase(engine::NodeRef button);
    void Close(engine::NodeRef button);
    void TurnOffPropGuidance(engine::NodeRef button);

    // ---- buttons: settings and the pause (scenes/pause_menu.h) ----
    void ToggleSettingsPanel(engine::NodeRef button);
    void OFForON(engine::NodeRef button);
    /// Stops the level's time under the pause panel; false when refused (pause_menu.h).
    bool Pause();
    void Resume();
    /// True from the first shot until the level is won or lost: leaving now loses something.
    bool LevelInProgress() const;
    /// Retry (or the way back) from the top bar or the pause panel: asks first while in progress.
    void AskBeforeLeaving(bool retry);
    void AnswerLeave(engine::NodeRef button);

    // ---- buttons: level end, rewards, chest, store (progress/) ----
    void ReloadScene();
    void LoadLastScene();
    void NoBallsAddedAndClosed();
    void ReopenTheGetBallPanel();
    void DisableBootScreen();
    void GetGold();
    void GetDouble();
    void GetTenBalls();
    /// The host's callback once a rewarded advert was watched.
    void GouSucceed();
    void Get();
    void OpenTreasureChest();
    void StoreOpenOrCLose(bool OFForON);

    // ---- for the scene's other controllers and tests ----
    engine::SceneTree& Tree() const { return *tree; }
    engine::EngineContext& Context() const { return services.Context(); }
    engine::TaskHandle StartCoroutine(engine::Task task) const {
        return services.StartCoroutine(std::move(task));
    }
    void SetHandling(bool on) const { services.SetHandling(on); }
    /// The colour set of a bubble node's record; null when it has none.
    const std::vector<int>* ColoursOf(engine::NodeRef bubble) const { return services.ColoursOf(bubble); }
};

}  // namespace game
