// Rewards and adverts: the reward buttons, the host callback and the grants, the store panel.
#include "game/progress/rewards.h"

#include <string>

#include "engine/host/host_activity.h"
#include "engine/scene/engine_context.h"
#include "engine/scene/scene_tree.h"
#include "game/board/launcher.h"
#include "game/progress/grants.h"

namespace game::progress {

namespace {

/// Adverts exist only inside the Android host; elsewhere every reward is granted at once.
bool OnAndroid() {
    return javaClass && javaClass->IsAndroid();
}

}  // namespace

void DisplayInsertAds() {
    if (OnAndroid())
        javaClass->CallStatic("PopAd", "");
}

void GetGold(ProgressPart& progress, LevelTally& tally, LauncherPart& launcher, const Services& sv) {
    progress.type = ShopType::TwoHundredGoldCoins;
    if (OnAndroid()) {
        javaClass->CallStatic("PopGet", "");
    } else {
        GouSucceed(progress, tally, launcher, sv);
    }
}

void GetDouble(ProgressPart& progress, LevelTally& tally, LauncherPart& launcher, const Services& sv) {
    progress.type = ShopType::OneHundredGoldCoins;
    if (OnAndroid()) {
        javaClass->CallStatic("PopGet", "");
    } else {
        GouSucceed(progress, tally, launcher, sv);
    }
}

void GetTenBalls(ProgressPart& progress, LevelTally& tally, LauncherPart& launcher, const Services& sv) {
    progress.type = ShopType::TenBalls;
    if (OnAndroid()) {
        javaClass->CallStatic("PopGet", "");
    } else {
        GouSucceed(progress, tally, launcher, sv);
    }
}

void GouSucceed(ProgressPart& progress, LevelTally& tally, LauncherPart& launcher, const Services& sv) {
    switch (progress.type) {
        case ShopType::TwoHundredGoldCoins:
            WatchAdAndEarnCoins(progress, tally, sv);
            break;
        case ShopType::OneHundredGoldCoins:
            GetX2(progress, tally, sv);
            break;
        case ShopType::TenBalls:
            VideoIncentivesAddballs(launcher, sv);
            break;
    }
}

void WatchAdAndEarnCoins(ProgressPart& progress, LevelTally& tally, const Services& sv) {
    GrantGold(progress, tally, sv, 200);
}

void GetX2(ProgressPart& progress, LevelTally& tally, const Services& sv) {
    GrantGold(progress, tally, sv, 100);
    ClaimChest(progress, sv);
}

void VideoIncentivesAddballs(LauncherPart& launcher, const Services& sv) {
    engine::SceneTree& tree = sv.Tree();
    sv.PlayAudioIfAllow(kClickSound);
    board::AddShots(launcher, sv, 10);
    if (sv.scene.CanvasUI.size() > kMoreShotsPanel)
        tree.SetActive(sv.scene.CanvasUI[kMoreShotsPanel], false);
    if (sv.scene.PointPrefab.size() > kMoreShotsReminder)
        tree.SetActive(sv.scene.PointPrefab[kMoreShotsReminder], false);
    sv.SetHandling(true);
}

void StoreOpenOrCLose(const Services& sv, bool OFForON) {
    // The aim loop reads the raw pointer, so a press on the open store would aim and shoot beneath
    // it: play waits while the store is open. It opens only between shots, so that closing it
    // never gives play back during a shot or after the win.
    if (OFForON && !sv.Handling())
        return;
    sv.PlayAudioIfAllow(OFForON ? kStoreSound : kClickSound);
    if (sv.scene.CanvasUI.size() > kStorePanel)
        sv.Tree().SetActive(sv.scene.CanvasUI[kStorePanel], OFForON);
    sv.SetHandling(!OFForON);
}

}  // namespace game::progress
