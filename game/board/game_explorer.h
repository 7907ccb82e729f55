// GameExplorer: the controller of the game scene and the whole state of the level in play.
//
// Declared once, here; its operations live in the folder of the subsystem that owns them (board/,
// progress/, resolve/, specials/, aim/), each of which calls only operations of the folders before
// it in that order, the order of their libraries. Its state is in named parts, each written by
// the folder that owns it (the exceptions are named in the part's comment):
//   grid      board/      the board's measures and the grid of bubble nodes
//   launcher  board/      the loaded and next bubble, what is loaded, the shots left (AddShots)
//   aim       aim/        the aim, the path, the guide line, the shot in flight
//   resolve   resolve/    the bubbles a shot takes, the one offer of more shots
//   progress  progress/   level, score, coins, stars, chest, advert reward
//   props     progress/   the four prop slots' bubbles owned, prices, guidance shown
//   scene     scenes/     the objects, templates and sounds the scene layout wires in
// The parts are declared in game/board/controller_parts.h and game/board/scene_slots.h.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/scene/components.h"
#include "engine/scene/node_ref.h"
#include "engine/tasks/task.h"
#include "engine/tasks/task_handle.h"
#include "game/art/sound_slots.h"
#include "game/board/controller_parts.h"
#include "game/board/scene_slots.h"
#include "game/board/services.h"
#include "game/data/bubble_colours.h"

namespace engine {
class HostActivity;
class PreferenceStore;
struct EngineContext;
}  // namespace engine

namespace game {

namespace rules {
struct AimPath;
struct Board;
}  // namespace rules

class GameExplorer : public engine::Behaviour {
public:
    // ---- the level's state, in named parts (game/board/controller_parts.h, scene_slots.h) ----
    GridPart grid;          ///< written by board/ (resolve/ through board/'s cell operations)
    LauncherPart launcher;  ///< written by board/
    AimPart aim;            ///< written by aim/
    ResolvePart resolve;    ///< written by resolve/
    ProgressPart progress;  ///< written by progress/
    PropsPart props;        ///< written by progress/
    SceneRefs scene;        ///< written by scenes/ (the layout), before start-up

    /// The host's activity (progress/rewards.h).
    static engine::HostActivity*& javaClass;

    // ---- engine callbacks (scenes/game_explorer.cpp) ----
    /// The per-frame handler: the aim loop.
    void Update() override;
    /// Start-up: restores the wallet, the stars, the chest and the prop slots (progress/startup.h).
    void Awake() override;
    /// Second callback: makes the host handle and starts the board build (progress/startup.h).
    void Start() override;

    // ---- the launcher's swap button (board/launcher.h) ----
    void ButtonToStartSwappingBubbles();

    // ---- the prop slots (specials/prop_slots.h) ----
    void SpecialBubbleButton(engine::NodeRef button);
    void Purchase(engine::NodeRef button);
    void Close(engine::NodeRef button);
    void TurnOffPropGuidance(engine::NodeRef button);

    // ---- settings (scenes/game_settings.cpp) ----
    /// "Open" shows the settings panel and switches the handling off; "Close" does the reverse.
    void ToggleSettingsPanel(engine::NodeRef button);
    /// A settings switch, numbered by the pressed button's name.
    void OFForON(engine::NodeRef button);

    // ---- the pause (scenes/pause_menu.cpp) ----
    /// Stops the level's time (every task of the scene and the falling bodies stay where they are,
    /// the aim is let go) and shows the pause panel. Refused (false) once the level has ended and
    /// while another panel waits for an answer; true when paused after the call.
    bool Pause();
    /// Hides the pause panel and gives the level its time and its handling back.
    void Resume();
    /// True from the first shot until the level is won or lost: leaving now loses something.
    bool LevelInProgress() const;
    /// Retry (or the way back to the map) from the top bar or the pause panel: asks "are you
    /// sure?" while the level is in progress, and acts at once otherwise.
    void AskBeforeLeaving(bool retry);
    /// The answer to AskBeforeLeaving: "Yes" leaves, any other button goes back.
    void AnswerLeave(engine::NodeRef button);

    // ---- level end, rewards, chest (progress/) ----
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

    // ---- helpers shared by the subsystems (board/services.h) ----
    engine::SceneTree& Tree() const { return *tree; }
    engine::EngineContext& Context() const { return services.Context(); }
    engine::PreferenceStore& Store() const { return services.Store(); }
    engine::TaskHandle StartCoroutine(engine::Task task) { return services.StartCoroutine(std::move(task)); }
    void SetHandling(bool on) { enabled = on; }
    void SetText(TextSlot index, const std::string& text) { services.SetText(index, text); }
    void PlayAudioIfAllow(SoundSlot index) { services.PlayAudioIfAllow(index); }
    void VibrateIfAllow() { services.VibrateIfAllow(); }
    const std::vector<int>* ColoursOf(engine::NodeRef bubble) const { return services.ColoursOf(bubble); }

    PendingWin pendingWin;  ///< written by progress/
    LevelTally tally;       ///< written by progress/

    /// The pause and its "are you sure?" question.
    struct PauseMenu {
        bool paused = false;
        bool wasHandling = false;      ///< the handling to give back on resume
        bool asking = false;           ///< the question is shown
        bool askRetry = false;         ///< it asks about a retry (else the way back)
        bool askedFromPanel = false;   ///< "no" goes back to the pause panel rather than to play
        engine::NodeRef question;      ///< scene: the question's panel
        engine::NodeRef questionText;  ///< scene
    };
    PauseMenu pauseMenu;

    // ---- not part of the level state: set by the scene layout before start-up ----
    /// A board that replaces the catalogue's layout and shot count of the level being played
    /// (designers' --layout runs, tests and demos); null plays the catalogue.
    std::shared_ptr<const LevelLayoutOverride> layoutOverride;

    /// What the subsystems reach besides their parts; the parts' operations take it.
    const Services services{*this, scene, layoutOverride};
};

}  // namespace game
