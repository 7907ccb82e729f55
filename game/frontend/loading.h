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
}  // namespace engine

namespace game {

class Loading : public engine::Behaviour {
public:
    // ---- statics shared by all scenes for the life of the process ----
    /// Switch N is off: 0 music, 1 sound effects, 2 vibration.
    static std::array<bool, 3> state;
    /// Local places of a switch part: 0 the off place, 1 the on place.
    static std::array<engine::Vec3, 2> positions;
    /// Per level number (index), won in order. Absent until loaded or created.
    static std::optional<std::vector<bool>> levelPassed;
    /// Per level number, the stars earned at the win in order. Absent until loaded or created.
    static std::optional<std::vector<int>> additionalIntArray;

    /// Restores the three switches from the store: a switch that is off has both parts moved to
    /// the off place, and the music object ("BGM(Clone)", when it exists) is paused.
    static void RestoreGameToPreviousState(engine::SceneTree& tree, const std::vector<engine::NodeRef>& TRUE,
                                           const std::vector<engine::NodeRef>& FALSE);
    /// Writes "LevelPassed" and "AdditionalIntData" from the arrays, then flushes the store.
    static void SaveLevelPassedArray(engine::PreferenceStore& store);
    /// Glides a node's local position to `targetPosition` in a quarter of a second.
    static engine::Task MoveToPosition(engine::SceneTree* tree, engine::NodeRef button,
                                       engine::Vec3 targetPosition);
    /// The music object, or null when the scene was started without the title scene.
    static engine::NodeRef FindMusic(const engine::SceneTree& tree);

    /// Replaces the arrays from the store's two texts (a missing key leaves its array as it was).
    static void LoadLevelPassedArray(engine::PreferenceStore& store);

    /// The two level texts as SaveLevelPassedArray writes them.
    static std::string EncodeLevelPassed(const std::vector<bool>& passed);
    static std::string EncodeAdditionalInt(const std::vector<int>& stars, size_t length);
    /// The arrays as LoadLevelPassedArray reads the texts.
    static std::vector<bool> DecodeLevelPassed(const std::string& text);
    static std::vector<int> DecodeAdditionalInt(const std::string& text);

private:
    static constexpr const char* levelPassedKey = "LevelPassed";
    static constexpr const char* additionalIntKey = "AdditionalIntData";
};

}  // namespace game
