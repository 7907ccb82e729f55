// The headless harness of the game tests: the real scenes with a memory store, a seeded random
// source, a test host and a fixed 1/120 s step; pointer input, button clicks and state reads.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/host/test_host.h"
#include "engine/platform/engine_loop.h"
#include "engine/store/memory_store.h"
#include "game/scenes/game_explorer.h"

namespace game::art {
struct ArtLibrary;
}
namespace game::editor {
struct EditorSession;
}

namespace testsupport {

/// The art every harness's scenes use: the same for every test, since making it once keeps the
/// suites fast.
std::shared_ptr<const game::art::ArtLibrary> SharedArt();

/// A board for a test: rows of cell codes as text ("1 1 2 0 ..."; rows may be shorter than 11,
/// the rest are 0), and its shot count.
std::shared_ptr<game::LevelLayoutOverride> MakeLayout(const std::vector<std::string>& rows, int shots);

struct HarnessOptions {
    int scene = 1;  ///< the scene to start in (1 the game scene)
    int level = 0;  ///< >0: played as a level chosen on the map ("SavedLevelIndex")
    std::shared_ptr<game::LevelLayoutOverride> layout;  ///< replaces the board of every level played
    uint64_t seed = 1;
    engine::Vec2 screen{1242.0f, 2208.0f};
    std::vector<std::pair<std::string, int>> ints;           ///< put in the store first
    std::vector<std::pair<std::string, std::string>> texts;  ///< put in the store first
    bool android = false;                                    ///< the host plays the Android advert contract
    /// Every frame's time; a window's frames are longer (1/60 s at 60 Hz) and uneven.
    float frameSeconds = engine::kHeadlessStep;
    /// The editor's session the scenes share; null: one of their own.
    std::shared_ptr<game::editor::EditorSession> editor;
};

class GameHarness {
public:
    explicit GameHarness(HarnessOptions options = {});
    // The loop holds pointers to the store and host members: a harness never moves.
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;
    ~GameHarness();

    engine::EngineLoop& loop() { return *loop_; }
    engine::SceneTree& tree() { return loop_->tree(); }
    engine::MemoryStore& store() { return store_; }
    engine::TestHost& host() { return host_; }
    /// The running game-scene controller; fails the test when the scene has none.
    game::GameExplorer& gx();
    bool HasGameScene();
    int scene() { return loop_->scenes().current(); }

    void Frames(int n);
    void Seconds(double s);
    /// Steps frames until `condition` holds; false when it did not within `maxSeconds`.
    bool RunUntil(const std::function<bool()>& condition, double maxSeconds = 10.0);
    /// Steps until the board is ready (handling on, or the tutorial shown).
    bool WaitBoardReady();

    /// Pointer input, each one frame. Positions are screen pixels (origin top left).
    void Press(engine::Vec2 px);
    void Move(engine::Vec2 px);
    void Release();
    void Tap(engine::Vec2 px);
    /// Taps the visible button bound to `handler` (and named `name`, when given); false when none.
    bool Click(const std::string& handler, const std::string& name = "");

    /// The screen pixel of a world point.
    engine::Vec2 ScreenOf(engine::Vec3 world);
    nlohmann::json Dump();

private:
    void Step();
    double FramesPerSecond() const;

    engine::MemoryStore store_;
    engine::TestHost host_;
    std::unique_ptr<engine::EngineLoop> loop_;
    engine::PointerState pointer_;
    float frameSeconds_;
};

/// Resets the statics that outlive scenes (switches, level record), as at process start.
void ResetProcessStatics();

}  // namespace testsupport
