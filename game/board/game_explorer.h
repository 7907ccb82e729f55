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
#include "game/data/bubble_colours.h"
#include "game/data/layout_view.h"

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

/// A level given outside the catalogue: rows of 11 cell codes and a shot count.
struct LevelLayoutOverride {
    std::vector<unsigned char> cells;  ///< rows x 11 cell codes, top row first
    int rows = 0;
    int shots = 0;
    int level = 0;  ///< the level it replaces; 0 replaces whichever level is played
    /// A board tried from the level editor: its end records nothing of the catalogue's progress
    /// (no win, stars or best score), and the way out leads back to the editor.
    bool fromEditor = false;
    LayoutView view() const { return LayoutView(cells.data(), rows); }
};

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

    /// The burst tints of colours 1..6, from the one colour table.
    static constexpr std::array<const char*, 6> hexColors{
        kBubbleColourTable[0].burst, kBubbleColourTable[1].burst, kBubbleColourTable[2].burst,
        kBubbleColourTable[3].burst, kBubbleColourTable[4].burst, kBubbleColourTable[5].burst};
    static engine::HostActivity* javaClass;

    // ---- engine callbacks ----
    // Update is declared first so the class's virtual table is emitted with it, in the aim library,
    // the top of the controller's libraries: the table names all three callbacks, so emitted lower
    // (with Awake) it would make progress/ depend on aim/.
    /// The per-frame handler: the aim loop (aim/aim_loop.cpp).
    void Update() override;
    /// Start-up: restores the wallet, the stars, the chest and the prop slots (progress/startup.cpp).
    void Awake() override;
    /// Second callback: makes the host handle and starts the board build (progress/startup.cpp).
    void Start() override;

    // ---- board (board/) ----
    engine::Task GenerateBubbleCheckerboard();
    void GetChessboardInformation();
    engine::Vec3 CalculateBubblePosition(int row, int col) const;
    void addBubble(int row, int col, engine::NodeRef bubble);
    float GetPositionDiffY(bool useLocalPosition) const;
    /// The cell rule: the nearest cell of a world point (row not clamped, column clamped).
    std::pair<int, int> NearestCell(engine::Vec3 worldPoint) const;
    /// Lays the board's field out on the canvas as the screen now places it (board/world_measures.h).
    void FollowCanvas();
    /// Puts the board node where the board value has it.
    void MirrorBoardHeight();

    // ---- launcher supply (board/launcher_supply.cpp, board/label_counter.cpp) ----
    engine::Task InitialBubble();
    engine::Task CreateBubbles(float targetTime);
    /// Counts the shots-left label from one value to another in half a second.
    engine::Task DecrementText(int currentValue, int targetValue);
    /// Adds `change` to the shots left (BubbleCount), never going below 0, and shows the new count:
    /// the one place play changes the count (the board build sets the level's count).
    void AddShots(int change);
    /// A loaded or next plain bubble whose colour has left the grid is redrawn from the colours
    /// left, with a quick squeeze (rules::SupplyRecolour). Called at the end of every shot.
    void RecolourLauncher();
    engine::Task PopRecoloured(engine::NodeRef bubble);

    // ---- what the launcher holds (board/launcher_load.cpp) ----
    /// When a plain bubble is loaded, keeps its colour (recordedColors) to put it back later.
    void RecordLoadedColour();
    /// Replaces the loaded bubble by the special bubble of prop slot `slot` (a PropSlot).
    void LoadSpecialBubble(int slot);
    /// Puts back the plain bubble of the kept colour in place of the loaded one and forgets the
    /// special; false, changing nothing, when no colour is kept.
    bool RestorePlainBubble();
    /// Forgets the loaded special and the kept colour (the special has been shot).
    void ForgetSpecial();

    // ---- launcher swap (board/launcher_swap.cpp) ----
    void ButtonToStartSwappingBubbles();
    engine::Task ExchangeBubble();
    engine::Task MoveInCircularArc(bool create);

    // ---- aiming (aim/aim_loop.cpp, aim/trajectory.cpp, aim/guide_line.cpp) ----
    void RestoreInitialState();
    engine::Task SmoothRotateToZero();
    void SimulateBubblePath();
    /// The guide dots along `path` and a special bubble's landing preview, the shot played on
    /// `board` (the scene's board as the rules see it).
    void GenerateGuideLineSpritesAndPointObjects(const rules::AimPath& path, const rules::Board& board);

    // ---- flight and snap (aim/flight.cpp, aim/snap.cpp) ----
    engine::Task ExecuteBubbleMovementWithCollisionDetection(std::vector<engine::Vec2> points);
    void CalibrateBubbleData(engine::NodeRef bubble);

    // ---- board resolution (resolve/) ----
    /// Starts the list of the bubbles this shot takes off the board (obtainedBubbles) afresh.
    void ClearObtainedBubbles();
    /// Adds a bubble to the ones this shot takes off the board (the fire, bomb and lightning
    /// bubbles gather their own).
    void ObtainBubble(engine::NodeRef bubble);
    bool CheckBubbleGroupForElimination(engine::NodeRef bubble, const std::vector<int>& targetIndex);
    void DepthFirstSearchBubble(engine::NodeRef bubble, const std::vector<int>& targetIndex);
    void LiquidateConnectedBubbles(engine::NodeRef bubble, const std::vector<int>& targetIndex);
    static engine::Color HexToColor(const std::string& hex);
    void DetectionCheckerboardConnectionStatus();
    void RangeLinkDetection(engine::NodeRef bubble);
    void CleanTheCheckerboard();
    engine::Task ClearBubble(engine::NodeRef bubble);
    void AdjustCheckerboardStatus();
    engine::Task Move(bool moveUp, float index);
    engine::Task CheckBubbleCount(bool Wait);

    // ---- special bubbles and prop slots (specials/) ----
    void BombsAndLightningBalls();
    void UniversalBall();
    engine::Task HandleFireBall(std::vector<engine::Vec2> points);
    void HandleSpecialIndex();
    void SpecialBubbleButton(engine::NodeRef button);
    void Purchase(engine::NodeRef button);
    void Close(engine::NodeRef button);
    void TurnOffPropGuidance(engine::NodeRef button);
    engine::Task ScaleOverTime(int index);
    /// The not-enough-coins notice, shown for a while through ActivateAndDeactivateObject.
    engine::Task InsufficientCoinsCoroutine();

    // ---- settings (board/game_settings.cpp: the gates; scenes/game_settings.cpp: the panel) ----
    /// The sound gate: plays AS[index] (a SoundSlot) unless sound effects are switched off.
    void PlayAudioIfAllow(SoundSlot index);
    /// The vibration gate: one vibration unless vibration is switched off.
    void VibrateIfAllow();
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

    // ---- score, stars, level end, rewards, chest (progress/) ----
    engine::Task IncreaseScore(int baseNumber);
    engine::Task FillProgressBar(float targetFillNumber);
    engine::Task ObtainStars(int index, engine::NodeRef starPosition);
    engine::Task LoadNextSceneWithDelay();
    /// During the pause after a win: records the stars won since the win was first recorded, so
    /// whatever leaves the scene keeps what the player was shown. Does nothing outside that pause.
    void RecordFinalStars();
    /// During the pause after a win: keeps the score as the level's best ("best_N") when it beats it.
    void RecordBestScore();
    void ReloadScene();
    void LoadLastScene();
    void NoBallsAddedAndClosed();
    void ReopenTheGetBallPanel();
    engine::Task ZoomToTargetValue();
    void DisableBootScreen();
    void DisplayInsertAds();
    void GetGold();
    void GetDouble();
    void GetTenBalls();
    void GouSucceed();
    void WatchAdAndEarnCoins();
    void GetX2();
    void VideoIncentivesAddballs();
    void Get();
    void OpenTreasureChest();
    void StoreOpenOrCLose(bool OFForON);
    engine::Task AnimateChest(engine::NodeRef chest);
    /// Shows `obj` for two seconds. One notice at a time (coroutineRunning): a notice asked for
    /// while another is on screen is not shown.
    engine::Task ActivateAndDeactivateObject(engine::NodeRef obj);

    // ---- helpers shared by the subsystems ----
    engine::SceneTree& Tree() const { return *tree; }
    engine::EngineContext& Context() const;
    engine::PreferenceStore& Store() const;
    engine::TaskHandle StartCoroutine(engine::Task task);
    /// Switches the per-frame handling on or off.
    void SetHandling(bool on) { enabled = on; }
    /// The text label of tMP_Texts[index] (a TextSlot).
    void SetText(TextSlot index, const std::string& text);
    /// The colour set of a bubble node's record; empty when it has none.
    const std::vector<int>* ColoursOf(engine::NodeRef bubble) const;

    /// The win being recorded during the pause before the next scene (progress/level_end.cpp).
    struct PendingWin {
        bool active = false;
        int recordedTotal = 0;  ///< "StarTotal" as last written
        int recordedStars = 0;  ///< the level's stars as last written
        int recordedLevel = 0;  ///< the level marked as won in order; 0 when none
        int playedLevel = 0;    ///< the level that was won, which a retry replays
    };
    PendingWin pendingWin;

    /// What the level's end tells the player besides the stars (progress/level_end.cpp).
    struct LevelTally {
        int coinsEarned = 0;  ///< coins granted during this level
        int bestBefore = 0;   ///< the level's best score before this win ("best_N"); 0 for none
    };
    LevelTally tally;

    /// The pause and its "are you sure?" question.
    struct PauseMenu {
        bool paused = false;
        bool wasHandling = false;      ///< the handling to give back on resume
        bool asking = false;           ///< the question is shown
        bool askRetry = false;         ///< it asks about a retry (else the way back)
        bool askedFromPanel = false;   ///< "no" goes back to the pause panel rather than to play
        int shotsAtStart = 0;          ///< the level's shots when the board was built
        engine::NodeRef question;      ///< scene: the question's panel
        engine::NodeRef questionText;  ///< scene
    };
    PauseMenu pauseMenu;

    // ---- not part of the level state: set by the scene layout before start-up ----
    /// A board that replaces the catalogue's layout and shot count of the level being played
    /// (designers' --layout runs, tests and demos); null plays the catalogue.
    std::shared_ptr<const LevelLayoutOverride> layoutOverride;
};

}  // namespace game
