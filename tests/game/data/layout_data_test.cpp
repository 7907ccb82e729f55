/*
 * Checks the level table built into the game, first by a few known levels and numbers outside its
 * range, then in full against the text catalogue it must match. The full checks parse levels.txt
 * into blocks and compare boards with SameLayout; the single-threaded one compares shot counts
 * too. The last test does the board comparison from eight threads at once.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "game/data/board_code.h"
#include "game/data/bubble_layout_data.h"
#include "game/data/level_text.h"

namespace game {
namespace {

// Without BW_SOURCE_DIR the path is relative to the working directory, so the tests that read the
// file must then run from the source root.
std::string CataloguePath() {
    const char* root = std::getenv("BW_SOURCE_DIR");
    return std::string(root ? root : ".") + "/game/data/levels.txt";
}

TEST(BubbleLayoutData, AnswersForTheExampleLevels) {
    const LayoutView shortest = BubbleLayoutData::GetLayoutData(1050);
    ASSERT_EQ(shortest.rows(), 2);
    const int row0[] = {1, 0, 0, 5, 0, 0, 0, 2, 0, 0, 3};
    const int row1[] = {1, 1, 5, 5, 1, 1, 2, 2, 3, 3, 0};
    for (int col = 0; col < kLayoutColumns; ++col) {
        EXPECT_EQ(shortest.cell(0, col), row0[col]);
        EXPECT_EQ(shortest.cell(1, col), row1[col]);
    }
    EXPECT_EQ(BubbleLayoutData::GetLevelBubbleCount(1050), 43);
    EXPECT_EQ(BubbleLayoutData::GetLayoutData(909).rows(), 79);
    EXPECT_EQ(BubbleLayoutData::GetLevelBubbleCount(1), 27);
    EXPECT_EQ(BubbleLayoutData::GetLevelBubbleCount(2160), 45);
    // Level 104 has a board of its own, so the game never meets a level it cannot play.
    EXPECT_FALSE(BubbleLayoutData::GetLayoutData(104).empty());
    EXPECT_EQ(BubbleLayoutData::GetLevelBubbleCount(104), 62);
    EXPECT_TRUE(SameLayout(BubbleLayoutData::GetLayoutData(51), BubbleLayoutData::GetLayoutData(2117)));
    EXPECT_EQ(BubbleLayoutData::GetLevelBubbleCount(51), 47);
    EXPECT_EQ(BubbleLayoutData::GetLevelBubbleCount(2117), 30);
}

TEST(BubbleLayoutData, LevelsOutsideTheCatalogueHaveNothing) {
    for (const int level : {-1, 0, 2161, 100000}) {
        EXPECT_TRUE(BubbleLayoutData::GetLayoutData(level).empty()) << level;
        EXPECT_EQ(BubbleLayoutData::GetLevelBubbleCount(level), 0) << level;
    }
}

// Two calls must give the same address, which shows that a view points at shared cells and not at
// a fresh copy for each call.
TEST(BubbleLayoutData, LayoutsAreReadInPlace) {
    EXPECT_EQ(BubbleLayoutData::GetLayoutData(700).data(), BubbleLayoutData::GetLayoutData(700).data());
}

TEST(BubbleLayoutData, CompiledTableIsTheCatalogueFile) {
    const LevelTextResult file = ReadLevelTextFile(CataloguePath());
    ASSERT_TRUE(file.ok()) << file.error;
    // The loop visits only the levels found in the file, so a file with missing blocks would pass
    // it. The count closes that gap.
    ASSERT_EQ(file.levels.size(), 2160u);
    for (const LevelBlock& block : file.levels) {
        ASSERT_TRUE(SameLayout(BubbleLayoutData::GetLayoutData(block.level), block.view())) << block.level;
        ASSERT_EQ(BubbleLayoutData::GetLevelBubbleCount(block.level), block.shots) << block.level;
    }
}

// The cells are unpacked when first read; each test runs in a process of its own, so here the
// threads are the first readers and race to unpack the same blocks.
TEST(BubbleLayoutData, ThreadsReadingAtOnceSeeTheCatalogueFile) {
    const LevelTextResult file = ReadLevelTextFile(CataloguePath());
    ASSERT_TRUE(file.ok()) << file.error;
    constexpr int kThreads = 8;
    // Each thread counts in its own element, so the counters need no lock. The threads only count,
    // and the single EXPECT runs on the main thread afterwards.
    std::vector<int> wrong(kThreads, 0);
    std::vector<std::thread> readers;
    for (int t = 0; t < kThreads; ++t) {
        readers.emplace_back([&, t] {
            // Each thread starts elsewhere in the catalogue and goes round it all.
            const std::size_t count = file.levels.size();
            for (std::size_t i = 0; i < count; ++i) {
                // The starts are 2160 / 8 = 270 blocks apart: thread 3 begins at index 810, and
                // the remainder takes it from the last block back to index 0.
                const LevelBlock& block = file.levels[(i + t * count / kThreads) % count];
                if (!SameLayout(BubbleLayoutData::GetLayoutData(block.level), block.view()))
                    ++wrong[t];
            }
        });
    }
    // The threads hold references to file and wrong, so they must all have ended before the counts
    // are read and before these locals go away.
    for (std::thread& reader : readers) reader.join();
    EXPECT_EQ(wrong, std::vector<int>(kThreads, 0));
}

}  // namespace
}  // namespace game
