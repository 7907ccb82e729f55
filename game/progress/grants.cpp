#include "game/progress/grants.h"

#include <string>

#include "engine/scene/scene_tree.h"
#include "engine/store/preference_store.h"
#include "game/data/coin_text.h"

namespace game {

void GrantGold(GameExplorer& gx, int coins) {
    gx.PlayAudioIfAllow(6);
    gx.goldCounter += coins;
    gx.tally.coinsEarned += coins;
    const std::string gold = CoinText(gx.goldCounter);
    gx.SetText(2, gold);
    gx.SetText(3, gold);
    gx.SetText(4, gold);
    gx.Store().SetInt("GoldCounter", gx.goldCounter);
}

void ClaimChest(GameExplorer& gx) {
    gx.starTotal -= kChestStars;
    gx.Store().SetInt("StarTotal", gx.starTotal);
    gx.SetText(5, std::to_string(gx.starTotal) + "/35");
    if (gx.starTotal >= kChestStars && gx.PointPrefab.size() > 10) {
        gx.chestlCoroutine = gx.StartCoroutine(gx.AnimateChest(gx.PointPrefab[10]));
    }
    if (gx.CanvasUI.size() > 1) gx.Tree().SetActive(gx.CanvasUI[1], false);
    gx.SetHandling(true);
}

}  // namespace game
