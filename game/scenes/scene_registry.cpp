#include "game/scenes/scene_registry.h"

#include "engine/host/host_activity.h"
#include "engine/platform/engine_loop.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_tree.h"
#include "game/art/palette.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/state_dump.h"
#include "game/scenes/ui_builder.h"

namespace game::scenes {

namespace {

/// A plain scene with a title and one button that opens the game scene; stands in for the title
/// scene and the level map until they are built.
void BuildPlaceholder(engine::SceneTree& tree, const art::ArtLibrary& art, const std::string& title) {
    const engine::NodeRef canvas = tree.Create("Canvas");
    tree.Get(canvas)->canvas = engine::CanvasScaler{};
    MakeImage(tree, canvas, "Background", {0, 0}, {4000, 2208}, art.background);
    MakeLabel(tree, canvas, "Title", {0, 400}, {1000, 200}, title, 120.0f, art::kGold);
    engine::SceneTree* t = &tree;
    MakeButton(tree, canvas, "Play", {0, -200}, {480, 180}, art.buttonAlt, "Play", "PlayGame",
               [t](engine::NodeRef) { t->context()->scenes->RequestLoad(kGameScene); });
}

}  // namespace

void RegisterScenes(engine::SceneManager& scenes, const SceneSetup& setup) {
    scenes.Register(kTitleScene, [setup](engine::SceneTree& tree) { BuildPlaceholder(tree, *setup.art, "Bubble Wall"); });
    scenes.Register(kGameScene, [setup](engine::SceneTree& tree) {
        GameSceneOptions options;
        options.art = setup.art;
        options.layoutOverride = setup.layoutOverride;
        BuildGameScene(tree, options);
    });
    scenes.Register(kMapScene, [setup](engine::SceneTree& tree) { BuildPlaceholder(tree, *setup.art, "Level map"); });
}

void InstallHostPump(engine::EngineLoop& loop) {
    engine::EngineLoop* l = &loop;
    loop.SetHostPump([l] {
        engine::HostActivity* host = l->context().host;
        if (!host) return;
        host->PumpCallbacks([l](std::string_view callback) {
            // A reward that arrives after its scene was left has nobody to go to.
            if (callback != "GouSucceed") return;
            if (GameExplorer* gx = FindGameExplorer(l->tree())) gx->GouSucceed();
        });
    });
}

}  // namespace game::scenes
