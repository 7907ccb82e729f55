// The fire bubble's run along the last leg of its path: the rules say, frame by frame, which
// bubbles it burns and where it goes out; the scene moves it and takes each bubble away as the
// fire reaches it.
#include <vector>

#include "engine/scene/engine_context.h"
#include "engine/scene/scene_tree.h"
#include "engine/tasks/awaitables.h"
#include "game/board/board_cells.h"
#include "game/board/bubble.h"
#include "game/resolve/elimination.h"
#include "game/resolve/group_search.h"
#include "game/rules/rules.h"
#include "game/specials/prop_slot_parts.h"
#include "game/specials/special_effects.h"

namespace game::specials {

namespace {

/// The fire reaches the bubble at `c`: it goes, in a burst of its colour.
void Burn(GridPart& grid, ResolvePart& resolve, const Services& sv, rules::CellPos c) {
    engine::SceneTree& tree = sv.Tree();
    const engine::NodeRef bubble =
        grid.BubbleDragonArray[static_cast<size_t>(c.row)][static_cast<size_t>(c.col)];
    const engine::Node* n = tree.Get(bubble);
    if (!n)
        return;
    const Bubble* r = n->Get<Bubble>();
    const int v = r && !r->colourIndex.empty() ? r->colourIndex.front() : 0;
    const engine::Color tint = v >= 1 && v <= 6
                                   ? resolve::HexToColor(resolve::hexColors[static_cast<size_t>(v - 1)])
                                   : engine::Color::White();
    const engine::Vec3 at = tree.WorldPosition(bubble);
    board::ClearGridCellOf(grid, sv, bubble);
    resolve::ObtainBubble(resolve, sv, bubble);
    tree.Destroy(bubble);
    if (!sv.scene.graphic.empty())
        board::PlayBoardEffect(sv, sv.scene.graphic[kBurstEffect], at, &tint);
}

}  // namespace

engine::Task HandleFireBall(GridPart& grid, ResolvePart& resolve, ProgressPart& progress,
                            PendingWin& pendingWin, LevelTally& tally, LauncherPart& launcher,
                            PropsPart& props, const AimPart& aim, const Services& sv,
                            std::vector<engine::Vec2> points) {
    engine::SceneTree& tree = sv.Tree();
    sv.PlayAudioIfAllow(kFireSound);
    resolve::ClearObtainedBubbles(resolve);
    // Only the fire changes the board during its run, and the rules' marks keep what it burned.
    const rules::Board board = grid.board;
    const engine::Vec2 heading = rules::FireHeading(points, aim.shootDirection.xy());
    std::vector<rules::CellPos> burned;
    std::vector<uint8_t> marks;
    std::vector<rules::CellPos> buffer;

    // Fixed steps, as many as the frame's time holds: the run burns what its preview marked at any
    // frame rate.
    float owed = 0.0f;
    while (true) {
        owed += sv.Context().time.deltaTime;
        for (; owed >= rules::kFrameSeconds; owed -= rules::kFrameSeconds) {
            const engine::NodeRef fire = aim.FlyingBubble;
            tree.SetWorldPosition(fire,
                                  tree.WorldPosition(fire) + rules::FireStep(heading, rules::kFrameSeconds));
            burned.clear();
            if (rules::FireTouches(board, tree.WorldPosition(fire).xy(), burned, marks, buffer)) {
                tree.Destroy(fire);
                resolve::DetectionCheckerboardConnectionStatus(grid, resolve, sv);
                resolve::CleanTheCheckerboard(grid, resolve, progress, pendingWin, tally, launcher, sv);
                HandleSpecialIndex(launcher, props, sv);
                co_return;
            }
            for (const rules::CellPos c : burned) Burn(grid, resolve, sv, c);
        }
        co_await engine::NextFrame();
    }
}

}  // namespace game::specials
