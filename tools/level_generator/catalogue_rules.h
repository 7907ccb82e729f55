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
/// repeats (which take their original's height) nor level 1050. These are the plan's; to make the
/// cells add up, the fit gives a few boards of 30 rows or more a row more (or less).
inline constexpr int kMinRows = 11;
const std::vector<int>& LevelsPerHeight();

/// Colours per level 2..6 (a two-colour bubble counts both of its colours): how many levels use each,
/// counting the hand-made levels but not the repeats.
inline constexpr int kMinColours = 2;
const std::vector<int>& LevelsPerColourCount();

/// The share of plain bubbles each colour 1..6 gets over the catalogue, in bubbles.
const std::vector<int>& PlainColourShares();

/// The catalogue's totals, met exactly (catalogue_fit.h). Cells count per level, all 2160 of them, so
/// a repeated layout counts twice; kTotalCells is 11 cells a row over all the heights.
inline constexpr long long kTotalCells = 740223;
/// The empty cells: 223,990, and the three cells of the level table that hold a code outside 0..21
/// there. This catalogue keeps to codes 0..21 (no colour of the game matches the others), so those
/// three are empty cells too.
inline constexpr long long kCellsOutsideTheCodes = 3;
inline constexpr long long kEmptyCells = 223990 + kCellsOutsideTheCodes;
inline constexpr long long kPairCells = 28576;
/// The two most frequent two-colour codes, in that order: 12 (colours 2 and 3), then 13 (2 and 4).
inline constexpr int kFirstPairCodeByCount = 12;
inline constexpr long long kFirstPairCodeCells = 6429;
inline constexpr int kSecondPairCodeByCount = 13;
inline constexpr long long kSecondPairCodeCells = 6220;
inline constexpr int kLevelsWithPairs = 1204;

/// A key that orders the levels so that neighbours in the order lie far apart in the catalogue: a
/// total met by changing a few levels, taken in this order, changes levels spread over it.
inline int SpreadKey(int level) {
    return level * 1327 % kLevelCount;
}

/// Levels 1..kTeachingLevels are drawn for teaching and left as drawn: no total moves their boards
/// or heights.
inline constexpr int kTeachingLevels = 20;

}  // namespace levelgen
