// The coins held as a counter shows them: short enough for its plate at any amount.
#pragma once

#include <string>

namespace game {

/// Up to 9,999 as plain digits ("1000"); then with thousands separators up to 999,999
/// ("12,345"); then in millions or billions with one decimal, rounded down ("1.2M", "3.0B").
/// Negative amounts keep their sign.
std::string CoinText(long long coins);

}  // namespace game
