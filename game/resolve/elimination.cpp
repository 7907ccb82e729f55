// The burst of a group of three or more, and the quiet end of a landing that bursts nothing.
#include "game/resolve/elimination.h"

#include <cmath>

#include "engine/scene/engine_context.h"
#include "engine/scene/scene_tree.h"
#include "game/board/board_cells.h"
#include "game/board/bubble.h"
#include "game/resolve/group_search.h"
#include "game/rules/rules.h"

namespace game::resolve {

namespace {

/// The pops run outward from the landed bubble: this many seconds later per ring of distance.
/// Only the drawing waits; the bubbles leave the grid at once.
constexpr float kPopStepSeconds = 0.035f;

}  // namespace

void LiquidateConnectedBubbles(GridPart& grid, ResolvePart& resolve, ProgressPart& progress,
                               PendingWin& pendingWin, LevelTally& tally, const LauncherPart& launcher,
                               const Services& sv, engine::NodeRef bubble,
                               const std::vector<int>& targetIndex) {
    engine::SceneTree& tree = sv.Tree();
    if (!CheckBubbleGroupForElimination(resolve, grid, sv, bubble, targetIndex)) {
        sv.PlayAudioIfAllow(kThudSound);
        sv.VibrateIfAllow();
        // A landing below the lowest line has made a new row under the stack: the rules move it up.
        const rules::Advance advance =
            rules::AdvanceAfterQuietLanding(tree.WorldPosition(bubble).y, grid.board.yLowest);
        if (advance.kind != rules::Advance::Kind::None) {
            sv.StartCoroutine(Move(grid, resolve, launcher, sv, advance.kind == rules::Advance::Kind::UpOne,
                                   static_cast<float>(advance.rows)));
        } else {
            sv.StartCoroutine(CheckBubbleCount(resolve, launcher, grid, sv, true));
        }
        return;
    }

    sv.PlayAudioIfAllow(kBurstSound);
    const engine::Vec3 origin = tree.WorldPosition(bubble);
    const float ring = 2.0f * grid.board.bubbleRadius;
    for (const engine::NodeRef g : resolve.obtainedBubbles) {
        const engine::Node* n = tree.Get(g);
        const Bubble* r = n ? n->Get<Bubble>() : nullptr;
        if (!r)
            continue;
        board::ClearGridCellOf(grid, sv, g);
        // Bubbles of codes beyond the six colours have no tint of their own; they burst white.
        const int v = r->colourIndex.empty() ? 0 : r->colourIndex.front();
        const engine::Color tint =
            v >= 1 && v <= 6 ? HexToColor(hexColors[static_cast<size_t>(v - 1)]) : engine::Color::White();
        const engine::Vec3 p = tree.WorldPosition(g);
        const float delay = kPopStepSeconds * std::round(engine::Vec3::Distance(p, origin) / ring);
        // Until its pop a burst bubble stays in view as a picture only: no record, no collider.
        if (delay > 0.0f && n->image) {
            const engine::NodeRef ghost = tree.Create("BurstGhost", sv.scene.Checkerboard);
            engine::Node& gn = *tree.Get(ghost);
            gn.localPosition = n->localPosition;
            gn.size = n->size;
            gn.image = n->image;
            tree.DestroyAfter(ghost, delay);
        }
        tree.Destroy(g);

        if (!sv.scene.graphic.empty())
            board::PlayBoardEffect(sv, sv.scene.graphic[kBurstEffect], p, &tint, delay);
    }
    DetectionCheckerboardConnectionStatus(grid, resolve, sv);
    CleanTheCheckerboard(grid, resolve, progress, pendingWin, tally, launcher, sv);
}

engine::Color HexToColor(const std::string& hex) {
    return engine::ParseHtmlColor("#" + hex).value_or(engine::Color::White());
}

}  // namespace game::resolve
