// bubblewall: the game in a window (SDL2, OpenGL ES 2, OpenAL).
#include <CLI/CLI.hpp>

#include <chrono>
#include <sstream>
#include <iostream>
#include <memory>
#include <thread>

#include "app/shared/command_line.h"
#include "app/shared/windowed_game.h"
#include "engine/audio/audio_output.h"
#include "engine/core/file_io.h"
#include "engine/host/null_host.h"
#include "engine/platform/engine_loop.h"
#include "engine/platform/frame_clock.h"
#include "engine/platform/script.h"
#include "engine/platform/sdl_window.h"
#include "engine/render/png_writer.h"
#include "engine/store/file_store.h"
#include "engine/store/memory_store.h"
#include "game/progress/save_merge.h"
#include "game/scenes/state_dump.h"

namespace {

struct Program {
    std::unique_ptr<engine::SdlWindow> window;
    std::unique_ptr<app::WindowedGame> game;

    /// One frame: the game steps by `seconds`, then the tree is drawn and shown.
    void Frame(float seconds, const engine::PointerState& pointer, const engine::KeyState& keys) {
        game->Frame(seconds, pointer, keys, ScreenPx());
        window->SwapBuffers();
    }

    engine::Vec2 ScreenPx() const {
        const engine::DrawableSize size = window->Drawable();
        return {static_cast<float>(size.width), static_cast<float>(size.height)};
    }
};

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Bubble Wall"};
    std::string prefsFile;
    uint64_t seed = 0;
    std::string seedText;
    std::string scriptFile;
    app.add_option("--prefs", prefsFile, "The preference file (default: the user's data folder)");
    app.add_option("--seed", seedText,
                   std::string("Seed of the random source, ") + app::kSeedBounds + " (default or 0: from the clock)");
    app.add_option("--script", scriptFile, "Drive the window from a script (screenshots, demos)");
    std::string windowSize;
    app.add_option("--window", windowSize, "Window size in points, WxH (default 540x960)");
    CLI11_PARSE(app, argc, argv);

    if (!seedText.empty() && !app::ParseSeed(seedText, seed)) {
        std::cerr << "bubblewall: --seed needs " << app::kSeedBounds << ", not '" << seedText << "'\n";
        return 2;
    }
    engine::WindowConfig windowConfig;
    if (!windowSize.empty() && !app::ParseSize(windowSize, windowConfig.width, windowConfig.height)) {
        std::cerr << "bubblewall: --window needs WxH, e.g. 600x800\n";
        return 2;
    }

    std::unique_ptr<engine::PreferenceStore> store;
    const std::filesystem::path path = prefsFile.empty() ? engine::DefaultPrefsPath() : std::filesystem::path(prefsFile);
    if (path.empty()) {
        std::cerr << "bubblewall: no folder for saved progress; this run keeps nothing\n";
        store = std::make_unique<engine::MemoryStore>();
    } else {
        // Another window on the same file may save meanwhile: merge, so neither undoes the other.
        auto fileStore = std::make_unique<engine::FileStore>(path);
        fileStore->SetMerge(game::MergeSaves);
        store = std::move(fileStore);
    }

    Program program;
    program.window = engine::SdlWindow::Create(windowConfig);
    if (!program.window) {
        std::cerr << "bubblewall: cannot open a window (is a display available?)\n";
        return 1;
    }
    std::unique_ptr<engine::AudioOutput> audio = engine::CreateAudioOutput();
    engine::NullHost host;
    if (seed == 0) seed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    app::GameServices services;
    services.store = store.get();
    services.host = &host;
    services.audio = audio.get();
    services.platform = engine::RuntimePlatform::kDesktop;
    services.seed = seed;
    program.game = app::WindowedGame::Start(services, program.ScreenPx());
    if (!program.game) {
        std::cerr << "bubblewall: cannot start OpenGL ES 2 rendering\n";
        return 1;
    }
    engine::EngineLoop& loop = program.game->loop();

    if (!scriptFile.empty()) {
        const engine::FileRead text = engine::ReadRegularFile(scriptFile, engine::kMaxScriptBytes);
        if (!text.ok()) {
            std::cerr << "bubblewall: cannot read the script " << scriptFile << ": "
                      << (text.error.empty() ? "no such file" : text.error) << "\n";
            return 1;
        }
        std::istringstream in(text.content);
        std::string error;
        const auto script = engine::ParseScript(in, error);
        if (!script) {
            std::cerr << scriptFile << ": " << error << "\n";
            return 1;
        }
        engine::ScriptHooks hooks;
        // Scripted runs step the same fixed 1/120 s as headless runs, so they replay exactly.
        hooks.stepFrame = [&](const engine::PointerState& p, const engine::KeyState& keys) {
            program.window->PollEvents();
            program.Frame(engine::kHeadlessStep, p, keys);
        };
        hooks.dump = [&] { return game::DumpState(loop); };
        hooks.screenshot = [&](const std::string& file, std::string& shotError) {
            if (!engine::WritePng(program.game->renderer().ReadPixels(), file)) {
                shotError = "cannot write " + file;
                return false;
            }
            return true;
        };
        engine::ScriptRunner runner(loop, hooks, std::cout);
        if (!runner.Run(*script, error)) {
            std::cerr << scriptFile << ": " << error << "\n";
            return 1;
        }
        return 0;
    }

    engine::FrameClock clock;
    while (true) {
        program.window->PollEvents();
        if (program.window->QuitRequested()) break;
        const double frameStart = engine::FrameClock::Now();
        program.Frame(clock.Tick(), program.window->Pointer(), program.window->Keys());
        // Hold the target frame rate; vsync may already hold a lower one.
        const int target = loop.context().targetFrameRate > 0 ? loop.context().targetFrameRate : 60;
        const double left = 1.0 / target - (engine::FrameClock::Now() - frameStart);
        if (left > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(left));
    }
    return 0;
}
