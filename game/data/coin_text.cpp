/*
 * Picks the form of a coin amount by its size, using whole-number arithmetic only.
 */
#include "game/data/coin_text.h"

namespace game {

std::string CoinText(long long coins) {
    if (coins < 0)
        return "-" + CoinText(-coins);
    if (coins < 10000)
        return std::to_string(coins);
    if (coins < 1000000) {
        std::string low = std::to_string(coins % 1000);
        // The low group is padded to three digits: 12045 leaves "45", which becomes "12,045".
        return std::to_string(coins / 1000) + "," + std::string(3 - low.size(), '0') + low;
    }
    const bool billions = coins >= 1000000000LL;
    // Division drops the rest, so 999,999,999 gives 9999 tenths and shows "999.9M".
    const long long tenths = coins / (billions ? 100000000LL : 100000LL);
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + (billions ? "B" : "M");
}

}  // namespace game
