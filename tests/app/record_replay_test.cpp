// A game played live through the recorder replays headless to the same state: the live loop is fed
// the raw input a window gathers (several changes in one frame, moves while up, keys with the
// pointer), and `bubblewall-cli play` follows the script it wrote.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "app/cli/play_command.h"
#include "engine/host/null_host.h"
#include "engine/platform/engine_loop.h"
#include "engine/platform/script.h"
#include "engine/platform/script_recorder.h"
#include "engine/store/memory_store.h"
#include "game/frontend/keyboard_controls.h"
#include "game/frontend/loading.h"
#include "game/scenes/scene_registry.h"
#include "game/scenes/state_dump.h"

namespace {

namespace fs = std::filesystem;
using engine::Key;

constexpr uint64_t kSeed = 77;
constexpr int kWidth = 540;
constexpr int kHeight = 960;

/// The statics every scene shares start afresh, as in a new process.
void ResetStatics() {
    game::Loading::state = {false, false, false};
    game::Loading::tutorialShown = {false, false, false, false};
    game::Loading::positions = {engine::Vec3{-110.0f, 0.0f, 0.0f}, engine::Vec3{110.0f, 0.0f, 0.0f}};
    game::Loading::levelPassed.reset();
    game::Loading::additionalIntArray.reset();
}

/// The game as the window runs it, on raw input through the recorder.
struct LiveGame {
    engine::MemoryStore store;
    engine::NullHost host;
    engine::EngineLoop loop;
    game::KeyboardControls keyboard;
    std::ostringstream script;
    engine::ScriptRecorder recorder{script};
    engine::PointerState raw;
    engine::KeyState keys;

    LiveGame() {
        ResetStatics();
        store.SetInt("LevelIndex", 30);  // past the tutorial levels
        store.SetString("Nickname", "it's me");
        loop.SetStore(&store);
        loop.SetHost(&host);
        loop.rng().Seed(kSeed);
        loop.SetScreenSize({kWidth, kHeight});
        game::scenes::SceneSetup setup;
        setup.art = std::make_shared<game::art::ArtLibrary>();
        game::scenes::RegisterScenes(loop.scenes(), setup);
        game::scenes::InstallHostPump(loop);
        recorder.WriteHeader(kSeed, kWidth, kHeight, store.Entries(), "", "game.txt");
        loop.Boot(game::scenes::kTitleScene);
    }

    /// One frame of what the window gathered; then its edges are spent.
    void Frame() {
        const auto [p, k] = recorder.Frame(raw, keys);
        loop.Frame(engine::kHeadlessStep, keyboard.Apply(loop, k, p, engine::kHeadlessStep));
        raw.pressedThisFrame = raw.releasedThisFrame = false;
        keys.ClearEdges();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Down(engine::Vec2 at) {
        raw.positionPx = at;
        raw.down = raw.pressedThisFrame = true;
    }
    void Up(engine::Vec2 at) {
        raw.positionPx = at;
        raw.down = false;
        raw.releasedThisFrame = true;
    }
    void KeyDown(Key k) { keys.held[static_cast<int>(k)] = keys.pressed[static_cast<int>(k)] = true; }
    void KeyUp(Key k) {
        keys.held[static_cast<int>(k)] = false;
        keys.released[static_cast<int>(k)] = true;
    }
    /// Taps a button once it shows (a player waits for it too).
    void TapWhenShown(const std::vector<std::string>& button) {
        for (int i = 0; i < 600; ++i) {
            if (const auto at = engine::ScriptRunner::FindClickTarget(loop, button)) {
                Down(*at);
                Up(*at);
                Frame();
                return;
            }
            Frame();
        }
        FAIL() << "no button " << button[0];
    }
};

TEST(RecordReplay, ARecordedGameReplaysToTheSameState) {
    LiveGame live;
    // Hover moves over the title are not play; then PLAY, the map's level and its PLAY.
    live.raw.positionPx = {100, 100};
    live.Frame();
    live.TapWhenShown({"PlayGame"});  // straight into the level not yet won
    live.Frames(240);
    ASSERT_EQ(live.loop.scenes().current(), game::scenes::kGameScene);

    // A drag aimed to the left and let go away from where it was last seen, with the arrow keys
    // and tab in the same frames: more changes than one frame replays, so they queue.
    live.Down({200, 600});
    live.KeyDown(Key::kTab);
    live.Frame();
    for (int i = 0; i < 20; ++i) {
        live.raw.positionPx = {200.0f - 3.0f * i, 600.0f - 2.5f * i};
        live.Frame();
    }
    live.Up({130, 540});
    live.KeyUp(Key::kTab);
    live.Frame();
    live.Frames(300);
    // The keyboard's own aim and shot, a key pressed and let go inside one frame.
    live.KeyDown(Key::kRight);
    live.Frames(15);
    live.KeyUp(Key::kRight);
    live.KeyDown(Key::kSpace);
    live.KeyUp(Key::kSpace);
    live.Frame();
    live.Frames(300);
    live.recorder.Finish();
    const nlohmann::json liveDump = game::DumpState(live.loop);

    const std::string script = live.script.str();
    EXPECT_NE(script.find("# bubblewall-cli play --seed 77 --screen 540x960 --set LevelIndex=30 "
                          "--set-text 'Nickname=it'\\''s me' --script game.txt"),
              std::string::npos)
        << script;
    const fs::path dir = fs::temp_directory_path() / ("bw_record_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "game.txt") << script;
    app::PlayOptions o;
    o.seed = kSeed;
    o.screenWidth = kWidth;
    o.screenHeight = kHeight;
    o.setInts = {{"LevelIndex", 30}};
    o.setTexts = {{"Nickname", "it's me"}};
    o.scriptFile = (dir / "game.txt").string();
    ResetStatics();
    ::testing::internal::CaptureStdout();
    const int status = app::RunPlay(o);
    const std::string out = ::testing::internal::GetCapturedStdout();
    fs::remove_all(dir);
    ASSERT_EQ(status, 0) << script;
    const nlohmann::json replayed = nlohmann::json::parse(out);
    EXPECT_EQ(liveDump["scene"], game::scenes::kGameScene);
    EXPECT_LT(liveDump["BubbleCount"].get<int>(), 19);  // shots were played
    EXPECT_EQ(replayed, liveDump) << script;
}

TEST(RecordReplay, ShellWordsQuoteOnlyWhatNeedsIt) {
    const struct {
        const char* text;
        const char* word;
    } cases[] = {{"LevelIndex=3", "LevelIndex=3"}, {"a b", "'a b'"}, {"it's", "'it'\\''s'"}, {"", "''"}};
    for (const auto& c : cases) EXPECT_EQ(engine::ShellWord(c.text), c.word);
}

}  // namespace
