// The grants that the rewards and the chest share.
#pragma once

#include "game/board/game_explorer.h"

namespace game {

/// Stars a chest costs.
inline constexpr int kChestStars = 35;

/// `coins` more gold: the coins sound, the three gold labels and "GoldCounter".
void GrantGold(GameExplorer& gx, int coins);

/// `coins` less gold, paid for a prop: the three gold labels and "GoldCounter".
void SpendGold(GameExplorer& gx, int coins);

/// Takes the chest's 35 stars ("StarTotal" and its label), wobbles the chest again while 35 or
/// more are left, closes the chest panel and gives play back.
void ClaimChest(GameExplorer& gx);

}  // namespace game
