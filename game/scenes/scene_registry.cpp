#include "game/scenes/scene_registry.h"

#include "engine/host/host_activity.h"
#include "engine/platform/engine_loop.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_tree.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/map_scene.h"
#include "game/scenes/state_dump.h"
#include "game/scenes/title_scene.h"

namespace game::scenes {

void RegisterScenes(engine::SceneManager& scenes, const SceneSetup& setup) {
    scenes.Register(kTitleScene, [setup](engine::SceneTree& tree) { BuildTitleScene(tree, *setup.art); });
    scenes.Register(kGameScene, [setup](engine::SceneTree& tree) {
        GameSceneOptions options;
        options.art = setup.art;
        options.layoutOverride = setup.layoutOverride;
        BuildGameScene(tree, options);
    });
    scenes.Register(kMapScene, [setup](engine::SceneTree& tree) { BuildMapScene(tree, *setup.art); });
}

void PaintGameSceneArt(const SceneSetup& setup) {
    engine::SceneTree scratch;
    GameSceneOptions options;
    options.art = setup.art;
    options.layoutOverride = setup.layoutOverride;
    BuildGameScene(scratch, options);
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
