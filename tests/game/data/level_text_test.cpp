/*
 * Pins down the text format of levels by feeding small texts to the parser and checking the blocks
 * or the exact error that comes back. Valid text is also written out again and must come back
 * unchanged. Texts are put together from a header and ready-made rows, so the line numbers
 * expected in blocks and errors follow from the order of the pieces.
 */
#include "game/data/level_text.h"

#include <gtest/gtest.h>

#include <sstream>

namespace game {
namespace {

constexpr const char* kFullRow = "1 1 1 1 1 1 1 1 1 1 1\n";
// A valid odd row: ten bubbles, then the 0 that column 10 must hold. kFullRow fits even rows only.
constexpr const char* kOddRow = "2 2 2 2 2 2 2 2 2 2 0\n";

// Ends with a line break, so rows can be appended directly. The optional word hard is not covered
// and has to be written out by hand.
std::string Header(int level, int shots, int rows) {
    return "level " + std::to_string(level) + " shots " + std::to_string(shots) + " rows " +
           std::to_string(rows) + "\n";
}

TEST(LevelText, ParsesBlocksWithBlankLinesCrlfAndLooseSpacing) {
    const std::string text = "\n" + Header(3, 20, 2) + kFullRow + kOddRow + "\n\n" +
                             "level 4  shots 9 rows 1  \r\n" + "0\t0 0 0 0 21 0 0 0 0 0\r\n";
    const LevelTextResult result = ParseLevelText(text, "t.txt");
    ASSERT_TRUE(result.ok()) << result.error;
    ASSERT_EQ(result.levels.size(), 2u);
    const LevelBlock& first = result.levels[0];
    EXPECT_EQ(first.level, 3);
    EXPECT_EQ(first.shots, 20);
    EXPECT_EQ(first.rows, 2);
    EXPECT_EQ(first.line, 2);
    EXPECT_EQ(first.view().cell(1, 9), 2);
    EXPECT_EQ(first.view().cell(1, 10), 0);
    EXPECT_EQ(result.levels[1].view().cell(0, 5), 21);
    EXPECT_EQ(result.levels[1].line, 7);
}

TEST(LevelText, WrittenTextParsesBackToTheSameLevels) {
    const std::string text =
        Header(1, 27, 2) + kFullRow + kOddRow + "\n" + "level 2 shots 25 rows 1 hard\n" + kFullRow;
    const LevelTextResult parsed = ParseLevelText(text, "a");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    ASSERT_EQ(parsed.levels.size(), 2u);
    EXPECT_FALSE(parsed.levels[0].hard);
    EXPECT_TRUE(parsed.levels[1].hard);
    std::ostringstream written;
    WriteLevelText(written, parsed.levels);
    // The comparison is exact, so the input has to be in the writer's own form: single spaces, one
    // blank line between blocks and none after the last.
    EXPECT_EQ(written.str(), text);
}

TEST(LevelText, EmptyTextHasNoLevels) {
    const LevelTextResult result = ParseLevelText("\n  \n", "empty.txt");
    EXPECT_TRUE(result.ok());
    EXPECT_TRUE(result.levels.empty());
}

TEST(LevelText, ErrorsNameTheFileAndLine) {
    struct Case {
        std::string text;
        std::string error;
    };
    const std::string one = Header(1, 5, 1);
    const Case cases[] = {
        {"levl 1 shots 5 rows 1\n" + std::string(kFullRow),
         "f.txt:1: expected a header `level N shots S rows R`, maybe followed by `hard`"},
        {"level 1 shots 5\n",
         "f.txt:1: expected a header `level N shots S rows R`, maybe followed by `hard`"},
        {"level 1 shots 5 rows 1 easy\n" + std::string(kFullRow),
         "f.txt:1: expected a header `level N shots S rows R`, maybe followed by `hard`"},
        {"\nlevel x shots 5 rows 1\n", "f.txt:2: the level number must be a whole number from 1 up"},
        {"level 0 shots 5 rows 1\n", "f.txt:1: the level number must be a whole number from 1 up"},
        {"level 1 shots 0 rows 1\n", "f.txt:1: the shot count must be a whole number from 1 up"},
        {"level 1 shots 5 rows -2\n", "f.txt:1: the row count must be a whole number from 1 up"},
        {one + "1 1 1 1 1 1 1 1 1 1\n", "f.txt:2: expected 11 cell codes, found 10"},
        {one + "1 1 1 1 1 1 1 1 1 1 1 1\n", "f.txt:2: expected 11 cell codes, found 12"},
        {one + "1 1 1 1 1 b 1 1 1 1 1\n", "f.txt:2: `b` is not a cell code"},
        {one + "1 1 1 1 1 -1 1 1 1 1 1\n", "f.txt:2: `-1` is not a cell code"},
        {one + "1 1 1 1 1 22 1 1 1 1 1\n", "f.txt:2: cell code 22 is outside 0..21"},
        {one + "0 0 0 0 0 0 0 0 0 0 0\n", "f.txt:2: row 0 is empty"},
        {Header(1, 5, 2) + kFullRow + "1 1 1 1 1 1 1 1 1 1 1\n",
         "f.txt:3: row 1 is an odd row, so its column 10 must be 0"},
        {Header(1, 5, 2) + kFullRow + "\n", "f.txt:3: expected 11 cell codes, found 0"},
        {Header(1, 5, 3) + kFullRow + kOddRow, "f.txt:1: level 1 ends after 2 of its 3 rows"},
        {Header(1, 5, 3) + kFullRow + kOddRow + Header(2, 5, 1) + kFullRow,
         "f.txt:4: level 1 has 2 rows, its header says 3"},
        {one + kFullRow + kFullRow,
         "f.txt:3: a row of codes where a header `level N shots S rows R` belongs (more rows than "
         "the level's header says?)"},
    };
    for (const Case& c : cases) {
        const LevelTextResult result = ParseLevelText(c.text, "f.txt");
        EXPECT_EQ(result.error, c.error) << c.text;
        // One error discards the whole result. In the last case level 1 is complete before the
        // extra row is met, and still no level is returned.
        EXPECT_TRUE(result.levels.empty());
    }
}

TEST(LevelText, UnreadableFileIsAnError) {
    const LevelTextResult result = ReadLevelTextFile("/nonexistent/levels.txt");
    // No line was read, so the message has the path but no line number.
    EXPECT_EQ(result.error, "/nonexistent/levels.txt: cannot read");
}

}  // namespace
}  // namespace game
