// A game played live through the recorder replays headless to the same state: the live loop is fed
// the raw input a window gathers (several changes in one frame, moves while up, keys with the
// pointer), and `bubblewall-cli play` follows the script it wrote.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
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
        // A stored text that would break the header or add a script line if written as it is.
        store.SetString("Nickname", "it's me\nclick PlayGame");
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
    // The first line is the short command; the progress follows as the script's own start values.
    EXPECT_EQ(script.substr(0, script.find('\n')),
              "# bubblewall-cli play --seed 77 --screen 540x960 --script game.txt");
    EXPECT_NE(script.find("\nset LevelIndex 30\nset-text Nickname it's\\x20me\\x0aclick\\x20PlayGame\n"),
              std::string::npos)
        << script;
    const fs::path dir = fs::temp_directory_path() / ("bw_record_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "game.txt") << script;
    app::PlayOptions o;
    o.seed = kSeed;
    o.screenWidth = kWidth;
    o.screenHeight = kHeight;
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
    EXPECT_EQ(replayed["store"]["Nickname"], "it's me\nclick PlayGame");
}

// Whatever a stored key or text holds, the header reads back as exactly the store it was written
// from, and as nothing else: no line of its own, no command.
TEST(RecordReplay, StoredTextsNeitherBreakNorAddLines) {
    const std::vector<engine::PreferenceEntry> store = {
        {"LevelIndex", 9},
        {"Negative", -2147483647 - 1},
        {"Line", "one\ntwo"},
        {"Inject", "\nclick PlayGame\ndump"},
        {"Escapes", "a\\nb \\x41 \\"},
        {"Ends", "\r\t \x7f\x01"},
        {"Hash", "# not a comment"},
        {"Empty", ""},
        {"Wide", "\xe2\x82\xac\xf0\x9f\x98\x80"},
        {"key with space\nand line", "x"},
    };
    std::ostringstream out;
    engine::ScriptRecorder recorder(out);
    recorder.WriteHeader(5, 540, 960, store, "--layout " + engine::ShellWord("a\nb.txt"), "it's\nme.txt");
    const std::string header = out.str();
    // Two comment lines and one line per entry.
    EXPECT_EQ(std::count(header.begin(), header.end(), '\n'), 2 + static_cast<long>(store.size())) << header;
    EXPECT_EQ(header.substr(0, header.find('\n')),
              "# bubblewall-cli play --seed 5 --screen 540x960 --layout $'a\\x0ab.txt' --script "
              "$'it\\'s\\x0ame.txt'");
    std::istringstream in(header);
    const engine::ParsedScript script = engine::ParseScript(in);
    ASSERT_TRUE(script.ok()) << script.error;
    EXPECT_EQ(script.lines.size(), store.size());
    EXPECT_EQ(engine::StartValues(script.lines), store);
}

// A window closed from outside never reaches Finish: what was played is on disk all the same.
TEST(RecordReplay, EachLineReachesTheFileAsItIsRecorded) {
    const fs::path file = fs::temp_directory_path() / ("bw_record_flush_" + std::to_string(::getpid()));
    std::ofstream out(file);
    engine::ScriptRecorder recorder(out);
    recorder.WriteHeader(1, 540, 960, {{"LevelIndex", 3}}, "", "game.txt");
    engine::PointerState pointer;
    const engine::KeyState keys;
    recorder.Frame(pointer, keys);
    pointer.positionPx = {10, 20};
    pointer.pressedThisFrame = pointer.releasedThisFrame = true;
    recorder.Frame(pointer, keys);
    std::ifstream read(file);
    const std::string onDisk((std::istreambuf_iterator<char>(read)), std::istreambuf_iterator<char>());
    fs::remove(file);
    EXPECT_NE(onDisk.find("set LevelIndex 3\nframes 1\ntap 10 20\n"), std::string::npos) << onDisk;
}

TEST(RecordReplay, ShellWordsQuoteOnlyWhatNeedsIt) {
    const struct {
        const char* text;
        const char* word;
    } cases[] = {{"LevelIndex=3", "LevelIndex=3"},
                 {"a b", "'a b'"},
                 {"it's", "'it'\\''s'"},
                 {"", "''"},
                 {"a\nb's\\", "$'a\\x0ab\\'s\\\\'"}};
    for (const auto& c : cases) EXPECT_EQ(engine::ShellWord(c.text), c.word);
}

}  // namespace
