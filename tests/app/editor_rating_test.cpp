// The editor's rating, made on its worker while the author edits, is what `autoplay --layout`
// says of the same board.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/cli/autoplay_command.h"
#include "app/cli/play_command.h"
#include "game/bot/rules_game.h"
#include "game/data/level_text.h"

namespace {

namespace fs = std::filesystem;

// Plays a script of edits, takes the board and its rating from the dump, writes that board as a
// layout file and has autoplay rate it again.
TEST(EditorRating, EqualsAutoplayOfTheSameBoard) {
    const fs::path dir = fs::temp_directory_path() / ("bw_editor_rating_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Edits while the rating runs: each one starts it again, and the figures are the last board's.
    std::ofstream(dir / "s.txt") << "frames 2\nclick OpenEditor\nframes 2\n"
                                    "click ChooseCode Code3\nclick PaintCell r1c4\nframes 3\n"
                                    "click AddRow\nclick ChooseCode Code16\nclick PaintCell r2c5\n"
                                    "click PaintCell r2c6\nclick ChangeShots Shots-10\n"
                                    "until editor.ratingComplete max 120\ndump\n";
    app::PlayOptions o;
    o.scriptFile = (dir / "s.txt").string();
    ::testing::internal::CaptureStdout();
    ASSERT_EQ(app::RunPlay(o), 0);
    // Parsing the whole captured output works only while the script's dump is all that is printed.
    const nlohmann::json editor = nlohmann::json::parse(::testing::internal::GetCapturedStdout())["editor"];
    ASSERT_EQ(editor["rows"], 3);
    // Equal revisions show that the rating belongs to the board after the last edit, not to an
    // earlier one.
    EXPECT_EQ(editor["ratedRevision"], editor["revision"]);

    // The rows are laid end to end, as LayoutView reads them; its row count of 3 relies on the
    // check above.
    std::vector<unsigned char> cells;
    for (const auto& row : editor["cells"])
        for (const auto& c : row) cells.push_back(static_cast<unsigned char>(c.get<int>()));
    {
        // The inner scope closes the file, so its text is written out before RunAutoplay opens it.
        std::ofstream board(dir / "board.txt");
        game::WriteLevelBlock(board, 1, editor["shots"].get<int>(), game::LayoutView(cells.data(), 3));
    }
    app::AutoplayOptions a;
    a.layout = (dir / "board.txt").string();
    std::ostringstream out, err;
    ASSERT_EQ(app::RunAutoplay(a, game::bot::MakeRulesGame, out, err), 0) << err.str();
    // Parsed values are compared, so spacing and key order do not matter.
    EXPECT_EQ(editor["rating"], nlohmann::json::parse(out.str()));
    EXPECT_EQ(editor["rating"]["shots"], 20);
    fs::remove_all(dir);
}

}  // namespace
