// The rules against the real game scene: random shots on random and catalogue boards, played in the
// scene as a player plays them (a tap, then frames until the aim comes back) and on the scene's
// board through the rules, must give the same path, landing cell, burst, falls, grid and board
// height every time.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/rng.h"
#include "engine/scene/engine_context.h"
#include "engine/scene/scene_tree.h"
#include "game/board/bubble.h"
#include "game/board/grid.h"
#include "game/data/bubble_layout_data.h"
#include "game/rules/rules.h"
#include "tests/support/catalogue_layout.h"
#include "tests/support/game_harness.h"
#include "tests/support/rules_grid_text.h"
#include "tests/support/sanitized.h"

namespace {

using game::rules::Board;
using game::rules::CellPos;

using testsupport::kSanitized;

/// Shots per suite; sanitizer builds run a quarter of them, as each frame costs them several times more.
int Shots(int n) {
    // The division rounds down: 80 boards become 20, but fewer than 4 would become 0 and fail the
    // suites' check that something was compared.
    return kSanitized ? n / 4 : n;
}

std::string Text(CellPos c) {
    return "(" + std::to_string(c.row) + "," + std::to_string(c.col) + ")";
}

// Keeps the order of the cells, so two lists match only if they hold the same cells in the same
// order; an empty list gives an empty string.
std::string Text(const std::vector<CellPos>& cells) {
    std::string s;
    for (const CellPos c : cells) s += Text(c);
    return s;
}

using testsupport::GridText;

/// A random board: rows of plain colours with some pairs and holes, no row left empty.
std::shared_ptr<game::LevelLayoutOverride> RandomLayout(engine::Rng& rng, int shots) {
    auto layout = std::make_shared<game::LevelLayoutOverride>();
    layout->rows = rng.Range(4, 30);
    layout->shots = shots;
    // Cells lie row by row, kLayoutColumns apart, and 0 is a hole. Odd rows fill only their first
    // ten cells, so what follows in them must stay 0.
    layout->cells.assign(static_cast<size_t>(layout->rows) * game::kLayoutColumns, 0);
    const int colours = rng.Range(2, 7);
    // Drawn once for the whole board, so some boards are nearly full and others lose up to about
    // two cells in five.
    const float holes = rng.Range(0.0f, 0.4f);
    for (int r = 0; r < layout->rows; ++r) {
        const int cols = r % 2 == 1 ? 10 : 11;
        bool any = false;
        for (int c = 0; c < cols; ++c) {
            if (rng.Value() < holes)
                continue;
            int code = rng.Range(1, colours + 1);
            if (rng.Value() < 0.08f)
                code = rng.Range(7, 22);
            layout->cells[static_cast<size_t>(r * game::kLayoutColumns + c)] =
                static_cast<unsigned char>(code);
            any = true;
        }
        if (!any)
            layout->cells[static_cast<size_t>(r * game::kLayoutColumns)] = 1;
    }
    return layout;
}

using testsupport::CatalogueLayout;

/// The loaded bubble rests on the launcher, so a tap shoots it.
bool LoadedAtRest(const game::GameExplorer& gx) {
    const engine::Node* n = gx.Tree().Get(gx.launcher.StringBubble);
    // Both tests are needed: a bubble still on its way to its place already has the launcher as
    // parent but not yet this position. A dead node gives false.
    return n && n->Parent() == gx.scene.Launchpad && n->localPosition == engine::Vec3{0.0f, 150.0f, 0.0f};
}

/// Plays `shots` random shots on the board of `layout` in the scene and through the rules.
/// Returns the shots compared.
int PlayAndCompare(std::shared_ptr<game::LevelLayoutOverride> layout, engine::Rng& rng, int shots) {
    testsupport::HarnessOptions options;
    options.layout = std::move(layout);
    options.ints = {{"LevelIndex", 40}};
    // Takes one number from the caller's generator, so each board gets its own scene seed while
    // the whole suite stays repeatable.
    options.seed = rng.NextU64();
    testsupport::GameHarness h(options);
    // EXPECT, because gtest's ASSERT macros return without a value and this function returns an
    // int.
    EXPECT_TRUE(h.WaitBoardReady());
    int compared = 0;
    game::rules::Scratch scratch;
    game::rules::ShotResult result;
    for (int shot = 0; shot < shots && !::testing::Test::HasFailure(); ++shot) {
        game::GameExplorer& gx = h.gx();
        engine::SceneTree& tree = h.tree();
        // Ends the game early when no further shot can be made, for instance once the grid is
        // empty, so fewer shots than asked for may be compared.
        if (!gx.enabled || !LoadedAtRest(gx) || gx.grid.BubbleDragonArray.empty())
            break;
        // A pointer above the launcher, within the aim's range.
        const engine::Vec2 px{rng.Range(0.0f, 1242.0f), rng.Range(250.0f, 1500.0f)};
        const engine::Vec3 world = gx.Context().camera.ScreenToWorld(px);

        // A copy, taken before the tap. The rules play the shot on it while the scene plays on its
        // own board, and the two are compared at the end of the turn. Starting each shot from the
        // scene's board keeps one shot's difference out of the next.
        Board board = gx.grid.board;
        const engine::Vec3 direction = game::rules::AimDirectionTowards(board, world);
        // A pointer outside the allowed angles uses up a turn of the loop without a tap and is not
        // counted as compared.
        if (!game::rules::IsAimAllowed(game::rules::AimAngle(direction.xy())))
            continue;
        game::rules::AimPath path;
        game::rules::TraceAim(board, direction, path);
        const std::vector<int>* loaded = gx.ColoursOf(gx.launcher.StringBubble);
        EXPECT_NE(loaded, nullptr);
        if (!loaded)
            break;
        game::rules::Colours colours;
        for (const int c : *loaded) colours.Add(c);

        // The cells of the bubbles before the shot, and the bubbles already falling.
        std::unordered_map<engine::NodeRef, CellPos> cellOf;
        // Remembers where each bubble stood, because after the landing the grid no longer holds
        // those that burst or fell.
        for (size_t r = 0; r < gx.grid.BubbleDragonArray.size(); ++r) {
            for (size_t c = 0; c < game::rules::kColumns; ++c) {
                if (tree.IsAlive(gx.grid.BubbleDragonArray[r][c]))
                    cellOf[gx.grid.BubbleDragonArray[r][c]] = {static_cast<int>(r), static_cast<int>(c)};
            }
        }
        const std::string burstName =
            gx.scene.graphic.empty() ? "" : tree.Get(gx.scene.graphic[game::kBurstEffect])->name;
        // Whatever is on the board after the landing but not in this list was added by the shot:
        // the shot itself or an effect.
        std::vector<engine::NodeRef> before;
        for (size_t i = 0; i < tree.ChildCount(gx.scene.Checkerboard); ++i)
            before.push_back(tree.ChildAt(gx.scene.Checkerboard, i));

        // Leaves the copy in its state after the shot and fills result with the landing cell, the
        // cleared cells and the falling ones, which the scene's outcome is held against below.
        game::rules::ResolveShot(board, path, colours, game::rules::Special::None, scratch, result);

        h.Tap(px);
        const std::string where = "shot " + std::to_string(shot) + " at (" + std::to_string(px.x) + ", " +
                                  std::to_string(px.y) + ")";
        // The path the scene flies.
        EXPECT_EQ(gx.aim.pathPoint.size(), static_cast<size_t>(path.count)) << where;
        // Bounded by both lengths, so a path of the wrong length is reported above without reading
        // past the end of either. The coordinates must be equal to the last bit, with no
        // tolerance.
        for (int i = 0; i < path.count && i < static_cast<int>(gx.aim.pathPoint.size()); ++i) {
            EXPECT_EQ(gx.aim.pathPoint[static_cast<size_t>(i)].x, path.points[static_cast<size_t>(i)].x)
                << where;
            EXPECT_EQ(gx.aim.pathPoint[static_cast<size_t>(i)].y, path.points[static_cast<size_t>(i)].y)
                << where;
        }
        const engine::NodeRef flying = gx.aim.FlyingBubble;
        // Frames until the shot has landed: the bubble leaves the launcher.
        for (int f = 0; f < 2000; ++f) {
            // The shot has landed when it has a new parent, or when it is gone because it burst at
            // once. The loop must stop in that very frame, since the burst effects and falling
            // bodies are read from it next.
            const engine::Node* n = tree.Get(flying);
            if (!n || n->Parent() != gx.scene.Launchpad)
                break;
            h.Frames(1);
        }

        // What the landing frame did: the burst effects stand where the burst bubbles stood.
        std::vector<CellPos> burst;
        std::vector<CellPos> falling;
        CellPos landed;
        for (size_t i = 0; i < tree.ChildCount(gx.scene.Checkerboard); ++i) {
            const engine::NodeRef child = tree.ChildAt(gx.scene.Checkerboard, i);
            if (std::find(before.begin(), before.end(), child) != before.end()) {
                // An old child with a body is falling. One that was already falling before this
                // shot has no entry in cellOf, so it is not counted again.
                const engine::Node* n = tree.Get(child);
                if (n->body && cellOf.count(child))
                    falling.push_back(cellOf[child]);
                continue;
            }
            const engine::Node* n = tree.Get(child);
            if (n->effect && n->name == burstName) {
                // The effect carries no cell of its own, so the cell comes from its position. This
                // has to happen before further frames run and the board moves.
                const auto [row, col] = game::board::NearestCell(gx.grid, tree.WorldPosition(child));
                burst.push_back({row, col});
            } else if (child == flying) {
                // A shot that stuck is still the same node, now under the board, and its Bubble
                // holds the cell it took.
                const game::Bubble* b = n->Get<game::Bubble>();
                landed = {b->Row, b->Col};
            }
        }
        // Children come in tree order, while the comparison expects row by row and, within a row,
        // left to right. The burst list stays unsorted, so its order is compared too.
        std::sort(falling.begin(), falling.end(),
                  [](CellPos a, CellPos b) { return a.row != b.row ? a.row < b.row : a.col < b.col; });
        if (!landed.valid()) {
            // It burst: it is the burst bubble that stood in no cell before.
            for (const CellPos c : burst) {
                // For example, with bursts at (2,3), (2,4) and (3,4), where only the first two
                // cells held a bubble before, the shot landed at (3,4).
                bool old = false;
                for (const auto& [ref, cell] : cellOf) old = old || cell == c;
                if (!old)
                    landed = c;
            }
        }
        EXPECT_EQ(Text(landed), Text(result.landed)) << where;
        EXPECT_EQ(Text(burst), Text(result.cleared)) << where;
        EXPECT_EQ(Text(falling), Text(result.falling)) << where;

        // The move, then the aim again (or the level's end).
        h.RunUntil([&] { return (gx.enabled && LoadedAtRest(gx)) || gx.grid.BubbleDragonArray.empty(); },
                   5.0);
        EXPECT_EQ(GridText(gx.grid.board), GridText(board)) << where;
        // The height is compared without tolerance, so the scene's move must come to rest on
        // exactly the value the rules compute.
        EXPECT_EQ(tree.WorldPosition(gx.scene.Checkerboard).y, board.BoardWorldY()) << where;
        ++compared;
    }
    return compared;
}

// One generator runs through all boards, so a change in how many numbers one board draws changes
// every board after it. The 900 shots per layout are far more than the 30 played, so the supply
// does not end a game.
TEST(RulesEquality, RandomShotsOnRandomBoardsMatchTheScene) {
    engine::Rng rng(11);
    int compared = 0;
    for (int board = 0; board < Shots(80) && !HasFailure(); ++board) {
        compared += PlayAndCompare(RandomLayout(rng, 900), rng, 30);
    }
    // Without this the suite would pass if every game stopped before its first shot.
    EXPECT_GT(compared, 0);
}

TEST(RulesEquality, RandomShotsOnCatalogueBoardsMatchTheScene) {
    engine::Rng rng(648);
    int compared = 0;
    const int levels[] = {648, 1, 2, 5, 40, 100, 333, 777, 1024, 1500, 2000, 2160};
    // Sanitizer builds play only the first four levels, so the order of the list decides which
    // ones they cover.
    const size_t played = kSanitized ? 4 : std::size(levels);
    for (size_t i = 0; i < played && !HasFailure(); ++i) {
        const int level = levels[i];
        compared += PlayAndCompare(CatalogueLayout(level, 900), rng, 100);
    }
    EXPECT_GT(compared, 0);
}

// Builds the board from the layout and screen size alone and holds it against the one the scene
// has set up, over several screen shapes. The floats must match exactly, as the shot comparisons
// depend on equal geometry.
TEST(RulesEquality, BoardFromLayoutIsTheScenesBoard) {
    engine::Rng rng(5);
    struct Case {
        engine::Vec2 screen;
        int level;  ///< 0: a random board
    };
    const Case cases[] = {
        {{1242, 2208}, 648}, {{1242, 2208}, 0}, {{1080, 2400}, 0}, {{1920, 1080}, 7}, {{540, 960}, 0}};
    for (const Case& c : cases) {
        testsupport::HarnessOptions options;
        options.layout = c.level ? CatalogueLayout(c.level, 30) : RandomLayout(rng, 30);
        options.ints = {{"LevelIndex", 40}};
        options.screen = c.screen;
        testsupport::GameHarness h(options);
        ASSERT_TRUE(h.WaitBoardReady());
        const Board scene = h.gx().grid.board;
        // Reads the same layout object the scene was given, so a random board is drawn once and
        // shared, not drawn again.
        const Board built = Board::FromLayout(options.layout->view(), c.screen);
        const std::string where = std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y);
        EXPECT_EQ(GridText(built), GridText(scene)) << where;
        EXPECT_EQ(built.BoardWorldY(), scene.BoardWorldY()) << where;
        EXPECT_EQ(built.CellWorld(3, 4).x, scene.CellWorld(3, 4).x) << where;
        EXPECT_EQ(built.LoadedWorld().x, scene.LoadedWorld().x) << where;
        EXPECT_EQ(built.LoadedWorld().y, scene.LoadedWorld().y) << where;
        EXPECT_EQ(built.leftWall.centre.x, scene.leftWall.centre.x) << where;
        EXPECT_EQ(built.rightWall.halfSize.x, scene.rightWall.halfSize.x) << where;
        EXPECT_EQ(built.fireStop.centre.y, scene.fireStop.centre.y) << where;
        EXPECT_EQ(built.CeilingBox().centre.y, scene.CeilingBox().centre.y) << where;
        EXPECT_EQ(built.minY, scene.minY) << where;
        EXPECT_EQ(built.yDiff, scene.yDiff) << where;
        EXPECT_EQ(built.yLowest, scene.yLowest) << where;
        EXPECT_EQ(built.bubbleRadius, scene.bubbleRadius) << where;
        EXPECT_EQ(built.bombRadius, scene.bombRadius) << where;
        EXPECT_EQ(built.bubbleTotal, scene.bubbleTotal) << where;
        // Runs only over rows that both boards have, so a missing row cannot lead to a read past
        // the end.
        for (int r = 0; r < scene.rowCount() && r < built.rowCount(); ++r) {
            for (int col = 0; col < game::rules::kColumns; ++col) {
                // Serials must agree cell by cell, so FromLayout has to number the bubbles in the
                // same order as the scene.
                EXPECT_EQ(built.rows[size_t(r)][size_t(col)].serial,
                          scene.rows[size_t(r)][size_t(col)].serial)
                    << where;
            }
        }
    }
}

}  // namespace
