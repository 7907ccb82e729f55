#include "game/progress/grants.h"

#include <string>

#include "engine/scene/scene_tree.h"
#include "engine/store/preference_store.h"
#include "game/data/coin_text.h"

namespace game {

void GrantGold(GameExplorer& gx, int coins) {
    gx.PlayAudioIfAllow(kCoinsSound);
    gx.goldCounter += coins;
    gx.tally.coinsEarned += coins;
    const std::string gold = CoinText(gx.goldCounter);
    gx.SetText(kCoinsText, gold);
    gx.SetText(kStoreCoinsText, gold);
    gx.SetText(kPurchaseCoinsText, gold);
    gx.Store().SetInt("GoldCounter", gx.goldCounter);
}

void ClaimChest(GameExplorer& gx) {
    gx.starTotal -= kChestStars;
    gx.Store().SetInt("StarTotal", gx.starTotal);
    gx.SetText(kStarTotalText, std::to_string(gx.starTotal) + "/35");
    if (gx.starTotal >= kChestStars && gx.PointPrefab.size() > kChestButton) {
        gx.chestlCoroutine = gx.StartCoroutine(gx.AnimateChest(gx.PointPrefab[kChestButton]));
    }
    if (gx.CanvasUI.size() > kChestPanel)
        gx.Tree().SetActive(gx.CanvasUI[kChestPanel], false);
    gx.SetHandling(true);
}

}  // namespace game
