// The grants that the rewards and the chest share, and the wallet's changes the prop slots make.
#pragma once

#include "game/board/game_explorer.h"

namespace game {

/// Stars a chest costs.
inline constexpr int kChestStars = 35;

/// `coins` more gold: the coins sound, the three gold labels and "GoldCounter".
void GrantGold(GameExplorer& gx, int coins);

/// `coins` less gold, paid for a prop: the three gold labels and "GoldCounter".
void SpendGold(GameExplorer& gx, int coins);

/// `change` more bubbles owned in prop slot `slot` (a PropSlot): indexSpecial and
/// "IndexSpecial_N".
void AddProps(GameExplorer& gx, int slot, int change);

/// Records that prop slot `slot`'s first-use guidance has been shown: vs and "vs_N".
void RecordGuidanceShown(GameExplorer& gx, int slot);

/// Saves the stars won or spent since the last save as a change to "StarTotal", so that stars
/// another game on the same save added meanwhile stay, then takes the store's total (and its label).
void SaveStarTotal(GameExplorer& gx);

/// Takes the chest's 35 stars ("StarTotal" and its label), wobbles the chest again while 35 or
/// more are left, closes the chest panel and gives play back.
void ClaimChest(GameExplorer& gx);

}  // namespace game
