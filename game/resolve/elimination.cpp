// The burst of a group of three or more, and the quiet end of a landing that bursts nothing.
#include <cmath>

#include "engine/scene/engine_context.h"
#include "engine/scene/scene_tree.h"
#include "game/board/board_cells.h"
#include "game/board/bubble.h"
#include "game/board/game_explorer.h"
#include "game/rules/rules.h"

namespace game {

namespace {

/// The pops run outward from the landed bubble: this many seconds later per ring of distance.
/// Only the drawing waits; the bubbles leave the grid at once.
constexpr float kPopStepSeconds = 0.035f;

}  // namespace

void GameExplorer::LiquidateConnectedBubbles(engine::NodeRef bubble, const std::vector<int>& targetIndex) {
    engine::SceneTree& tree = Tree();
    if (!CheckBubbleGroupForElimination(bubble, targetIndex)) {
        PlayAudioIfAllow(kThudSound);
        VibrateIfAllow();
        // A landing below the lowest line has made a new row under the stack: the rules move it up.
        const rules::Advance advance =
            rules::AdvanceAfterQuietLanding(tree.WorldPosition(bubble).y, grid.board.yLowest);
        if (advance.kind != rules::Advance::Kind::None) {
            StartCoroutine(
                Move(advance.kind == rules::Advance::Kind::UpOne, static_cast<float>(advance.rows)));
        } else {
            StartCoroutine(CheckBubbleCount(true));
        }
        return;
    }

    PlayAudioIfAllow(kBurstSound);
    const engine::Vec3 origin = tree.WorldPosition(bubble);
    const float ring = 2.0f * grid.board.bubbleRadius;
    for (const engine::NodeRef g : resolve.obtainedBubbles) {
        const engine::Node* n = tree.Get(g);
        const Bubble* r = n ? n->Get<Bubble>() : nullptr;
        if (!r)
            continue;
        ClearGridCellOf(*this, g);
        // Bubbles of codes beyond the six colours have no tint of their own; they burst white.
        const int v = r->colourIndex.empty() ? 0 : r->colourIndex.front();
        const engine::Color tint =
            v >= 1 && v <= 6 ? HexToColor(hexColors[static_cast<size_t>(v - 1)]) : engine::Color::White();
        const engine::Vec3 p = tree.WorldPosition(g);
        const float delay = kPopStepSeconds * std::round(engine::Vec3::Distance(p, origin) / ring);
        // Until its pop a burst bubble stays in view as a picture only: no record, no collider.
        if (delay > 0.0f && n->image) {
            const engine::NodeRef ghost = tree.Create("BurstGhost", scene.Checkerboard);
            engine::Node& gn = *tree.Get(ghost);
            gn.localPosition = n->localPosition;
            gn.size = n->size;
            gn.image = n->image;
            tree.DestroyAfter(ghost, delay);
        }
        tree.Destroy(g);

        if (!scene.graphic.empty())
            PlayBoardEffect(*this, scene.graphic[kBurstEffect], p, &tint, delay);
    }
    DetectionCheckerboardConnectionStatus();
    CleanTheCheckerboard();
}

engine::Color GameExplorer::HexToColor(const std::string& hex) {
    return engine::ParseHtmlColor("#" + hex).value_or(engine::Color::White());
}

}  // namespace game
