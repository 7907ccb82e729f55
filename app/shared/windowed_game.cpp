#include "app/shared/windowed_game.h"

#include "engine/core/worker_thread.h"
#include "game/art/effects.h"
#include "game/art/palette.h"
#include "game/editor/editor_links.h"
#include "game/scenes/scene_registry.h"
#include "game/scenes/title_scene.h"

namespace app {

std::unique_ptr<WindowedGame> WindowedGame::Start(const GameServices& services, engine::Vec2 screenPx) {
    std::unique_ptr<WindowedGame> game(new WindowedGame());
    game->renderer_ = engine::Renderer::Create();
    if (!game->renderer_) {
        return nullptr;
    }
    game->screenKept_ = services.screenKept;
    game->renderer_->SetScreenKept(services.screenKept);
    game->sceneRenderer_.SetEffectDrawer(game::art::DrawEffect);

    engine::EngineLoop& loop = game->loop_;
    loop.SetStore(services.store);
    loop.SetHost(services.host);
    loop.SetAudio(services.audio);
    loop.context().platform = services.platform;
    loop.context().reducedMotion = services.reducedMotion;
    loop.rng().Seed(services.seed);
    loop.SetScreenSize(screenPx);
    game::scenes::SceneSetup setup;
    setup.art = services.art ? services.art : std::make_shared<game::art::ArtLibrary>();
    game->saveNotice_ = std::make_unique<game::scenes::SaveNotice>(setup.art);
    setup.layoutOverride = services.layoutOverride;
    setup.editor = std::make_shared<game::editor::EditorSession>();
    game::scenes::RegisterScenes(loop.scenes(), setup);
    game->setup_ = setup;
    game::scenes::InstallHostPump(loop);
    loop.Boot(game::scenes::kTitleScene);
    return game;
}

bool WindowedGame::RestoreRenderer() {
    renderer_->AbandonContext();
    std::unique_ptr<engine::Renderer> fresh = engine::Renderer::Create();
    if (!fresh) {
        return false;
    }
    renderer_ = std::move(fresh);
    renderer_->SetScreenKept(screenKept_);
    return true;
}

std::string WindowedGame::OpenLink(const std::string& address) {
    return game::editor::OpenBoardLink(*setup_.editor, loop_.scenes(), address);
}

bool WindowedGame::Pause() {
    return game::scenes::PausePlay(loop_);
}

void WindowedGame::PrepareGameScene() {
    if (prepared_)
        return;
    prepared_ = true;
    // The scene is built here, on the loop's thread; only the painting goes beside it. A sprite
    // drawn meanwhile is painted by whichever thread asks first, and once.
    // The title's PLAY opens the save's level: its board's bubbles are painted now, the others later.
    const engine::PreferenceStore* store = loop_.context().store;
    game::scenes::GameSceneArt art =
        game::scenes::GameSceneSpritesByFirstShow(setup_, store ? game::scenes::TitleLevel(*store) : 0);
    if (engine::kHasWorkerThreads) {
        // What the scene shows as it opens is painted now; its panels' pictures (most of the
        // memory) only once it is open, beside play, so the title does not hold them.
        shownLater_ = std::move(art.later);
    } else {
        // Without threads, painting at the first PLAY would hold up its first frame: all now.
        art.atOpen.insert(art.atOpen.end(), art.later.begin(), art.later.end());
    }
    paintedAhead_ =
        engine::RunOnWorkerThread([sprites = std::move(art.atOpen)] { game::scenes::PaintSprites(sprites); });
}

void WindowedGame::PaintShownLaterOnceInGame() {
    if (shownLater_.empty() || loop_.scenes().current() != game::scenes::kGameScene)
        return;
    paintedLater_ = engine::RunOnWorkerThread(
        [sprites = std::move(shownLater_)] { game::scenes::PaintSprites(sprites); });
    shownLater_.clear();
}

bool WindowedGame::Frame(float seconds, const engine::PointerState& pointer, const engine::KeyState& keys,
                         engine::Vec2 screenPx) {
    Step(seconds, pointer, keys, screenPx);
    return Draw(seconds);
}

void WindowedGame::Step(float seconds, const engine::PointerState& pointer, const engine::KeyState& keys,
                        engine::Vec2 screenPx) {
    loop_.SetScreenSize(screenPx);
    loop_.Frame(seconds, keyboard_.Apply(loop_, keys, pointer, seconds));
    saveNotice_->Update(loop_, seconds);
    PaintShownLaterOnceInGame();
}

bool WindowedGame::Draw(float seconds) {
    // Neither a desktop nor a browser has a vibration motor to count on: the view shakes instead.
    if (loop_.context().vibrationCount != vibrations_) {
        vibrations_ = loop_.context().vibrationCount;
        if (!loop_.context().reducedMotion)
            sceneRenderer_.Shake();
    }
    return sceneRenderer_.Draw(*renderer_, loop_.tree(), loop_.context().camera, game::art::kFieldDeep,
                               seconds);
}

}  // namespace app
