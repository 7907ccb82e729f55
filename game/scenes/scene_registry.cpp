#include "game/scenes/scene_registry.h"

#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_tree.h"
#include "game/art/palette.h"
#include "game/scenes/game_scene.h"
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

}  // namespace game::scenes
