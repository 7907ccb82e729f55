// The rules' grid as text, for test messages and comparisons: each row's colour sets, "." for an
// empty cell, rows ended by "|".
#pragma once

#include <string>

#include "game/rules/board.h"

namespace testsupport {

inline std::string GridText(const game::rules::Board& b) {
    std::string s;
    for (const game::rules::Row& row : b.rows) {
        for (const game::rules::Cell& c : row) {
            if (!c.filled) {
                s += ".";
                continue;
            }
            for (int i = 0; i < c.colours.count; ++i)
                s += std::to_string(c.colours.values[static_cast<size_t>(i)]);
            s += " ";
        }
        s += "|";
    }
    return s;
}

}  // namespace testsupport
