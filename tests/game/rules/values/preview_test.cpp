// The aim's preview of a special bubble against the shot itself: random aims on catalogue boards and
// small fixture boards, each previewed and then played, must take the same bubbles every time.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/core/rng.h"
#include "game/data/bubble_layout_data.h"
#include "game/rules/rules.h"
#include "tests/support/sanitized.h"

namespace {

/// Aims per board; sanitizer builds, several times slower, take a quarter of them.
int Aims(int n) {
    return testsupport::kSanitized ? n / 4 : n;
}

using game::rules::Board;
using game::rules::CellPos;
using game::rules::Special;

std::string Text(const std::vector<CellPos>& cells) {
    std::string s;
    for (const CellPos c : cells) s += "(" + std::to_string(c.row) + "," + std::to_string(c.col) + ")";
    return s;
}

/// A board of layout codes, one string of 11 (even rows) or 10 (odd rows) codes per row.
Board BoardOfRows(const std::vector<std::string>& rows) {
    std::vector<unsigned char> cells(rows.size() * game::kLayoutColumns, 0);
    for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t c = 0; c < rows[r].size(); ++c)
            cells[r * game::kLayoutColumns + c] = static_cast<unsigned char>(rows[r][c] - '0');
    }
    return Board::FromLayout(game::LayoutView(cells.data(), static_cast<int>(rows.size())));
}

/// Previews `aims` random aims of every special on `board` and plays each on a copy; between aims a
/// plain shot is played now and then, so the boards of a game's later turns are sampled too. The
/// kept preview of each special, asked along, must give the same as a fresh one whether it plays the
/// shot again or not (the board changed under it, or the aim found another cell).
void ExpectPreviewsTellTheTruth(Board board, int aims, uint64_t seed, const std::string& where) {
    engine::Rng rng(seed);
    game::rules::Scratch scratch;
    game::rules::ShotPreview preview;
    game::rules::ShotResult result;
    game::rules::AimPath path;
    std::array<game::rules::PreviewCache, 4> kept;
    int checked = 0;
    for (int i = 0; i < aims && !board.rows.empty(); ++i) {
        const float degrees = rng.Range(-80.0f, 80.0f);
        game::rules::TraceAim(board, game::rules::AimDirectionAtAngle(board, degrees), path);
        const Special special = static_cast<Special>(i % 4);
        game::rules::PreviewShot(board, path, {}, special, scratch, preview);
        Board played = board;
        game::rules::ResolveShot(played, path, {}, special, scratch, result);
        std::vector<CellPos> taken = result.cleared;
        std::erase(taken, result.landed);
        ASSERT_EQ(preview.landed, result.landed) << where << " aim " << i << " at " << degrees;
        ASSERT_EQ(Text(preview.taken), Text(taken))
            << where << " aim " << i << " at " << degrees << " special " << static_cast<int>(special);
        game::rules::PreviewCache& cache = kept[static_cast<size_t>(special)];
        game::rules::PreviewShotCached(board, path, {}, special, cache);
        ASSERT_EQ(cache.preview.landed, preview.landed) << where << " kept, aim " << i;
        ASSERT_EQ(Text(cache.preview.taken), Text(preview.taken)) << where << " kept, aim " << i;
        ++checked;
        if (rng.Value() < 0.2f) {
            game::rules::Colours colour;
            colour.Add(rng.Range(1, 7));
            game::rules::ResolveShot(board, path, colour, Special::None, scratch, result);
        }
    }
    EXPECT_GT(checked, 0) << where;
}

TEST(Preview, EverySpecialsPreviewIsWhatItsShotTakesOnCatalogueBoards) {
    for (const int level : {1, 37, 500, 648, 1333, 1800, 2160}) {
        ExpectPreviewsTellTheTruth(Board::FromLayout(game::BubbleLayoutData::GetLayoutData(level)),
                                   Aims(2500), static_cast<uint64_t>(level),
                                   "level " + std::to_string(level));
    }
}

TEST(Preview, EverySpecialsPreviewIsWhatItsShotTakesOnFixtureBoards) {
    const std::vector<std::vector<std::string>> boards = {
        {"11111111111", "2222222222"},                               // two full rows
        {"11111111111", "2222002222"},                               // a gap to shoot through
        {"72244444444", "0000000000", "00000300000"},                // a pair and a lone bubble
        {"10000000001", "0100000010", "00100000100", "0001001000"},  // a V with an open middle
        std::vector<std::string>(40, "33333333333"),                 // tall and of one colour
    };
    for (size_t i = 0; i < boards.size(); ++i)
        ExpectPreviewsTellTheTruth(BoardOfRows(boards[i]), Aims(2000), 100 + i,
                                   "fixture " + std::to_string(i));
}

}  // namespace
