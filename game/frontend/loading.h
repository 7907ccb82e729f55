// Loading: the title scene's controller, and the statics every scene shares: the settings
// switches and the per-level record.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/components.h"
#include "engine/scene/node_ref.h"
#include "engine/tasks/task.h"

namespace engine {
class PreferenceStore;
class SceneTree;
struct EngineContext;
}  // namespace engine

namespace game {

/// Entries of a complete level record: index 0 plus levels 1..2160.
inline constexpr size_t kLevelRecordLength = 2161;
/// The most entries a level record text is read for: a longer record (an older or damaged save) keeps
/// its first kLevelRecordCap entries whole, and the rest is dropped, so that a huge text cannot make
/// every start slow or the save file grow without end.
inline constexpr size_t kLevelRecordCap = 10000;

class Loading : public engine::Behaviour {
public:
    // ---- fields, in declared order ----
    engine::NodeRef bgmPrefab;    ///< scene: the music template (a looping audio source)
    engine::NodeRef ButtonClick;  ///< scene: the click of this scene's buttons
    /// Per level number (index), won in order. Absent until loaded or created.
    static std::optional<std::vector<bool>> levelPassed;
    /// Per level number, the stars earned at the win in order. Absent until loaded or created.
    static std::optional<std::vector<int>> additionalIntArray;
    /// Scene: entries 0..2 the FALSE parts of the three switches, entry 3 the settings panel.
    std::vector<engine::NodeRef> buttons;
    /// Scene: the TRUE parts of the three switches (the buttons the player presses).
    std::vector<engine::NodeRef> buttonsTRUE;
    /// Switch N is off: 0 music, 1 sound effects, 2 vibration.
    static std::array<bool, 3> state;
    /// Per tutorial level (1..3): its tutorial has been shown in this run, so a retry skips it.
    static std::array<bool, 4> tutorialShown;
    /// Local places of a switch part, in its parent's units: 0 the off place, 1 the on place.
    static std::array<engine::Vec3, 2> positions;
    /// What `positions` holds when the program starts.
    static constexpr std::array<engine::Vec3, 2> kStartPositions{engine::Vec3{-110.0f, 0.0f, 0.0f},
                                                                 engine::Vec3{110.0f, 0.0f, 0.0f}};

    // ---- scene callbacks (frontend/title_scene_controller.cpp) ----
    /// Frame rate, forgets the last level choice, makes the music object once, restores the switches.
    void Awake() override;
    /// Loads the level record, or creates and saves a fresh one.
    void Start() override;

    // ---- buttons ----
    /// The play button: click, then the game scene.
    void PlayGame();
    /// The levels button: click, then the level map.
    void ShowLevels();
    /// The create button: click, then the level editor.
    void OpenEditor();
    /// Shows (true) or hides (false) the settings panel, after a click.
    void ToggleSettingsPanel(bool OFForON);
    /// A settings switch, numbered by the pressed button's name.
    void OFForON(engine::NodeRef button);
    /// The click sound, unless sound effects are off.
    void PlayAudioIfAllow();

    // ---- statics every scene uses (frontend/settings_switches.cpp) ----
    /// Restores the three switches from the store: a switch that is off has both parts moved to
    /// the off place, and the music object ("BGM(Clone)", when it exists) is paused.
    static void RestoreGameToPreviousState(engine::SceneTree& tree, const std::vector<engine::NodeRef>& TRUE,
                                           const std::vector<engine::NodeRef>& FALSE);
    /// Takes in a switch that the store holds otherwise than `state` (another window or tab changed
    /// it, and the store merged that in): `state` follows, both parts of the switch go straight to
    /// their place, and the music is paused or played. Switches the store agrees with are left as
    /// they are, so a knob gliding after the player's own press is not disturbed.
    static void FollowStoredSwitches(engine::SceneTree& tree, const std::vector<engine::NodeRef>& TRUE,
                                     const std::vector<engine::NodeRef>& FALSE);
    /// Glides a node's local position to `targetPosition` in a quarter of a second.
    static engine::Task MoveToPosition(engine::SceneTree* tree, engine::NodeRef button,
                                       engine::Vec3 targetPosition);
    /// The music object, or null when the scene was started without the title scene.
    static engine::NodeRef FindMusic(const engine::SceneTree& tree);
    /// What a press on a switch does after its click, in every scene: the pressed part jumps to
    /// its new place, `FALSE[N]` glides there, the music follows switch 0, and the new value is
    /// stored. The glide runs on `tree`'s scheduler. A name that is no switch number does nothing.
    static void FlipSwitch(engine::SceneTree& tree, engine::NodeRef button,
                           const std::vector<engine::NodeRef>& FALSE);

    // ---- the level record (frontend/level_record.cpp) ----
    /// Writes "LevelPassed" and "AdditionalIntData" from the arrays, then flushes the store.
    static void SaveLevelPassedArray(engine::PreferenceStore& store);
    /// Replaces the arrays from the store's two texts (a missing key leaves its array as it was).
    static void LoadLevelPassedArray(engine::PreferenceStore& store);
    /// Makes both arrays cover every level: a missing array is created, a short one extended
    /// with false or 0 to kLevelRecordLength (or to the other array's length when that is
    /// longer); no entry is dropped. True when anything changed, so the record needs saving.
    static bool CompleteLevelRecord();

    /// The two level texts as SaveLevelPassedArray writes them.
    static std::string EncodeLevelPassed(const std::vector<bool>& passed);
    static std::string EncodeAdditionalInt(const std::vector<int>& stars, size_t length);
    /// The arrays as LoadLevelPassedArray reads the texts: one entry per piece up to kLevelRecordCap.
    static std::vector<bool> DecodeLevelPassed(const std::string& text);
    static std::vector<int> DecodeAdditionalInt(const std::string& text);

    // ---- engine services ----
    engine::SceneTree& Tree() const { return *tree; }
    engine::EngineContext& Context() const;
    engine::PreferenceStore& Store() const;

private:
    static constexpr const char* levelPassedKey = "LevelPassed";
    static constexpr const char* additionalIntKey = "AdditionalIntData";
};

}  // namespace game
