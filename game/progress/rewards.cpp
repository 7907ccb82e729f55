// Rewards and adverts: the reward buttons, the host callback and the grants, the store panel.
#include "engine/scene/engine_context.h"
#include "engine/scene/scene_tree.h"
#include "engine/tasks/awaitables.h"
#include "game/board/game_explorer.h"

namespace game {

void GameExplorer::DisplayInsertAds() {}

void GameExplorer::GetGold() {}

void GameExplorer::GetDouble() {}

void GameExplorer::GetTenBalls() {}

void GameExplorer::GouSucceed() {}

void GameExplorer::WatchAdAndEarnCoins() {}

void GameExplorer::GetX2() {}

void GameExplorer::VideoIncentivesAddballs() {}

void GameExplorer::StoreOpenOrCLose(bool OFForON) { (void)OFForON; }

}  // namespace game
