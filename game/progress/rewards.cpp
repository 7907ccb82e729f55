// Rewards and adverts: the reward buttons, the host callback and the grants, the store panel.
#include <string>

#include "engine/host/host_activity.h"
#include "engine/scene/engine_context.h"
#include "engine/scene/scene_tree.h"
#include "game/board/game_explorer.h"
#include "game/board/launcher.h"
#include "game/progress/grants.h"

namespace game {

engine::HostActivity* GameExplorer::javaClass = nullptr;

namespace {

/// Adverts exist only inside the Android host; elsewhere every reward is granted at once.
bool OnAndroid() {
    return GameExplorer::javaClass && GameExplorer::javaClass->IsAndroid();
}

}  // namespace

void GameExplorer::DisplayInsertAds() {
    if (OnAndroid())
        javaClass->CallStatic("PopAd", "");
}

void GameExplorer::GetGold() {
    progress.type = ShopType::TwoHundredGoldCoins;
    if (OnAndroid()) {
        javaClass->CallStatic("PopGet", "");
    } else {
        GouSucceed();
    }
}

void GameExplorer::GetDouble() {
    progress.type = ShopType::OneHundredGoldCoins;
    if (OnAndroid()) {
        javaClass->CallStatic("PopGet", "");
    } else {
        GouSucceed();
    }
}

void GameExplorer::GetTenBalls() {
    progress.type = ShopType::TenBalls;
    if (OnAndroid()) {
        javaClass->CallStatic("PopGet", "");
    } else {
        GouSucceed();
    }
}

void GameExplorer::GouSucceed() {
    switch (progress.type) {
        case ShopType::TwoHundredGoldCoins:
            WatchAdAndEarnCoins();
            break;
        case ShopType::OneHundredGoldCoins:
            GetX2();
            break;
        case ShopType::TenBalls:
            VideoIncentivesAddballs();
            break;
    }
}

void GameExplorer::WatchAdAndEarnCoins() {
    GrantGold(*this, 200);
}

void GameExplorer::GetX2() {
    GrantGold(*this, 100);
    ClaimChest(*this);
}

void GameExplorer::VideoIncentivesAddballs() {
    engine::SceneTree& tree = Tree();
    PlayAudioIfAllow(kClickSound);
    board::AddShots(launcher, services, 10);
    if (scene.CanvasUI.size() > kMoreShotsPanel)
        tree.SetActive(scene.CanvasUI[kMoreShotsPanel], false);
    if (scene.PointPrefab.size() > kMoreShotsReminder)
        tree.SetActive(scene.PointPrefab[kMoreShotsReminder], false);
    SetHandling(true);
}

void GameExplorer::StoreOpenOrCLose(bool OFForON) {
    // The aim loop reads the raw pointer, so a press on the open store would aim and shoot beneath
    // it: play waits while the store is open. It opens only between shots, so that closing it
    // never gives play back during a shot or after the win.
    if (OFForON && !enabled)
        return;
    PlayAudioIfAllow(OFForON ? kStoreSound : kClickSound);
    if (scene.CanvasUI.size() > kStorePanel)
        Tree().SetActive(scene.CanvasUI[kStorePanel], OFForON);
    SetHandling(!OFForON);
}

}  // namespace game
