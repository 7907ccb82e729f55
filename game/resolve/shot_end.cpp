// The end of every shot: empty rows go, the win, the board's move to keep its lowest row at one
// height, then the more-shots offer, the defeat panel or the next aim.
#include <charconv>
#include <string>

#include "engine/scene/engine_context.h"
#include "engine/scene/scene_tree.h"
#include "engine/tasks/awaitables.h"
#include "game/board/board_cells.h"
#include "game/board/grid.h"
#include "game/board/launcher.h"
#include "game/progress/level_end.h"
#include "game/progress/rewards.h"
#include "game/progress/score_and_stars.h"
#include "game/resolve/elimination.h"
#include "game/rules/progress_rules.h"
#include "game/rules/rules.h"

namespace game::resolve {

namespace {

/// The whole number a label shows, or `fallback` when it shows something else.
int LabelNumber(const engine::SceneTree& tree, engine::NodeRef label, int fallback) {
    const engine::Node* n = tree.Get(label);
    if (!n || !n->label)
        return fallback;
    const std::string& text = n->label->text;
    int value = fallback;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : fallback;
}

void SetPanel(engine::SceneTree& tree, const std::vector<engine::NodeRef>& panels, size_t index, bool shown) {
    if (index < panels.size())
        tree.SetActive(panels[index], shown);
}

}  // namespace

void AdjustCheckerboardStatus(GridPart& grid, ResolvePart& resolve, ProgressPart& progress,
                              PendingWin& pendingWin, LevelTally& tally, const LauncherPart& launcher,
                              const Services& sv) {
    engine::SceneTree& tree = sv.Tree();
    // The rules drop the empty rows at the bottom and say how far the board moves.
    const rules::Advance advance = rules::AdvanceAfterClear(grid.board);
    board::TrimGridRows(grid, grid.board.rows.size());
    if (!grid.BubbleDragonArray.empty()) {
        if (advance.kind == rules::Advance::Kind::None)
            sv.StartCoroutine(CheckBubbleCount(resolve, launcher, grid, sv, true));
        else
            sv.StartCoroutine(Move(grid, resolve, launcher, sv, false, static_cast<float>(advance.rows)));
        return;
    }

    // The grid is empty: the level is won.
    sv.PlayAudioIfAllow(kClearedSound);
    if (launcher.BubbleCount > rules::kShotsForFullBar) {
        sv.StartCoroutine(progress::FillProgressBar(progress, sv, 1.0f));
        if (sv.scene.stars.size() > 2)
            sv.StartCoroutine(progress::ObtainStars(progress, sv, 2, sv.scene.stars[2]));
    }
    const engine::NodeRef shotsLabel =
        sv.scene.tMP_Texts.size() > kShotsText ? sv.scene.tMP_Texts[kShotsText] : engine::NodeRef{};
    sv.StartCoroutine(board::DecrementText(sv, LabelNumber(tree, shotsLabel, launcher.BubbleCount), 0));
    sv.StartCoroutine(progress::LoadNextSceneWithDelay(progress, pendingWin, tally, sv));
    progress::DisplayInsertAds();
}

engine::Task Move(GridPart& grid, ResolvePart& resolve, const LauncherPart& launcher, const Services& sv,
                  bool moveUp, float index) {
    // The rules' move, stepped with this frame's time; the board node follows it.
    rules::BoardMove move =
        rules::BoardMove::Of(moveUp, index, grid.board.BoardWorldY(), grid.board.yDiff, grid.board.minY);
    while (!move.Done()) {
        grid.board.SetBoardWorldY(move.Next(sv.Context().time.deltaTime));
        if (move.Stops([&] { return grid.board.BoardWorldY(); }))
            grid.board.SetBoardWorldY(grid.board.minY);
        board::MirrorBoardHeight(grid, sv);
        co_await engine::NextFrame();
    }
    sv.StartCoroutine(CheckBubbleCount(resolve, launcher, grid, sv, false));
}

engine::Task CheckBubbleCount(ResolvePart& resolve, const LauncherPart& launcher, const GridPart& grid,
                              const Services& sv, bool Wait) {
    engine::SceneTree& tree = sv.Tree();
    board::RecolourLauncher(launcher, grid, sv);
    SetPanel(tree, sv.scene.CanvasUI, kAimingOverlay, false);
    if (launcher.BubbleCount != 0) {
        if (launcher.BubbleCount == rules::kOfferAtShots && !resolve.isEjected) {
            resolve.isEjected = true;
            SetPanel(tree, sv.scene.CanvasUI, kMoreShotsPanel, true);
            co_return;
        }
        sv.SetHandling(true);
        co_return;
    }
    // The last landing stays in view for a moment before the defeat panel covers it.
    if (Wait)
        co_await engine::WaitRealSeconds(1.0);
    sv.PlayAudioIfAllow(kOutOfShotsSound);
    SetPanel(tree, sv.scene.CanvasUI, kDefeatPanel, true);
}

}  // namespace game::resolve
