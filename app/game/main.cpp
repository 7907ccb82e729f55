// bubblewall: the game in a window (SDL2, OpenGL ES 2, OpenAL).
#include <malloc.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <fstream>
#include <future>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>

#include "app/shared/command_line.h"
#include "app/shared/layout_file.h"
#include "app/shared/parse_command_line.h"
#include "app/shared/window_memory.h"
#include "app/shared/windowed_game.h"
#include "engine/audio/audio_output.h"
#include "engine/core/file_io.h"
#include "engine/core/worker_thread.h"
#include "engine/host/null_host.h"
#include "engine/platform/engine_loop.h"
#include "engine/platform/fixed_steps.h"
#include "engine/platform/frame_clock.h"
#include "engine/platform/script.h"
#include "engine/platform/script_recorder.h"
#include "engine/platform/sdl_window.h"
#include "engine/render/png_writer.h"
#include "engine/store/file_store.h"
#include "engine/store/memory_store.h"
#include "game/progress/save_merge.h"
#include "game/scenes/scene_registry.h"
#include "game/scenes/state_dump.h"
#include "game/scenes/title_scene.h"

namespace {

struct Program {
    std::unique_ptr<engine::SdlWindow> window;
    std::unique_ptr<app::WindowedGame> game;
    engine::ScriptRecorder* recorder = nullptr;  ///< set: the game runs on the recorded input
    bool startPressed = false;                   ///< a pad's Start since the last frame
    bool focusLost = false;                      ///< the window lost the focus since the last frame

    /// One frame: the game steps by `seconds`, then the tree is drawn and, if it changed, shown.
    void Frame(float seconds, const engine::PointerState& pointer, const engine::KeyState& keys) {
        if (window->TakeRedrawRequest())
            game->renderer().Invalidate();
        if (game->Frame(seconds, pointer, keys, ScreenPx()))
            window->SwapBuffers();
    }

    /// Plays until the window closes: the game takes fixed steps of real time (the same as a
    /// headless run's), and the screen is drawn at most at the display's refresh rate, and only
    /// when what it shows changed; between frames the program sleeps.
    void Run() {
        engine::EngineLoop& loop = game->loop();
        engine::FrameClock clock;
        engine::FixedSteps steps;
        double due = engine::FrameClock::Now();
        float undrawn = 0.0f;  // real seconds since the last draw, for the looks
        while (true) {
            window->PollEvents();
            if (window->QuitRequested())
                break;
            if (window->TakeRedrawRequest())
                game->renderer().Invalidate();
            const float real = clock.Tick();
            undrawn += real;
            engine::PointerState pointer = window->Pointer();
            engine::KeyState keys = window->Keys();
            // A pad's Start and leaving the window pause play; Start opens the settings where
            // there is no play to pause (the title, the map).
            if (focusLost)
                game::scenes::PausePlay(loop);
            if (startPressed && !game::scenes::PausePlay(loop))
                keys.pressed[static_cast<int>(engine::Key::kEscape)] = true;
            focusLost = startPressed = false;
            for (int i = 0, n = steps.Advance(real); i < n; ++i) {
                if (recorder) {
                    const auto [recordedPointer, recordedKeys] = recorder->Frame(pointer, keys);
                    game->Step(steps.step(), recordedPointer, recordedKeys, ScreenPx());
                } else {
                    game->Step(steps.step(), pointer, keys, ScreenPx());
                }
                // This frame's presses and releases happen once, in its first step.
                pointer.pressedThisFrame = pointer.releasedThisFrame = false;
                keys.ClearEdges();
            }
            if (game->Draw(undrawn)) {
                window->SwapBuffers();
                game->PrepareGameScene();  // once, with the first frame on screen
            }
            undrawn = 0.0f;
            // No faster than the display shows, nor than the game asks (vsync may hold it already).
            int rate = window->RefreshRate();
            const int target = loop.context().targetFrameRate;
            if (target > 0 && target < rate)
                rate = target;
            due += 1.0 / rate;
            const double now = engine::FrameClock::Now();
            if (due < now - 0.1)
                due = now;  // fell behind (a stall): start afresh, do not race
            if (due > now)
                std::this_thread::sleep_for(std::chrono::duration<double>(due - now));
        }
    }

