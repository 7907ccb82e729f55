// The game scene's start-up and second callback: restore the saved numbers, adapt the query
// radii to the screen's shape, make the host handle and start the board build.
#include <string>

#include "engine/scene/engine_context.h"
#include "engine/scene/scene_tree.h"
#include "engine/store/preference_store.h"
#include "game/board/game_explorer.h"
#include "game/data/coin_text.h"
#include "game/data/saved_values.h"
#include "game/frontend/loading.h"

namespace game {

void GameExplorer::Awake() {
    engine::EngineContext& ctx = Context();
    engine::PreferenceStore& store = Store();
    ctx.targetFrameRate = 120;
    Loading::RestoreGameToPreviousState(Tree(), scene.buttonsTRUE, scene.buttonFALSE);

    progress.LevelIndex = ClampLevel(store.GetInt("LevelIndex", 1));
    progress.goldCounter = store.GetInt("GoldCounter", 1000);
    SetText(kCoinsText, CoinText(progress.goldCounter));
    SetText(kStoreCoinsText, CoinText(progress.goldCounter));
    SetText(kPurchaseCoinsText, CoinText(progress.goldCounter));
    progress.starTotal = store.GetInt("StarTotal", 0);
    progress.starTotalSaved = progress.starTotal;
    SetText(kStarTotalText, std::to_string(progress.starTotal) + "/35");
    if (progress.starTotal > 34 && scene.PointPrefab.size() > kChestButton)
        progress.chestlCoroutine = StartCoroutine(AnimateChest(scene.PointPrefab[kChestButton]));

    for (int n = 0; n < kPropSlotCount; ++n) {
        const std::string slot = std::to_string(n);
        props.vs[static_cast<size_t>(n)] = store.GetInt("vs_" + slot, 0) == 1;
        props.indexSpecial[static_cast<size_t>(n)] = store.GetInt("IndexSpecial_" + slot, 0);
        if (props.indexSpecial[static_cast<size_t>(n)] == 1 &&
            static_cast<size_t>(n) < scene.Buttons.size() && !scene.GetSprite.empty()) {
            engine::Node* mark = Tree().Get(Tree().ChildAt(scene.Buttons[static_cast<size_t>(n)], 0));
            if (mark && mark->image)
                mark->image->sprite = scene.GetSprite[kSlotOwnedSprite];
        }
    }

    const float width = ctx.camera.screenSize.x;
    const float height = ctx.camera.screenSize.y;
    const float r = width / height;
    if (r < 0.5625f) {
        const float f = (1242.0f / width) / (2208.0f / height);
        grid.board.bombRadius /= f;
        grid.board.bubbleRadius /= f;
    } else if (r > 0.5625f) {
        if (engine::Node* canvas = Tree().Get(Tree().Find("Canvas")); canvas && canvas->canvas) {
            canvas->canvas->matchWidthOrHeight = 1.0f;
        }
    }
}

void GameExplorer::Start() {
    javaClass = Context().host;
    StartCoroutine(GenerateBubbleCheckerboard());
}

}  // namespace game
