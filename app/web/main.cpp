// bubblewall in the browser: the game on the page's WebGL canvas, one frame per animation frame.
#include <emscripten/emscripten.h>

#include <chrono>
#include <cstdint>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/shared/layout_file.h"
#include "app/shared/windowed_game.h"
#include "engine/audio/audio_output.h"
#include "engine/host/null_host.h"
#include "engine/platform/browser_window.h"
#include "engine/platform/frame_clock.h"
#include "engine/store/web_store.h"
#include "game/data/bubble_layout_data.h"
#include "game/frontend/scene_numbers.h"
#include "game/progress/save_merge.h"

namespace {

struct Program {
    std::unique_ptr<engine::BrowserWindow> window;
    std::unique_ptr<engine::WebStore> store;
    std::unique_ptr<engine::AudioOutput> audio;
    engine::NullHost host;
    std::unique_ptr<app::WindowedGame> game;
    engine::FrameClock clock;
    int frames = 0;

    engine::Vec2 ScreenPx() const {
        const engine::CanvasSize size = window->Drawable();
        return {static_cast<float>(size.width), static_cast<float>(size.height)};
    }
};

// clang-format off
// The page reads these to know the game is running (the shell's loading text, the browser test).
// `workMs` is the game's own work of the frame (stepping and drawing calls, not the GPU's): the
// page keeps the last few hundred for measurements.
EM_JS(void, BwPublishFrame, (int frames, int scene, double workMs), {
    if (frames === 1) Module["bubblewallFirstFrameMs"] = performance.now();
    Module["bubblewallFrames"] = frames;
    Module["bubblewallScene"] = scene;
    var work = Module["bubblewallWorkMs"] || (Module["bubblewallWorkMs"] = []);
    if (work.length >= 600) work.shift();
    work.push(workMs);
});

// Why saving failed, once it has (the notice the game shows says the same), for the browser test.
EM_JS(void, BwPublishSaveFailure, (const char* why), { Module["bubblewallSaveFailure"] = UTF8ToString(why); });

// Whether hiding the page paused play, for the browser test.
EM_JS(void, BwPublishPaused, (int paused), { Module["bubblewallPausedOnHide"] = !!paused; });

// True while the page covers the game: its "turn your phone" screen, or the levels' failure.
EM_JS(int, BwPageCoversGame, (), {
    return Module["bubblewallCovered"] && Module["bubblewallCovered"]() ? 1 : 0;
});

// The page's sound stops while it is hidden and comes back with it. Emscripten's OpenAL plays on
// Web Audio contexts; one the browser has not let start yet stays as it is.
EM_JS(void, BwSuspendAudio, (int suspend), {
    if (typeof AL === "undefined" || !AL.contexts) return;
    for (var id in AL.contexts) {
        var context = AL.contexts[id] && AL.contexts[id].audioCtx;
        if (!context) continue;
        if (suspend && context.state === "running") {
            context.suspend();
            context.bubblewallSuspended = true;
        } else if (!suspend && context.bubblewallSuspended) {
            context.bubblewallSuspended = false;
            context.resume().catch(function() {});
        }
    }
});
// The page's address, and whether its fragment changed since the last call (a link followed in
// the same tab, or an address typed in it).
EM_JS(int, BwLinkChanged, (), {
    if (!Module["bubblewallLinkWatch"]) {
        Module["bubblewallLinkWatch"] = true;
        window.addEventListener("hashchange", function() { Module["bubblewallLinkChanged"] = true; });
    }
    var changed = !!Module["bubblewallLinkChanged"];
    Module["bubblewallLinkChanged"] = false;
    return changed ? 1 : 0;
});

// Why the last link could not be opened (the editor shows it too), for the browser test.
EM_JS(void, BwPublishLinkMessage, (const char* why), { Module["bubblewallLinkMessage"] = UTF8ToString(why); });
// The editor's board (its rows and shots) and its rating so far, for the browser test: games rated of
// all, and the real time the first figures and the whole rating came at (performance.now(), from the
// board's first frame in the editor).
EM_JS(void, BwPublishEditor, (int rows, int shots, int revision, int done, int total), {
    Module["bubblewallEditorBoard"] = { rows: rows, shots: shots };
    var r = Module["bubblewallRating"];
    var now = performance.now();
    if (!r || r.revision !== revision) r = Module["bubblewallRating"] = { revision: revision, startMs: now };
    r.done = done;
    r.total = total;
    if (done > 0 && r.firstMs === undefined) r.firstMs = now;
    if (total > 0 && done === total && r.completeMs === undefined) r.completeMs = now;
});
// The levels file, once the page has it: its size, or -1 before it came.
EM_JS(int, BwLevelsSize, (), {
    var bytes = Module["bubblewallLevels"];
    return bytes ? bytes.byteLength : -1;
});
// Copies the levels file to `to` and lets the page's copy go.
EM_JS(void, BwTakeLevels, (unsigned char* to), {
    HEAPU8.set(new Uint8Array(Module["bubblewallLevels"]), to);
    Module["bubblewallLevels"] = null;
});
// Tells the page why the levels file it gave was not taken: it fetches another, or says it failed.
EM_JS(void, BwLevelsRefused, (const char* why), {
    if (Module["bubblewallLevelsRefused"]) Module["bubblewallLevelsRefused"](UTF8ToString(why));
});
// clang-format on

/// Takes the levels once the page has fetched them (the game scene waits for them). A file that is
/// not this build's goes back to the page, which fetches it again or says why no level can start.
void TakeLevels() {
    const int size = BwLevelsSize();
    if (size < 0)
        return;  // not yet
    std::vector<unsigned char> cells(static_cast<size_t>(size));
    BwTakeLevels(cells.data());
    const std::string refused = game::BubbleLayoutData::TakeCells(std::move(cells));
    if (!refused.empty())
        BwLevelsRefused(refused.c_str());
}

/// Opens the board the page's address carries, if any (`#board=` or `#play=`).
void OpenPageLink(app::WindowedGame& game) {
    const std::string address = emscripten_run_script_string("String(location.href)");
    BwPublishLinkMessage(game.OpenLink(address).c_str());
}

/// The board a test harness set before the game started (`globalThis.bubblewallLayout`, a level's
/// text as `levels --show` prints it): every level played is that board, as --layout does on the
/// desktop (the tab race wins levels with it). Not read from the page's address, so that no link can
/// make a player's saved progress record wins of a board of its own. Null without one; with one the
/// game cannot use, the reason is logged and null.
std::shared_ptr<const game::LevelLayoutOverride> PageLayout() {
    const std::string text = emscripten_run_script_string("String(globalThis.bubblewallLayout || '')");
    if (text.empty())
        return nullptr;
    const app::LayoutRead read = text.size() > game::kMaxLevelTextBytes
                                     ? app::LayoutRead{nullptr, "it is too long"}
                                     : app::ParseLayoutText(text, "bubblewallLayout");
    if (!read.ok())
        std::cerr << "bubblewall: the page's layout is not used: " << read.error << "\n";
    return read.layout;
}

void OnVisibility(Program& program, bool hidden) {
    if (hidden) {
        // A phone may end a page in the background without notice: pause, silence and save now.
        BwPublishPaused(program.game->Pause() ? 1 : 0);
        program.store->Flush();
    }
    BwSuspendAudio(hidden ? 1 : 0);
}

void Step(void* data) {
    Program& program = *static_cast<Program*>(data);
    if (program.window->ContextLost() || BwPageCoversGame()) {
        // Nothing can be drawn, or nothing shows: the game waits (the frame clock caps the gap).
        program.clock.Tick();
        return;
    }
    if (program.window->TakeContextRestored() && !program.game->RestoreRenderer()) {
        std::cerr << "bubblewall: cannot restart WebGL rendering after the context came back\n";
        emscripten_cancel_main_loop();
        return;
    }
    const double workStart = emscripten_get_now();
    if (program.frames == 1) {
        // The audio context takes a slow phone a tenth of a second to make: the first frame comes
        // first, and what the game asked to play meanwhile waits for it. Emscripten's OpenAL plays on
        // the page's audio context, which the browser lets sound only after the first click or key;
        // until then the game runs silent.
        program.audio = engine::CreateAudioOutput();
        program.game->loop().SetAudio(program.audio.get());
    }
    if (!game::BubbleLayoutData::CellsArrived())
        TakeLevels();
    if (BwLinkChanged())
        OpenPageLink(*program.game);
    program.window->BeginFrame();
    // The animation frame comes at the display's rate; the real time between frames is capped, as on
    // the desktop, so a tab coming back from the background does not jump the game ahead.
    program.game->Frame(program.clock.Tick(), program.window->Pointer(), program.window->Keys(),
                        program.ScreenPx());
    program.window->EndFrame();
    if (program.frames % 30 == 0 && !program.store->FirstSaveFailure().empty())
        BwPublishSaveFailure(program.store->FirstSaveFailure().c_str());
    BwPublishFrame(++program.frames, program.game->loop().scenes().current(),
                   emscripten_get_now() - workStart);
    if (program.game->loop().scenes().current() == game::scenes::kEditorScene &&
        program.game->editor().worker) {
        const game::editor::EditorSession& editor = program.game->editor();
        const game::editor::RatingWorker::Snapshot rating = editor.worker->Latest();
        BwPublishEditor(editor.draft.rows(), editor.draft.shots(), static_cast<int>(rating.revision),
                        rating.rating.done, rating.rating.total);
    }
    if (program.frames == 2) {
        program.game->PrepareGameScene();  // once the first frame is on the page
    }
}

}  // namespace

