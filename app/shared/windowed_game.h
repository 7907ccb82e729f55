// The game as both windowed programs run it (the desktop window and the browser canvas): the engine
// loop with the game's scenes from the title scene on, the keyboard controls, and the drawing of
// each frame. The program owns the window, the store, the sound output and the host, and shows the
// frame after Frame returns.
#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/platform/engine_loop.h"
#include "engine/platform/input.h"
#include "engine/render/renderer.h"
#include "engine/render/scene_renderer.h"
#include "engine/scene/engine_context.h"
#include "game/art/art_library.h"
#include "game/frontend/keyboard_controls.h"
#include "game/scenes/game_explorer.h"
#include "game/scenes/save_notice.h"
#include "game/scenes/scene_registry.h"

namespace engine {
class AudioOutput;
class HostActivity;
class PreferenceStore;
}  // namespace engine

namespace app {

/// What the program lends the game; every pointer must outlive the WindowedGame.
struct GameServices {
    engine::PreferenceStore* store = nullptr;
    engine::HostActivity* host = nullptr;
    engine::AudioOutput* audio = nullptr;
    engine::RuntimePlatform platform = engine::RuntimePlatform::kDesktop;
    uint64_t seed = 1;           ///< of the run's random source
    bool reducedMotion = false;  ///< see EngineContext::reducedMotion
    /// Replaces the board of every level played (--layout); null plays the catalogue.
    std::shared_ptr<const game::LevelLayoutOverride> layoutOverride;
    /// The game's art, if the program made it already (to start its sounds' synthesis beside opening
    /// its window: ArtLibrary::MakeSoundsOnWorkerThreads); else made here, its sounds made as first needed.
    std::shared_ptr<const game::art::ArtLibrary> art;
    /// The window's picture survives from one frame to the next (engine::Renderer::SetScreenKept).
    bool screenKept = false;
};

class WindowedGame {
public:
    /// Needs the GL context current. Nothing, with the reason logged, when the renderer cannot start.
    /// Otherwise the title scene is loaded for a screen of `screenPx` pixels.
    static std::unique_ptr<WindowedGame> Start(const GameServices& services, engine::Vec2 screenPx);

    /// One frame: Step, then Draw. True when it drew.
    bool Frame(float seconds, const engine::PointerState& pointer, const engine::KeyState& keys,
               engine::Vec2 screenPx);
    /// The game steps by `seconds` with this input on a screen of `screenPx` pixels; the first save
    /// that fails puts up the save notice (game/scenes/save_notice.h).
    void Step(float seconds, const engine::PointerState& pointer, const engine::KeyState& keys,
              engine::Vec2 screenPx);
    /// Draws the tree; `seconds` of real time passed since the last draw (for the looks). A
    /// vibration the game asked for shakes the view. False when nothing on screen changed, so the
    /// frame was not drawn and need not be shown.
    bool Draw(float seconds);

    /// The GL context was lost and is back: drops the renderer of the old one and starts a new one,
    /// which rebuilds textures as it draws. False, with the reason logged, when it cannot start.
    bool RestoreRenderer();

    /// Pauses a running level (the page or window went to the background) under the game's pause
    /// panel; nothing in the other scenes. True when play is paused after the call.
    bool Pause();

    /// Paints the game scene's art ahead of its first use (see GameSceneSpritesByFirstShow), beside
    /// the loop where there are threads: what the scene shows as it opens now, the rest once it is
    /// open (without threads, all now). Call it once the first frame is on screen. Later calls do
    /// nothing.
    void PrepareGameScene();

    /// Opens the board a page address's fragment carries (`#board=` in the editor, `#play=` in
    /// play; game/editor/editor_links.h). Returns why a link could not be opened, or an empty text.
    std::string OpenLink(const std::string& address);

    /// The editor's board and rating, which outlive its scene.
    const game::editor::EditorSession& editor() const { return *setup_.editor; }

    engine::EngineLoop& loop() { return loop_; }
    engine::Renderer& renderer() { return *renderer_; }

private:
    WindowedGame() = default;

    std::unique_ptr<engine::Renderer> renderer_;
    bool screenKept_ = false;
    engine::SceneRenderer sceneRenderer_;
    engine::EngineLoop loop_;
    game::KeyboardControls keyboard_;
    std::unique_ptr<game::scenes::SaveNotice> saveNotice_;
    int vibrations_ = 0;
    game::scenes::SceneSetup setup_;
    /// Paints shownLater_ beside play once the game scene is open; nothing before, nor again.
    void PaintShownLaterOnceInGame();

    bool prepared_ = false;
    std::future<void> paintedAhead_;  ///< waited for when the game ends
    /// The game scene's sprites that it shows only after it opens, to paint once it is open.
    std::vector<game::art::SpritePtr> shownLater_;
    std::future<void> paintedLater_;  ///< waited for when the game ends
};

}  // namespace app
