/*
 * Checks that cells are accepted only when their byte count and their hash both match what the
 * receiver was built with, and that a second delivery does not replace the first. ForKCells builds
 * a receiver that expects kCells. Take then returns an empty string on success or the reason for a
 * refusal, and Arrived and data show what was kept.
 */
#include "game/data/arriving_cells.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/data/cells_hash.h"

namespace game {
namespace {

const std::vector<unsigned char> kCells = {1, 0, 0, 5, 2, 2, 0, 3};

ArrivingCells ForKCells() {
    return ArrivingCells(static_cast<std::uint32_t>(kCells.size()), CellsHash(kCells.data(), kCells.size()));
}

TEST(ArrivingCells, TakesOnlyThisBuildsCells) {
    struct Case {
        const char* what;
        std::vector<unsigned char> cells;
        const char* refusal;  // a part of the reason, or null when taken
    };
    std::vector<unsigned char> changed = kCells;
    // The length stays the same, so the size check passes and the refusal has to come from the
    // hash.
    changed[3] = 6;
    const Case cases[] = {
        {"this build's", kCells, nullptr},
        {"one byte short", {kCells.begin(), kCells.end() - 1}, "another build's"},
        {"none", {}, "another build's"},
        {"one cell changed", changed, "hash differs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ArrivingCells cells = ForKCells();
        const std::string why = cells.Take(c.cells);
        if (c.refusal == nullptr) {
            EXPECT_EQ(why, "");
            ASSERT_TRUE(cells.Arrived());
            EXPECT_EQ(std::vector<unsigned char>(cells.data(), cells.data() + kCells.size()), kCells);
        } else {
            EXPECT_NE(why.find(c.refusal), std::string::npos) << why;
            EXPECT_FALSE(cells.Arrived());
        }
    }
}

TEST(ArrivingCells, KeepsTheFirstCellsTaken) {
    ArrivingCells cells = ForKCells();
    ASSERT_EQ(cells.Take(kCells), "");
    const unsigned char* first = cells.data();
    EXPECT_NE(cells.Take(kCells), "");  // the views into the first stay valid
    EXPECT_EQ(cells.data(), first);
}

}  // namespace
}  // namespace game
