// Cell codes of a layout: 0 empty, 1..6 a plain bubble of that colour, 7..21 a two-colour bubble.
#pragma once

#include <vector>

namespace game {

inline constexpr int kColourCount = 6;
inline constexpr int kFirstPairCode = 7;
inline constexpr int kMaxCellCode = 21;

/// The colours a cell code counts as, as a bit mask: bit k-1 set for colour k. 0 for an empty cell or
/// a code outside 0..21. The two-colour codes are the fifteen colour pairs in lexicographic order:
/// 7 = colours 1 and 2, 8 = 1 and 3, ... 12 = 2 and 3, ... 21 = 5 and 6.
int CodeColourMask(int code);

/// The colours of a cell code, lowest first: one for a plain bubble, two for a two-colour one, none
/// for an empty cell or a code outside 0..21.
std::vector<int> CodeColours(int code);

/// The two-colour code of colours `a` and `b` (1..6, different, in either order).
int PairCode(int a, int b);

}  // namespace game
