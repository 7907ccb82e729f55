#include "game/scenes/scene_registry.h"

#include <algorithm>
#include <set>
#include <unordered_set>

#include "engine/host/host_activity.h"
#include "engine/platform/engine_loop.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_tree.h"
#include "game/data/bubble_layout_data.h"
#include "game/data/cell_codes.h"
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

/// Which bubble codes (1..`templateCount`) the board of `level` may open on: those of its layout
/// and the plain colours; every code for level 0, or while the level cells have not come (the
/// browser fetches them after its first frame).
std::vector<bool> BoardCodes(const SceneSetup& setup, int level, size_t templateCount) {
    const LevelLayoutOverride* layout = setup.layoutOverride.get();
    const bool overridden = layout && (layout->level == 0 || layout->level == level);
    std::vector<bool> codes(templateCount + 1,
                            level == 0 || (!overridden && !BubbleLayoutData::CellsArrived()));
    for (size_t code = 1; code <= std::min<size_t>(kColourCount, templateCount); ++code) codes[code] = true;
    if (codes[0])
        return codes;
    const LayoutView view = overridden ? layout->view() : BubbleLayoutData::GetLayoutData(level);
    for (size_t i = 0; i < view.size(); ++i) {
        if (view.data()[i] <= templateCount)
            codes[view.data()[i]] = true;
    }
    return codes;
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

GameSceneArt GameSceneSpritesByFirstShow(const SceneSetup& setup, int level) {
    engine::SceneTree scratch;
    GameSceneOptions options;
    options.art = setup.art;
    options.layoutOverride = setup.layoutOverride;
    const SceneRefs& refs = BuildGameScene(scratch, options).scene;
    // Beside what is active, a level opens on its board (copies of the bubble templates of its
    // codes, and the plain colours the launcher loads), aims with the guide dots, and opens the
    // first time on its tutorial screen.
    std::unordered_set<engine::NodeRef> shownAtOpen = {refs.CanvasUI[kTutorialPanel]};
    shownAtOpen.insert(refs.PointPrefab.begin(), refs.PointPrefab.end());
    const std::vector<bool> codes = BoardCodes(setup, level, refs.BubblePrefab.size());
    for (size_t i = 0; i < refs.BubblePrefab.size(); ++i) {
        if (codes[i + 1])
            shownAtOpen.insert(refs.BubblePrefab[i]);
    }
    auto isShownAtOpen = [&](engine::NodeRef node) {
        for (engine::NodeRef at = node; scratch.Get(at) != nullptr; at = scratch.Get(at)->Parent()) {
            if (shownAtOpen.count(at) != 0)
                return true;
        }
        return scratch.IsActiveInHierarchy(node);
    };
    std::set<art::SpritePtr> atOpen;
    std::set<art::SpritePtr> all;
    scratch.WalkAll([&](engine::NodeRef node, engine::Node& n) {
        if (!n.image || !n.image->sprite)
            return;
        all.insert(n.image->sprite);
        if (isShownAtOpen(node))
            atOpen.insert(n.image->sprite);
    });
    GameSceneArt art;
    for (const art::SpritePtr& sprite : all)
        (atOpen.count(sprite) ? art.atOpen : art.later).push_back(sprite);
    // Bubbles first: a level chosen on the map may open on some the save's level has none of.
    std::set<art::SpritePtr> bubbles;
    for (const std::vector<engine::NodeRef>* templates : {&refs.BubblePrefab, &refs.SpecialBubble}) {
        for (const engine::NodeRef bubble : *templates) {
            if (const engine::Node* n = scratch.Get(bubble); n && n->image && n->image->sprite)
                bubbles.insert(n->image->sprite);
        }
    }
    std::stable_partition(art.later.begin(), art.later.end(),
                          [&](const art::SpritePtr& sprite) { return bubbles.count(sprite) != 0; });
    return art;
}

std::vector<art::SpritePtr> GameSceneSprites(const SceneSetup& setup) {
    GameSceneArt art = GameSceneSpritesByFirstShow(setup);
    art.atOpen.insert(art.atOpen.end(), art.later.begin(), art.later.end());
    return art.atOpen;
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
