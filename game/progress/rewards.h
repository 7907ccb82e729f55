// Rewards and adverts: the reward buttons, the host's callback and the grants, the store panel.
#pragma once

#include "game/board/controller_parts.h"
#include "game/board/services.h"

namespace engine {
class HostActivity;
}

namespace game::progress {

/// The host's activity, which shows adverts; set at start-up, null outside a host.
inline engine::HostActivity* javaClass = nullptr;

void DisplayInsertAds();
/// The reward buttons: each names its reward (progress.type) and asks for an advert, or grants
/// the reward at once where there are no adverts.
void GetGold(ProgressPart& progress, LevelTally& tally, LauncherPart& launcher, const Services& sv);
void GetDouble(ProgressPart& progress, LevelTally& tally, LauncherPart& launcher, const Services& sv);
void GetTenBalls(ProgressPart& progress, LevelTally& tally, LauncherPart& launcher, const Services& sv);
/// The advert was watched: grants the reward progress.type names. Ten more shots change the
/// launcher's count, through board/'s AddShots.
void GouSucceed(ProgressPart& progress, LevelTally& tally, LauncherPart& launcher, const Services& sv);
void WatchAdAndEarnCoins(ProgressPart& progress, LevelTally& tally, const Services& sv);
void GetX2(ProgressPart& progress, LevelTally& tally, const Services& sv);
void VideoIncentivesAddballs(LauncherPart& launcher, const Services& sv);
/// Opens (true) or closes the store panel.
void StoreOpenOrCLose(const Services& sv, bool OFForON);

}  // namespace game::progress