int main() {
    // The program lives as long as the page: the main loop below never returns to clean it up.
    auto* program = new Program();
    program->window = engine::BrowserWindow::Create();
    if (!program->window) {
        std::cerr << "bubblewall: this browser offers no WebGL\n";
        return 1;
    }
    program->store = std::make_unique<engine::WebStore>();
    // One save for every tab: what another tab saves is merged in by the game's rules, never overwritten.
    program->store->SetMerge(game::MergeSaves);
    app::GameServices services;
    services.store = program->store.get();
    services.host = &program->host;
    services.audio = nullptr;  // made once the first frame is on the page (Step)
    services.platform = engine::RuntimePlatform::kBrowser;
    services.layoutOverride = PageLayout();
    services.reducedMotion =
        emscripten_run_script_int("window.matchMedia('(prefers-reduced-motion: reduce)').matches ? 1 : 0") !=
        0;
    // The steady clock starts with the page, so every visit would get the same seed; the wall clock differs.
    services.seed = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    services.screenKept = program->window->ScreenKept();
    program->game = app::WindowedGame::Start(services, program->ScreenPx());
    if (!program->game) {
        std::cerr << "bubblewall: cannot start WebGL rendering\n";
        return 1;
    }
    program->window->SetTextInput(&program->game->loop().text());
    program->game->loop().ExpectAudio();
    // A level is built from the levels file, which comes after the first frame: until it is here,
    // the game scene waits (the title goes on).
    program->game->loop().scenes().SetLoadGate([](int scene) {
        return scene != game::scenes::kGameScene || game::BubbleLayoutData::CellsArrived();
    });
    emscripten_run_script("performance.mark('game started')");  // for the start-up timeline
    BwLinkChanged();                                            // starts watching the fragment
    OpenPageLink(*program->game);
    program->window->SetVisibilityHandler([program](bool hidden) { OnVisibility(*program, hidden); });
    program->clock = engine::FrameClock();  // the first frame's time starts after the start-up work
    emscripten_set_main_loop_arg(Step, program, 0, EM_TRUE);
    return 0;
}
