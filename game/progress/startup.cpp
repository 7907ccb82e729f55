// The game scene's start-up and second callback: restore the saved numbers, adapt the query
// radii to the screen's shape, make the host handle and start the board build.
#include "game/progress/startup.h"

#include <string>

#include "engine/scene/engine_context.h"
#include "engine/scene/scene_tree.h"
#include "engine/store/preference_store.h"
#include "game/board/board_build.h"
#include "game/data/coin_text.h"
#include "game/data/saved_values.h"
#include "game/frontend/loading.h"
#include "game/progress/chest.h"
#include "game/progress/rewards.h"

namespace game::progress {

// Restores saved values into the parts and their labels, with defaults for a first run (level 1,
// 1000 coins, no stars). It must run before Start, whose board build receives the grid with the
// radii adjusted here.
void Awake(ProgressPart& progress, PropsPart& props, GridPart& grid, const Services& sv) {
    engine::EngineContext& ctx = sv.Context();
    engine::PreferenceStore& store = sv.Store();
    ctx.targetFrameRate = 120;
    Loading::RestoreGameToPreviousState(sv.Tree(), sv.scene.buttonsTRUE, sv.scene.buttonFALSE);

    progress.LevelIndex = ClampLevel(store.GetInt("LevelIndex", 1));
    progress.goldCounter = store.GetInt("GoldCounter", 1000);
    sv.SetText(kCoinsText, CoinText(progress.goldCounter));
    sv.SetText(kStoreCoinsText, CoinText(progress.goldCounter));
    sv.SetText(kPurchaseCoinsText, CoinText(progress.goldCounter));
    progress.starTotal = store.GetInt("StarTotal", 0);
    // Both totals start equal, so stars won later show up as a difference from the loaded value.
    progress.starTotalSaved = progress.starTotal;
    sv.SetText(kStarTotalText, std::to_string(progress.starTotal) + "/35");
    // The same threshold as 35 stars. Keeping the handle matters: ObtainStars starts the chest
    // animation only while this handle is empty, so a second one is not started.
    if (progress.starTotal > 34 && sv.scene.PointPrefab.size() > kChestButton)
        progress.chestlCoroutine = sv.StartCoroutine(AnimateChest(sv, sv.scene.PointPrefab[kChestButton]));

    for (int n = 0; n < kPropSlotCount; ++n) {
        const std::string slot = std::to_string(n);
        // A flag counts as set only when the stored number is exactly 1; a missing key reads as 0.
        props.vs[static_cast<size_t>(n)] = store.GetInt("vs_" + slot, 0) == 1;
        props.indexSpecial[static_cast<size_t>(n)] = store.GetInt("IndexSpecial_" + slot, 0);
        if (props.indexSpecial[static_cast<size_t>(n)] == 1 &&
            static_cast<size_t>(n) < sv.scene.Buttons.size() && !sv.scene.GetSprite.empty()) {
            // The picture to change is on the button's first child, not on the button itself.
            engine::Node* mark =
                sv.Tree().Get(sv.Tree().ChildAt(sv.scene.Buttons[static_cast<size_t>(n)], 0));
            if (mark && mark->image)
                mark->image->sprite = sv.scene.GetSprite[kSlotOwnedSprite];
        }
    }

    const float width = ctx.camera.screenSize.x;
    const float height = ctx.camera.screenSize.y;
    const float r = width / height;
    if (r < 0.5625f) {
        // 1242 by 2208 is the 0.5625 shape, so f is 0.5625 / r and exceeds 1 on narrower screens.
        // At 1080 by 2400, f = 1.15 / 0.92 = 1.25 and both radii shrink to 80%. The division is in
        // place, so a second run on the same grid would shrink them again.
        const float f = (1242.0f / width) / (2208.0f / height);
        grid.board.bombRadius /= f;
        grid.board.bubbleRadius /= f;
    } else if (r > 0.5625f) {
        if (engine::Node* canvas = sv.Tree().Get(sv.Tree().Find("Canvas")); canvas && canvas->canvas) {
            canvas->canvas->matchWidthOrHeight = 1.0f;
        }
    }
}

void Start(GridPart& grid, LauncherPart& launcher, const ProgressPart& progress, const Services& sv) {
    // The handle is copied from the context before the build coroutine starts; it stays null when
    // there is no host.
    javaClass = sv.Context().host;
    sv.StartCoroutine(board::GenerateBubbleCheckerboard(grid, launcher, progress, sv));
}

}  // namespace game::progress
