// bubblewall in the browser: the game on the page's WebGL canvas, one frame per animation frame.
#include <emscripten/emscripten.h>

#include <chrono>
#include <cstdint>
#include <iostream>
#include <memory>

#include "app/shared/windowed_game.h"
#include "engine/audio/audio_output.h"
#include "engine/host/null_host.h"
#include "engine/platform/browser_window.h"
#include "engine/platform/frame_clock.h"
#include "engine/store/web_store.h"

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
EM_JS(void, BwPublishFrame, (int frames, int scene), {
    Module["bubblewallFrames"] = frames;
    Module["bubblewallScene"] = scene;
});
// clang-format on

void Step(void* data) {
    Program& program = *static_cast<Program*>(data);
    program.window->BeginFrame();
    // The animation frame comes at the display's rate; the real time between frames is capped, as on
    // the desktop, so a tab coming back from the background does not jump the game ahead.
    program.game->Frame(program.clock.Tick(), program.window->Pointer(), program.window->Keys(),
                        program.ScreenPx());
    program.window->EndFrame();
    BwPublishFrame(++program.frames, program.game->loop().scenes().current());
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
    // Emscripten's OpenAL plays on the page's audio context, which the browser lets sound only after
    // the first click or key; until then the game runs silent.
    program->audio = engine::CreateAudioOutput();

    app::GameServices services;
    services.store = program->store.get();
    services.host = &program->host;
    services.audio = program->audio.get();
    services.platform = engine::RuntimePlatform::kBrowser;
    // The steady clock starts with the page, so every visit would get the same seed; the wall clock differs.
    services.seed = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    program->game = app::WindowedGame::Start(services, program->ScreenPx());
    if (!program->game) {
        std::cerr << "bubblewall: cannot start WebGL rendering\n";
        return 1;
    }
    program->clock = engine::FrameClock();  // the first frame's time starts after the start-up work
    emscripten_set_main_loop_arg(Step, program, 0, EM_TRUE);
    return 0;
}
