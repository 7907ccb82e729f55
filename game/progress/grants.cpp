#include "game/progress/grants.h"

#include <string>

#include "engine/scene/scene_tree.h"
#include "engine/store/preference_store.h"
#include "game/data/coin_text.h"

namespace game {

void GrantGold(GameExplorer& gx, int coins) {
    gx.PlayAudioIfAllow(kCoinsSound);
    gx.progress.goldCounter += coins;
    gx.tally.coinsEarned += coins;
    const std::string gold = CoinText(gx.progress.goldCounter);
    gx.SetText(kCoinsText, gold);
    gx.SetText(kStoreCoinsText, gold);
    gx.SetText(kPurchaseCoinsText, gold);
    gx.Store().SetInt("GoldCounter", gx.progress.goldCounter);
}

void SpendGold(GameExplorer& gx, int coins) {
    gx.progress.goldCounter -= coins;
    const std::string gold = CoinText(gx.progress.goldCounter);
    gx.SetText(kCoinsText, gold);
    gx.SetText(kStoreCoinsText, gold);
    gx.SetText(kPurchaseCoinsText, gold);
    gx.Store().SetInt("GoldCounter", gx.progress.goldCounter);
}

void AddProps(GameExplorer& gx, int slot, int change) {
    int& owned = gx.props.indexSpecial[static_cast<size_t>(slot)];
    owned += change;
    gx.Store().SetInt("IndexSpecial_" + std::to_string(slot), owned);
}

void RecordGuidanceShown(GameExplorer& gx, int slot) {
    gx.props.vs[static_cast<size_t>(slot)] = true;
    gx.Store().SetInt("vs_" + std::to_string(slot), 1);
}

void SaveStarTotal(GameExplorer& gx) {
    engine::PreferenceStore& store = gx.Store();
    const int change = gx.progress.starTotal - gx.progress.starTotalSaved;
    store.SetInt("StarTotal", store.GetInt("StarTotal", 0) + change);
    gx.progress.starTotal = store.GetInt("StarTotal", 0);
    gx.progress.starTotalSaved = gx.progress.starTotal;
    gx.SetText(kStarTotalText, std::to_string(gx.progress.starTotal) + "/35");
}

void ClaimChest(GameExplorer& gx) {
    gx.progress.starTotal -= kChestStars;
    SaveStarTotal(gx);
    if (gx.progress.starTotal >= kChestStars && gx.scene.PointPrefab.size() > kChestButton) {
        gx.progress.chestlCoroutine = gx.StartCoroutine(gx.AnimateChest(gx.scene.PointPrefab[kChestButton]));
    }
    if (gx.scene.CanvasUI.size() > kChestPanel)
        gx.Tree().SetActive(gx.scene.CanvasUI[kChestPanel], false);
    gx.SetHandling(true);
}

}  // namespace game
