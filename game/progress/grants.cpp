/*
 * Changes the player's coins, props and stars, keeping the values in memory, their labels and the
 * store in step. Coins and props are stored as whole values, stars as a difference from the last
 * save. A chest claim spends its stars through that same save.
 */
#include "game/progress/grants.h"

#include <string>

#include "engine/scene/scene_tree.h"
#include "engine/store/preference_store.h"
#include "game/data/coin_text.h"
#include "game/progress/chest.h"

namespace game::progress {

void GrantGold(ProgressPart& progress, LevelTally& tally, const Services& sv, int coins) {
    sv.PlayAudioIfAllow(kCoinsSound);
    progress.goldCounter += coins;
    tally.coinsEarned += coins;
    const std::string gold = CoinText(progress.goldCounter);
    sv.SetText(kCoinsText, gold);
    sv.SetText(kStoreCoinsText, gold);
    sv.SetText(kPurchaseCoinsText, gold);
    sv.Store().SetInt("GoldCounter", progress.goldCounter);
}

void SpendGold(ProgressPart& progress, const Services& sv, int coins) {
    progress.goldCounter -= coins;
    const std::string gold = CoinText(progress.goldCounter);
    sv.SetText(kCoinsText, gold);
    sv.SetText(kStoreCoinsText, gold);
    sv.SetText(kPurchaseCoinsText, gold);
    sv.Store().SetInt("GoldCounter", progress.goldCounter);
}

void AddProps(PropsPart& props, const Services& sv, int slot, int change) {
    int& owned = props.indexSpecial[static_cast<size_t>(slot)];
    owned += change;
    sv.Store().SetInt("IndexSpecial_" + std::to_string(slot), owned);
}

void RecordGuidanceShown(PropsPart& props, const Services& sv, int slot) {
    props.vs[static_cast<size_t>(slot)] = true;
    sv.Store().SetInt("vs_" + std::to_string(slot), 1);
}

void SaveStarTotal(ProgressPart& progress, const Services& sv) {
    engine::PreferenceStore& store = sv.Store();
    // With 38 at the last save, 41 now and 40 in the store, the change is 3, and both totals
    // become 43.
    const int change = progress.starTotal - progress.starTotalSaved;
    store.SetInt("StarTotal", store.GetInt("StarTotal", 0) + change);
    progress.starTotal = store.GetInt("StarTotal", 0);
    progress.starTotalSaved = progress.starTotal;
    sv.SetText(kStarTotalText, std::to_string(progress.starTotal) + "/35");
}

void ClaimChest(ProgressPart& progress, const Services& sv) {
    // Lowering the total first makes the save record a change of -35 along with any unsaved stars.
    progress.starTotal -= kChestStars;
    SaveStarTotal(progress, sv);
    // Tested after the save, which may have brought in stars from the store. The handle lets
    // OpenTreasureChest stop the wobble.
    if (progress.starTotal >= kChestStars && sv.scene.PointPrefab.size() > kChestButton)
        progress.chestlCoroutine = sv.StartCoroutine(AnimateChest(sv, sv.scene.PointPrefab[kChestButton]));
    if (sv.scene.CanvasUI.size() > kChestPanel)
        sv.Tree().SetActive(sv.scene.CanvasUI[kChestPanel], false);
    sv.SetHandling(true);
}

}  // namespace game::progress
