// The end of every shot: empty rows go, the win, the board's move to keep its lowest row at one
// height, then the more-shots offer, the defeat panel or the next aim.
#include <charconv>
#include <string>

#include "engine/scene/engine_context.h"
#include "engine/scene/scene_tree.h"
#include "engine/tasks/awaitables.h"
#include "game/board/board_cells.h"
#include "game/board/game_explorer.h"
#include "game/rules/progress_rules.h"
#include "game/rules/rules.h"

namespace game {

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

void GameExplorer::AdjustCheckerboardStatus() {
    engine::SceneTree& tree = Tree();
    // The rules drop the empty rows at the bottom and say how far the board moves.
    const rules::Advance advance = rules::AdvanceAfterClear(grid.board);
    TrimGridRows(*this, grid.board.rows.size());
    if (!grid.BubbleDragonArray.empty()) {
        if (advance.kind == rules::Advance::Kind::None)
            StartCoroutine(CheckBubbleCount(true));
        else
            StartCoroutine(Move(false, static_cast<float>(advance.rows)));
        return;
    }

    // The grid is empty: the level is won.
    PlayAudioIfAllow(kClearedSound);
    if (launcher.BubbleCount > rules::kShotsForFullBar) {
        StartCoroutine(FillProgressBar(1.0f));
        if (scene.stars.size() > 2)
            StartCoroutine(ObtainStars(2, scene.stars[2]));
    }
    const engine::NodeRef shotsLabel =
        scene.tMP_Texts.size() > kShotsText ? scene.tMP_Texts[kShotsText] : engine::NodeRef{};
    StartCoroutine(DecrementText(LabelNumber(tree, shotsLabel, launcher.BubbleCount), 0));
    StartCoroutine(LoadNextSceneWithDelay());
    DisplayInsertAds();
}

engine::Task GameExplorer::Move(bool moveUp, float index) {
    // The rules' move, stepped with this frame's time; the board node follows it.
    rules::BoardMove move =
        rules::BoardMove::Of(moveUp, index, grid.board.BoardWorldY(), grid.board.yDiff, grid.board.minY);
    while (!move.Done()) {
        grid.board.SetBoardWorldY(move.Next(Context().time.deltaTime));
        if (move.Stops([&] { return grid.board.BoardWorldY(); }))
            grid.board.SetBoardWorldY(grid.board.minY);
        MirrorBoardHeight();
        co_await engine::NextFrame();
    }
    StartCoroutine(CheckBubbleCount(false));
}

engine::Task GameExplorer::CheckBubbleCount(bool Wait) {
    engine::SceneTree& tree = Tree();
    RecolourLauncher();
    SetPanel(tree, scene.CanvasUI, kAimingOverlay, false);
    if (launcher.BubbleCount != 0) {
        if (launcher.BubbleCount == rules::kOfferAtShots && !resolve.isEjected) {
            resolve.isEjected = true;
            SetPanel(tree, scene.CanvasUI, kMoreShotsPanel, true);
            co_return;
        }
        SetHandling(true);
        co_return;
    }
    // The last landing stays in view for a moment before the defeat panel covers it.
    if (Wait)
        co_await engine::WaitRealSeconds(1.0);
    PlayAudioIfAllow(kOutOfShotsSound);
    SetPanel(tree, scene.CanvasUI, kDefeatPanel, true);
}

}  // namespace game
