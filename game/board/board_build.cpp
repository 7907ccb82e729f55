// The board build: pick the level, turn its layout into bubbles in the grid, start the launcher
// and slide the board into view; then take the board's measures (board ready).
#include "game/board/board_build.h"

#include <array>
#include <string>

#include "engine/scene/engine_context.h"
#include "engine/scene/scene_tree.h"
#include "engine/store/preference_store.h"
#include "engine/tasks/awaitables.h"
#include "game/board/bubble.h"
#include "game/board/grid.h"
#include "game/board/launcher.h"
#include "game/data/bubble_layout_data.h"
#include "game/data/saved_values.h"
#include "game/frontend/loading.h"

namespace game::board {

namespace {

/// The tutorial's lesson of levels 1..3.
constexpr std::array<const char*, 3> wanfa{"wanfa_1", "wanfa_2", "wanfa_3"};

}  // namespace

// Everything up to the slide runs without a suspension, so the grid is full before the first frame
// is awaited. The task then lives across frames while holding references, so the grid, launcher,
// progress and services must outlive it.
engine::Task GenerateBubbleCheckerboard(GridPart& grid, LauncherPart& launcher, const ProgressPart& progress,
                                        const Services& sv) {
    engine::SceneTree& tree = sv.Tree();
    sv.SetHandling(false);
    // Centres the 11 cells of an even row on x = 0: column 0 lands at -5 grid widths and column 10
    // at +5.
    grid.board.startX = grid.board.gridWidth * -10.0f * 0.5f;
    FollowCanvas(grid, sv);
    grid.board.board.nodes[0].position = {0.0f, rules::kBoardStartY, 0.0f};
    grid.board.minY = grid.board.fireStop.centre.y;

    // Zero means no saved choice, in which case the level comes from progress.
    const int SavedLevelIndex = ClampSavedLevel(sv.Store().GetInt("SavedLevelIndex", 0));
    const int indexToUse = SavedLevelIndex != 0 ? SavedLevelIndex : progress.LevelIndex;
    sv.SetText(kLevelText, "Level " + std::to_string(indexToUse));

    // An override whose level is 0 applies to whichever level is being built.
    const bool overridden =
        sv.LayoutOverride() && (sv.LayoutOverride()->level == 0 || sv.LayoutOverride()->level == indexToUse);
    launcher.BubbleCount =
        overridden ? sv.LayoutOverride()->shots : BubbleLayoutData::GetLevelBubbleCount(indexToUse);
    launcher.shotsAtStart = launcher.BubbleCount;
    sv.StartCoroutine(DecrementText(sv, 0, launcher.BubbleCount));

    const LayoutView levelData =
        overridden ? sv.LayoutOverride()->view() : BubbleLayoutData::GetLayoutData(indexToUse);
    for (int row = 0; row < levelData.rows(); ++row) {
        // Odd rows shift right by half a cell and hold one bubble fewer, so they nest between
        // their neighbours and run from -4.5 to +4.5 grid widths.
        const float xOffset = row % 2 == 1 ? grid.board.gridWidth * 0.5f : 0.0f;
        const int colCount = row % 2 == 1 ? 10 : 11;
        for (int col = 0; col < colCount; ++col) {
            const int dataIndex = levelData.cell(row, col);
            if (dataIndex == 0)
                continue;
            // A code without a template makes no bubble (the catalogue never holds one).
            if (dataIndex < 1 || dataIndex > static_cast<int>(sv.scene.BubblePrefab.size()))
                continue;
            const engine::Vec3 ballPosition{
                xOffset + grid.board.startX + grid.board.gridWidth * static_cast<float>(col),
                0.0f - grid.board.gridHeight * static_cast<float>(row), 0.0f};
            // Layout codes count from 1 because 0 marks an empty cell, so code 3 uses template 2.
            const engine::NodeRef preform = tree.Instantiate(
                sv.scene.BubblePrefab[static_cast<size_t>(dataIndex - 1)], sv.scene.Checkerboard);
            // The template may already carry a Bubble, so one is added only when it is absent.
            Bubble* bubble = tree.Get(preform)->Get<Bubble>();
            if (!bubble)
                bubble = &tree.Add<Bubble>(preform);
            bubble->StartingBubble(row, col, dataIndex, ballPosition);
            addBubble(grid, sv, row, col, preform);
        }
    }

    sv.StartCoroutine(InitialBubble(launcher, grid, sv));

    float originX = rules::kBoardStartY;
    float targetX = rules::kBoardRestY;
    const int rowCount = grid.board.rowCount();
    if (rowCount != rules::kRestingRows) {
        const float diffY = GetPositionDiffY(grid, true);
        // Start and rest heights move by the same amount, so the slide keeps its length whatever
        // the row count. With two rows more than kRestingRows, both shift by 2 * diffY.
        const float value = diffY * static_cast<float>(rowCount - rules::kRestingRows);
        originX += value;
        targetX += value;
    }
    float t = 0.0f;
    while (true) {
        // Progress is accumulated frame time, so the slide's duration doesn't depend on the frame
        // rate. At t = 0.25 the board is a quarter of the way, and the clamp stops a long last
        // frame from overshooting.
        t += sv.Context().time.deltaTime;
        const float currentY = originX + (targetX - originX) * engine::Clamp01(t);
        grid.board.board.nodes[0].position = {0.0f, currentY, 0.0f};
        MirrorBoardHeight(grid, sv);
        co_await engine::NextFrame();
        if (t >= 1.0f)
            break;
    }
    // Sets the exact rest height, free of interpolation rounding, before the measures below read
    // world positions.
    grid.board.board.nodes[0].position = {0.0f, targetX, 0.0f};
    MirrorBoardHeight(grid, sv);
    GetChessboardInformation(grid, progress, sv);
}

void GetChessboardInformation(GridPart& grid, const ProgressPart& progress, const Services& sv) {
    engine::SceneTree& tree = sv.Tree();
    grid.board.bubbleTotal = static_cast<float>(grid.board.BubblesInGrid());
    grid.board.yDiff = GetPositionDiffY(grid, false);

    // Trailing rows may be empty, so the search climbs to the last one holding a bubble: with 12
    // rows and the last two empty, it stops at row 9.
    int lowestRow = grid.board.rowCount() - 1;
    while (lowestRow >= 0 && grid.board.FirstFilledColumn(lowestRow) < 0) --lowestRow;
    if (lowestRow < 0)
        return;
    grid.board.yLowest = grid.board.CellWorld(lowestRow, grid.board.FirstFilledColumn(lowestRow)).y;
    if (sv.scene.CanvasUI.size() > kAimingOverlay)
        tree.SetActive(sv.scene.CanvasUI[kAimingOverlay], false);

    // Counts as not won when the passed list is absent or too short for this level.
    const bool won = Loading::levelPassed && progress.LevelIndex >= 0 &&
                     static_cast<size_t>(progress.LevelIndex) < Loading::levelPassed->size() &&
                     (*Loading::levelPassed)[static_cast<size_t>(progress.LevelIndex)];
    // A tutorial is shown once a run: a retry of its level goes straight to play.
    if (progress.LevelIndex >= 4 || won || progress.LevelIndex < 1 ||
        Loading::tutorialShown[static_cast<size_t>(progress.LevelIndex)]) {
        sv.SetHandling(true);
        return;
    }
    if (sv.scene.graphic.size() > kTutorialPlayer) {
        if (engine::Node* player = tree.Get(sv.scene.graphic[kTutorialPlayer]); player && player->effect) {
            // Only levels 1 to 3 get this far, so the index stays within the array: level 2 plays
            // wanfa_2.
            player->effect->SetAnimation(0, wanfa[static_cast<size_t>(progress.LevelIndex - 1)], true);
        }
    }
    if (sv.scene.CanvasUI.size() > kTutorialPanel)
        tree.SetActive(sv.scene.CanvasUI[kTutorialPanel], true);
    // Set even if no player was found to animate. This path returns with handling still off.
    Loading::tutorialShown[static_cast<size_t>(progress.LevelIndex)] = true;
}

}  // namespace game::board
