#include "game/scenes/scene_registry.h"

#include <set>

#include "engine/host/host_activity.h"
#include "engine/platform/engine_loop.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_tree.h"
#include "game/scenes/editor_scene.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/map_scene.h"
#include "game/scenes/state_dump.h"
#include "game/scenes/title_scene.h"

namespace game::scenes {

namespace {

/// The editor's board as the game scene plays it: in whichever level is played, leading back.
std::shared_ptr<const LevelLayoutOverride> EditorBoard(const editor::EditorSession& session) {
    auto layout = std::make_shared<LevelLayoutOverride>();
    const editor::DraftBoard& board = session.draft.board();
    layout->cells = board.cells;
    layout->rows = board.rows;
    layout->shots = board.shots;
    layout->fromEditor = true;
    return layout;
}

}  // namespace

void RegisterScenes(engine::SceneManager& scenes, const SceneSetup& setupGiven) {
    SceneSetup setup = setupGiven;
    if (!setup.editor)
        setup.editor = std::make_shared<editor::EditorSession>();
    scenes.Register(kTitleScene, [setup](engine::SceneTree& tree) { BuildTitleScene(tree, *setup.art); });
    scenes.Register(kGameScene, [setup](engine::SceneTree& tree) {
        GameSceneOptions options;
        options.art = setup.art;
        options.layoutOverride = setup.editor->playing ? EditorBoard(*setup.editor) : setup.layoutOverride;
        BuildGameScene(tree, options);
    });
    scenes.Register(kMapScene, [setup](engine::SceneTree& tree) { BuildMapScene(tree, *setup.art); });
    scenes.Register(kEditorScene,
                    [setup](engine::SceneTree& tree) { BuildEditorScene(tree, *setup.art, setup.editor); });
}

std::vector<art::SpritePtr> GameSceneSprites(const SceneSetup& setup) {
    engine::SceneTree scratch;
    GameSceneOptions options;
    options.art = setup.art;
    options.layoutOverride = setup.layoutOverride;
    BuildGameScene(scratch, options);
    std::set<art::SpritePtr> shown;
    scratch.WalkAll([&](engine::NodeRef, engine::Node& n) {
        if (n.image && n.image->sprite)
            shown.insert(n.image->sprite);
    });
    return {shown.begin(), shown.end()};
}

void PaintSprites(const std::vector<art::SpritePtr>& sprites) {
    for (const art::SpritePtr& sprite : sprites) sprite->PaintPacked();
}

void PaintGameSceneArt(const SceneSetup& setup) {
    PaintSprites(GameSceneSprites(setup));
}

bool PausePlay(engine::EngineLoop& loop) {
    GameExplorer* gx = FindGameExplorer(loop.tree());
    return gx && gx->Pause();
}

void InstallHostPump(engine::EngineLoop& loop) {
    engine::EngineLoop* l = &loop;
    loop.SetHostPump([l] {
        engine::HostActivity* host = l->context().host;
        if (!host)
            return;
        host->PumpCallbacks([l](std::string_view callback) {
            // A reward that arrives after its scene was left has nobody to go to.
            if (callback != "GouSucceed")
                return;
            if (GameExplorer* gx = FindGameExplorer(l->tree()))
                gx->GouSucceed();
        });
    });
}

}  // namespace game::scenes
