// The journey: the levels come in episodes of 20, each with a theme (its look on the map and
// behind the board) and a short name the map shows at its first level.
#pragma once

#include <string>

namespace game {

inline constexpr int kLevelsPerEpisode = 20;
inline constexpr int kEpisodeCount = 108;  ///< 2160 levels / 20
/// Themes the episodes cycle through; episode e has theme (e - 1) % kThemeCount.
inline constexpr int kThemeCount = 12;

/// The episode of `level`: (level - 1) / 20 + 1, with levels outside 1..2160 taken as the
/// nearest level, so a damaged number still names a real episode.
int EpisodeOfLevel(int level);

/// The first level of `episode` (1..108; others clamped).
int FirstLevelOfEpisode(int episode);

/// The theme of `episode`, 0..kThemeCount-1: episode 1 has theme 0, episode 13 theme 0 again.
int ThemeOfEpisode(int episode);

/// How many times the themes have come round before `episode`: 0 for episodes 1..12, 1 for
/// 13..24, ... up to 8. Art varies its shades by it, so two episodes of one theme differ.
int RoundOfEpisode(int episode);

/// The episode's name, as the map shows it ("Quiet Sky"): a word for the round and the theme's
/// place. Every episode's name is different.
std::string EpisodeName(int episode);

}  // namespace game
