// What the catalogue must be, whatever the seed: the hand-made levels, the shot counts that never change,
// the levels that repeat a layout, the record levels, and the shares the generated levels are planned by.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace levelgen {

inline constexpr std::uint64_t kDefaultSeed = 2160;
inline constexpr int kLevelCount = 2160;

/// Levels drawn by hand (1, 37 and 1050), in the level text format, with their shot counts.
std::string_view HandMadeLevels();

struct FixedShot {
    int level;
    int shots;
};
/// Shot counts that stay as they are whatever the generator's rule says.
const std::vector<FixedShot>& FixedShotCounts();

/// Level n + kRepeatOffset repeats the layout of level n, for each n of RepeatedLevels(), and its shot
/// count too unless FixedShotCounts() names it.
inline constexpr int kRepeatOffset = 2066;
const std::vector<int>& RepeatedLevels();

/// The tallest board, and the board with the most bubbles; no other level reaches either.
inline constexpr int kTallestLevel = 909;
inline constexpr int kTallestRows = 79;
inline constexpr int kFullestLevel = 648;
inline constexpr int kFullestBubbles = 561;
inline constexpr int kFullestRows = 57;

/// Every generated board has between these many bubbles (the hand-made level 1050 has 14).
inline constexpr int kMinBubbles = 40;
inline constexpr int kMaxBubbles = kFullestBubbles - 1;

/// Board heights 11..79: how many levels get each, counting the hand-made and record levels but not the
/// repeats (which take their original's height) nor level 1050.
inline constexpr int kMinRows = 11;
const std::vector<int>& LevelsPerHeight();

/// Colours per level 2..6 (a two-colour bubble counts both of its colours): how many levels use each,
/// counting the hand-made levels but not the repeats.
inline constexpr int kMinColours = 2;
const std::vector<int>& LevelsPerColourCount();

/// The share of plain bubbles each colour 1..6 gets over the catalogue, in bubbles.
const std::vector<int>& PlainColourShares();

}  // namespace levelgen
