/*
 * Plays the real game scenes without a window, frame by frame, for tests. The constructor resets
 * the process-wide state, fills the store, wires the loop and boots the chosen scene. From then on
 * pointer input and waits go through Step, which plays one frame and aborts the process if a game
 * scene no longer mirrors its board. The statics are shared by the whole process, so making or
 * destroying one harness also resets them for another that is still alive.
 */
#include "tests/support/game_harness.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <utility>

#include "engine/host/null_host.h"
#include "engine/platform/script.h"
#include "engine/scene/scene_tree.h"
#include "game/frontend/loading.h"
#include "game/scenes/scene_registry.h"
#include "game/scenes/state_dump.h"
#include "tests/support/board_checks.h"

namespace testsupport {

std::shared_ptr<const game::art::ArtLibrary> SharedArt() {
    static const auto art = std::make_shared<const game::art::ArtLibrary>();
    return art;
}

namespace {

engine::NullHost& DesktopHost() {
    static engine::NullHost host;
    return host;
}

}  // namespace

std::shared_ptr<game::LevelLayoutOverride> MakeLayout(const std::vector<std::string>& rows, int shots) {
    auto layout = std::make_shared<game::LevelLayoutOverride>();
    layout->rows = static_cast<int>(rows.size());
    layout->shots = shots;
    for (const std::string& row : rows) {
        std::istringstream in(row);
        std::vector<unsigned char> cells;
        for (int code; in >> code;) cells.push_back(static_cast<unsigned char>(code));
        // Pads or cuts the row to eleven cells, so that the flat array stays rows times eleven
        // long: "1 1 2" becomes 1, 1, 2 and eight zeros.
        cells.resize(11, 0);
        layout->cells.insert(layout->cells.end(), cells.begin(), cells.end());
    }
    return layout;
}

void ResetProcessStatics() {
    game::Loading::state = {false, false, false};
    game::Loading::tutorialShown = {false, false, false, false};
    game::Loading::positions = game::Loading::kStartPositions;
    game::Loading::levelPassed.reset();
    game::Loading::additionalIntArray.reset();
    game::GameExplorer::javaClass = nullptr;
}

GameHarness::GameHarness(HarnessOptions options)
    : loop_(std::make_unique<engine::EngineLoop>()), frameSeconds_(options.frameSeconds) {
    ResetProcessStatics();
    for (const auto& [key, value] : options.ints) store_.SetInt(key, value);
    for (const auto& [key, value] : options.texts) store_.SetString(key, value);
    // Written after both lists, so a positive level wins over an entry of the same key in ints.
    if (options.level > 0)
        store_.SetInt("SavedLevelIndex", options.level);
    loop_->SetStore(&store_);
    // The cast gives both arms one pointer type. Without android the loop talks to the shared
    // desktop host, not to the one host() returns.
    loop_->SetHost(options.android ? static_cast<engine::HostActivity*>(&host_) : &DesktopHost());
    loop_->context().platform =
        options.android ? engine::RuntimePlatform::kAndroid : engine::RuntimePlatform::kHeadless;
    loop_->rng().Seed(options.seed);
    loop_->SetScreenSize(options.screen);
    game::scenes::SceneSetup setup;
    setup.art = SharedArt();
    setup.layoutOverride = std::move(options.layout);
    setup.editor = options.editor;
    game::scenes::RegisterScenes(loop_->scenes(), setup);
    game::scenes::InstallHostPump(*loop_);
    loop_->Boot(options.scene);
}

GameHarness::~GameHarness() {
    // The loop goes first, so that nothing its scenes do while shutting down can alter the statics
    // after their reset.
    loop_.reset();
    ResetProcessStatics();
}

game::GameExplorer& GameHarness::gx() {
    game::GameExplorer* gx = game::FindGameExplorer(tree());
    if (!gx) {
        // A test that asks for the game scene where there is none cannot go on.
        std::fprintf(stderr, "GameHarness::gx: the running scene (%d) has no game-scene controller\n",
                     scene());
        std::abort();
    }
    return *gx;
}

bool GameHarness::HasGameScene() {
    return game::FindGameExplorer(tree()) != nullptr;
}

void GameHarness::Step() {
    loop_->Frame(frameSeconds_, pointer_);
    // These flags last one frame; left set, the next frame would see a second press or release.
    // Position and down stay, so a held pointer remains held.
    pointer_.pressedThisFrame = false;
    pointer_.releasedThisFrame = false;
    // After every frame the scene's bubble nodes mirror the board value.
    if (const game::GameExplorer* gx = game::FindGameExplorer(tree())) {
        // Checking after each frame makes the message name the first frame at which scene and
        // board part.
        const std::string faults = MirrorFaults(*gx);
        if (!faults.empty()) {
            std::fprintf(stderr, "frame %llu: the scene does not mirror the board: %s\n",
                         static_cast<unsigned long long>(loop_->context().time.frameCount), faults.c_str());
            std::abort();
        }
    }
}

double GameHarness::FramesPerSecond() const {
    // The step is a float, whose reciprocal is not exactly 120, so the default step gets the exact
    // rate.
    return frameSeconds_ == engine::kHeadlessStep ? 120.0 : 1.0 / frameSeconds_;
}

void GameHarness::Frames(int n) {
    for (int i = 0; i < n; ++i) Step();
}

void GameHarness::Seconds(double s) {
    // Adding 0.5 before the cut rounds to the nearest frame: at 120 frames a second 0.25 s gives
    // 30.5, so 30, while 0.004 s gives 0.98 and plays none.
    Frames(static_cast<int>(s * FramesPerSecond() + 0.5));
}

bool GameHarness::RunUntil(const std::function<bool()>& condition, double maxSeconds) {
    const int maxFrames = static_cast<int>(maxSeconds * FramesPerSecond() + 0.5);
    // The condition is tested before each step, so one that already holds plays no frame.
    for (int i = 0; i <= maxFrames; ++i) {
        if (condition())
            return true;
        Step();
    }
    return condition();
}

bool GameHarness::WaitBoardReady() {
    return RunUntil([&] {
        // Tested first because gx() aborts where there is no controller; such a scene just counts
        // as not ready.
        if (!HasGameScene())
            return false;
        game::GameExplorer& g = gx();
        const bool tutorial = g.scene.CanvasUI.size() > game::kTutorialPanel &&
                              tree().Get(g.scene.CanvasUI[game::kTutorialPanel]) &&
                              tree().Get(g.scene.CanvasUI[game::kTutorialPanel])->activeSelf;
        return g.enabled || tutorial;
    });
}

void GameHarness::Press(engine::Vec2 px) {
    pointer_.positionPx = px;
    pointer_.down = true;
    pointer_.pressedThisFrame = true;
    Step();
}

void GameHarness::Move(engine::Vec2 px) {
    pointer_.positionPx = px;
    Step();
}

// Takes no position: the pointer is let go where the last call left it.
void GameHarness::Release() {
    pointer_.down = false;
    pointer_.releasedThisFrame = true;
    Step();
}

// Press and release fall in the same frame with down false, so nothing stays held afterwards.
void GameHarness::Tap(engine::Vec2 px) {
    pointer_.positionPx = px;
    pointer_.down = false;
    pointer_.pressedThisFrame = true;
    pointer_.releasedThisFrame = true;
    Step();
}

bool GameHarness::Click(const std::string& handler, const std::string& name) {
    std::vector<std::string> args{handler};
    if (!name.empty())
        args.push_back(name);
    // Without a target no frame is played; with one, the tap has already used a frame when this
    // returns true.
    const auto target = engine::ScriptRunner::FindClickTarget(*loop_, args);
    if (!target)
        return false;
    Tap(*target);
    return true;
}

engine::Vec2 GameHarness::ScreenOf(engine::Vec3 world) {
    return loop_->context().camera.WorldToScreen(world);
}

nlohmann::json GameHarness::Dump() {
    return game::DumpState(*loop_);
}

}  // namespace testsupport