    engine::Vec2 ScreenPx() const {
        const engine::DrawableSize size = window->Drawable();
        return {static_cast<float>(size.width), static_cast<float>(size.height)};
    }
};

/// The window's place and size from the last run, kept beside the saved progress (not in it, so
/// progress files stay the same on every machine).
std::filesystem::path WindowMemoryPath() {
    const std::filesystem::path prefs = engine::DefaultPrefsPath();
    return prefs.empty() ? prefs : prefs.parent_path() / "window.txt";
}

void Recall(const std::filesystem::path& file, engine::WindowConfig& config) {
    std::error_code error;
    if (file.empty() || !std::filesystem::exists(file, error))
        return;
    const engine::FileStore memory(file);
    app::RecallWindow(memory, config);
}

void Remember(const std::filesystem::path& file, const engine::WindowPlacement& placement) {
    if (file.empty())
        return;
    engine::FileStore memory(file);
    memory.SetInt("X", placement.x);
    memory.SetInt("Y", placement.y);
    memory.SetInt("Width", placement.width);
    memory.SetInt("Height", placement.height);
    memory.SetInt("Fullscreen", placement.fullscreen ? 1 : 0);
}

}  // namespace

int main(int argc, char** argv) {
#ifdef __GLIBC__
    // The art is made on a few short-lived threads; one malloc arena keeps their freed scratch
    // memory for the rest of the run instead of a spare arena per thread (about 7 MiB).
    mallopt(M_ARENA_MAX, 1);
    // Blocks of 128 KiB and more (pictures, their uploads) are mapped on their own and go back to
    // the system when freed. Left to itself, glibc raises that bound to the largest block freed, and
    // twice that of freed memory then stays at the top of the heap. 1 MiB may stay, which the
    // software GL's per-frame scratch fits in, so that is not handed back and taken again each frame.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024);
#endif
    CLI::App app{"Bubble Wall: a bubble-shooter puzzle game. F11 or alt+enter: fullscreen."};
    app.set_version_flag("--version", std::string("bubblewall ") + BUBBLEWALL_VERSION);
    app.footer(
        "Exit status: 0 the window was closed; 1 the game cannot start or finish (no display: set\n"
        "DISPLAY or run under xvfb-run; no OpenGL ES; a script or layout it cannot use; a --record\n"
        "file that cannot be written); 2 bad options, a file named by one that cannot be read, or a\n"
        "folder as --prefs.");
    std::string prefsFile;
    uint64_t seed = 0;
    std::string seedText;
    std::string scriptFile;
    app.add_option("--prefs", prefsFile, "The preference file (default: the user's data folder)");
    app.add_option(
        "--seed", seedText,
        std::string("Seed of the random source, ") + app::kSeedBounds + " (default or 0: from the clock)");
    app.add_option("--script", scriptFile,
                   "Drive the window from a script (screenshots, demos; the language: docs/scripting.md)");
    std::string windowSize;
    std::string layoutFile;
    app.add_option("--layout", layoutFile,
                   "Play this board in every level: a board code, or a file holding one or one level "
                   "as `levels --show` prints it");
    app.add_option("--window", windowSize, "Window size in points, WxH (default 540x960)");
    bool reducedMotion = false;
    app.add_flag("--reduced-motion", reducedMotion, "Less motion: no idle motion, no shake");
    std::string recordFile;
    app.add_option(
        "--record", recordFile,
        "Write what is played as a script that bubblewall-cli play replays (its first line says how)");
    if (const std::optional<int> status = app::ParseCommandLine(app, argc, argv, "bubblewall"))
        return *status;
    if (!recordFile.empty() && !scriptFile.empty()) {
        std::cerr << "bubblewall: --record plays a game of your own; it cannot follow --script\n";
        return 2;
    }
    if (!seedText.empty() && !app::ParseSeed(seedText, seed)) {
        std::cerr << "bubblewall: --seed needs " << app::kSeedBounds << ", not '" << seedText << "'\n";
        return 2;
    }
    engine::WindowConfig windowConfig;
    if (!windowSize.empty() && !app::ParseSize(windowSize, windowConfig.width, windowConfig.height)) {
        std::cerr << "bubblewall: --window needs WxH, e.g. 600x800\n";
        return 2;
    }
    if (const engine::Status prefs = app::CheckPrefsPath(prefsFile); !prefsFile.empty() && !prefs.ok()) {
        std::cerr << "bubblewall: --prefs " << prefsFile << " " << prefs.error << "\n";
        return 2;
    }
    // Every file asked for is read, and the display looked for, before the saved progress is opened:
    // a run that cannot start leaves it as it was.
    std::shared_ptr<game::LevelLayoutOverride> layout;
    if (!layoutFile.empty()) {
        app::LayoutRead read = app::ReadLayoutFile(layoutFile);
        if (!read.ok()) {
            std::cerr << (read.unreadable ? "bubblewall: " : "") << read.error << "\n";
            return read.unreadable ? 2 : 1;
        }
        layout = std::move(read.layout);
    }
    std::optional<std::vector<engine::ScriptLine>> script;
    if (!scriptFile.empty()) {
        const engine::FileRead text = engine::ReadScriptFile(scriptFile);
        if (!text.ok()) {
            std::cerr << "bubblewall: " << engine::CannotRead("script", scriptFile, text) << "\n";
            return 2;
        }
        std::istringstream in(text.content);
        engine::ParsedScript parsed = engine::ParseScript(in);
        if (!parsed.ok()) {
            std::cerr << scriptFile << ": " << parsed.error << "\n";
            return 1;
        }
        script = std::move(parsed.lines);
    }
    if (const engine::Status display = engine::SdlWindow::CheckDisplay(); !display.ok()) {
        std::cerr << "bubblewall: " << display.error << "\n";
        return 1;
    }

    // Making the art costs next to nothing: sprites are painted as they are first drawn. The sound
    // device opens on a worker beside the window's start-up (looking for a device that is not there
    // takes tens of milliseconds); with one, the sounds are then synthesized beside too, and without
    // one they are never needed, so never made.
    auto art = std::make_shared<game::art::ArtLibrary>();
    std::future<std::unique_ptr<engine::AudioOutput>> audioOpening = std::async(std::launch::async, [art] {
        std::unique_ptr<engine::AudioOutput> output = engine::CreateAudioOutput();
        if (output->PlaysSamples())
            art->MakeSoundsOnWorkerThreads();
        return output;
    });
    std::unique_ptr<engine::AudioOutput> audio;  // here, so that it outlives the game

    // A script that starts from progress of its own (a recording) plays it on a store in memory,
    // so the player's saved progress is left as it was, unless --prefs names a file for it.
    const std::vector<engine::PreferenceEntry> startValues =
        script ? engine::StartValues(*script) : std::vector<engine::PreferenceEntry>();

    std::unique_ptr<engine::PreferenceStore> store;
    const std::filesystem::path path = !prefsFile.empty()    ? std::filesystem::path(prefsFile)
                                       : startValues.empty() ? engine::DefaultPrefsPath()
                                                             : std::filesystem::path();
    if (path.empty() && !startValues.empty()) {
        store = std::make_unique<engine::MemoryStore>();
    } else if (path.empty()) {
        std::cerr << "bubblewall: no folder for saved progress; this run keeps nothing\n";
        store = std::make_unique<engine::MemoryStore>();
    } else {
        // Another window on the same file may save meanwhile: merge, so neither undoes the other.
        auto fileStore = std::make_unique<engine::FileStore>(path);
        fileStore->SetMerge(game::MergeSaves);
        store = std::move(fileStore);
    }
    for (const engine::PreferenceEntry& entry : startValues) engine::StoreStartValue(*store, entry);

    // The title's sprites, in the episode the save has reached, are painted beside the window's
    // start-up too; the first frame then only uploads them.
    std::future<void> titlePainted =
        engine::RunOnWorkerThread([art, level = game::scenes::TitleLevel(*store)] {
            for (const game::art::SpritePtr& sprite : game::scenes::TitleSpritesShownFirst(*art, level))
                sprite->Pixels();
        });

    // A size asked for, or a scripted run (screenshots, demos), starts as asked; a plain run where
    // the last one left off.
    const bool remember = windowSize.empty() && scriptFile.empty() && recordFile.empty();
    // A recorded game keeps one screen size, so that its pointer positions mean the same on replay.
    windowConfig.resizable = recordFile.empty();
    const std::filesystem::path windowMemory = remember ? WindowMemoryPath() : std::filesystem::path();
    Recall(windowMemory, windowConfig);

    Program program;
    program.window = engine::SdlWindow::Create(windowConfig);
    if (!program.window) {
        std::cerr << "bubblewall: cannot open a window\n";
        return 1;
    }
    engine::NullHost host;
    if (seed == 0)
        seed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    app::GameServices services;
    services.store = store.get();
    services.host = &host;
    audio = audioOpening.get();
    services.audio = audio.get();
    services.platform = engine::RuntimePlatform::kDesktop;
    services.seed = seed;
    services.reducedMotion = reducedMotion;
    services.layoutOverride = layout;
    const std::vector<engine::PreferenceEntry> startEntries = store->Entries();  // what a replay starts from
    services.art = art;
    services.screenKept = program.window->ScreenKept();
    program.game = app::WindowedGame::Start(services, program.ScreenPx());
    if (!program.game) {
        std::cerr << "bubblewall: cannot start OpenGL ES 2 rendering\n";
        return 1;
    }
    engine::EngineLoop& loop = program.game->loop();
    program.window->SetTextInput(&loop.text());

    if (script) {
        engine::ScriptHooks hooks;
        // Scripted runs step the same fixed 1/120 s as headless runs, so they replay exactly.
        hooks.stepFrame = [&](const engine::PointerState& p, const engine::KeyState& keys) {
            program.window->PollEvents();
            program.Frame(engine::kHeadlessStep, p, keys);
        };
        hooks.dump = [&] { return game::DumpState(loop); };
        hooks.screenshot = [&](const std::string& file) {
            return engine::WritePng(program.game->renderer().ReadPixels(), file);
        };
        hooks.resize = [&](engine::Vec2 px) {
            program.window->SetSize(static_cast<int>(px.x), static_cast<int>(px.y));
            // The window system answers in its own time: wait a little for the drawable to follow.
            for (int tries = 0; tries < 50; ++tries) {
                program.window->PollEvents();
                const engine::Vec2 now = program.ScreenPx();
                if (now.x == px.x && now.y == px.y)
                    return engine::Status::Ok();
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            return engine::Status::Failed("the window system kept the window at another size");
        };
        hooks.fullscreen = [&] {
            const engine::Vec2 before = program.ScreenPx();
            program.window->ToggleFullscreen();
            for (int tries = 0; tries < 50; ++tries) {
                program.window->PollEvents();
                if (program.ScreenPx() != before)
                    return engine::Status::Ok();
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            return engine::Status::Failed("the window system kept the window at its size");
        };
        engine::ScriptRunner runner(loop, hooks, std::cout);
        if (const engine::Status ran = runner.Run(*script); !ran.ok()) {
            std::cerr << scriptFile << ": " << ran.error << "\n";
            return 1;
        }
        return 0;
    }

    std::ofstream recordOut;
    std::optional<engine::ScriptRecorder> recorder;
    if (!recordFile.empty()) {
        recordOut.open(recordFile);
        if (!recordOut) {
            std::cerr << "bubblewall: cannot write " << recordFile << "\n";
            return 1;
        }
        recorder.emplace(recordOut);
        const engine::DrawableSize px = program.window->Drawable();
        const std::string extra = layoutFile.empty() ? "" : "--layout " + engine::ShellWord(layoutFile);
        recorder->WriteHeader(seed, px.width, px.height, startEntries, extra, recordFile);
        program.recorder = &*recorder;
    } else {
        // Pauses that come from outside the input would not replay, so a recorded game has none.
        program.window->gamepads().SetPauseHandler([&program] { program.startPressed = true; });
        program.window->SetFocusLostHandler([&program] { program.focusLost = true; });
    }
    program.Run();
    Remember(windowMemory, program.window->Placement());
    if (recorder) {
        recorder->Finish();
        if (!recordOut.flush()) {
            // The game was played but cannot be replayed: say so, rather than leave a cut recording.
            std::cerr << "bubblewall: cannot write the recording " << recordFile << "\n";
            return 1;
        }
    }
    return 0;
}
