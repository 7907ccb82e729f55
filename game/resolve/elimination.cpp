// The burst of a group of three or more, and the quiet end of a landing that bursts nothing.
#include "engine/scene/engine_context.h"
#include "engine/scene/scene_tree.h"
#include "game/board/bubble.h"
#include "game/board/game_explorer.h"

namespace game {

namespace {

/// A landing this far (world units) below the lowest line has made a new row under the stack.
constexpr float kBelowLowestMargin = 0.05f;

}  // namespace

void GameExplorer::LiquidateConnectedBubbles(engine::NodeRef bubble, std::vector<int> targetIndex) {
    engine::SceneTree& tree = Tree();
    if (!CheckBubbleGroupForElimination(bubble, std::move(targetIndex))) {
        PlayAudioIfAllow(8);
        VibrateIfAllow();
        if (tree.WorldPosition(bubble).y < yLowest - kBelowLowestMargin) {
            StartCoroutine(Move(true, 1.0f));
        } else {
            StartCoroutine(CheckBubbleCount(true));
        }
        return;
    }

    PlayAudioIfAllow(1);
    for (const engine::NodeRef g : obtainedBubbles) {
        const engine::Node* n = tree.Get(g);
        const Bubble* r = n ? n->Get<Bubble>() : nullptr;
        if (!r)
            continue;
        if (r->Row >= 0 && static_cast<size_t>(r->Row) < BubbleDragonArray.size() && r->Col >= 0 &&
            r->Col <= 10) {
            engine::NodeRef& slot =
                BubbleDragonArray[static_cast<size_t>(r->Row)][static_cast<size_t>(r->Col)];
            if (slot == g)
                slot = {};
        }
        // Bubbles of codes beyond the six colours have no tint of their own; they burst white.
        const int v = r->colourIndex.empty() ? 0 : r->colourIndex.front();
        const engine::Color tint =
            v >= 1 && v <= 6 ? HexToColor(hexColors[static_cast<size_t>(v - 1)]) : engine::Color::White();
        const engine::Vec3 p = tree.WorldPosition(g);
        tree.Destroy(g);

        if (graphic.empty())
            continue;
        const engine::NodeRef burst = tree.Instantiate(graphic[0], Checkerboard);
        tree.SetWorldPosition(burst, p);
        engine::Node& effect = *tree.Get(burst);
        effect.rotationZ -= tree.WorldRotation(burst);
        if (effect.effect) {
            effect.effect->tint = tint;
            tree.DestroyAfter(burst, effect.effect->CurrentLength());
        }
    }
    DetectionCheckerboardConnectionStatus();
    CleanTheCheckerboard();
}

engine::Color GameExplorer::HexToColor(const std::string& hex) {
    return engine::ParseHtmlColor("#" + hex).value_or(engine::Color::White());
}

}  // namespace game
