// The effects of the bomb, lightning and universal bubbles, and the use of a prop.
#include <algorithm>
#include <string>

#include "engine/physics/scene_physics.h"
#include "engine/scene/engine_context.h"
#include "engine/scene/scene_tree.h"
#include "engine/store/preference_store.h"
#include "game/board/bubble.h"
#include "game/board/game_explorer.h"
#include "game/specials/prop_slot_parts.h"

namespace game {

namespace {

constexpr int kBombSlot = 0;
constexpr int kLightningSlot = 1;

}  // namespace

void GameExplorer::BombsAndLightningBalls() {
    engine::SceneTree& tree = Tree();
    obtainedBubbles.clear();
    const engine::NodeRef landed = FlyingBubble;
    // Both effects play where the bubble landed, which has to be read before it goes.
    const engine::Vec3 landedAt = tree.WorldPosition(landed);

    if (specialIndex == kLightningSlot) {
        const engine::Node* n = tree.Get(landed);
        const Bubble* record = n ? n->Get<Bubble>() : nullptr;
        const int row = record ? record->Row : -1;
        auto clearRow = [&](int r) {
            for (engine::NodeRef& cell : BubbleDragonArray[static_cast<size_t>(r)]) {
                if (!tree.IsAlive(cell)) continue;
                const engine::NodeRef bubble = cell;
                cell = {};
                obtainedBubbles.push_back(bubble);
                tree.Destroy(bubble);
            }
        };
        if (row >= 0 && row < static_cast<int>(BubbleDragonArray.size())) {
            if (row > 0) clearRow(row - 1);
            clearRow(row);
        }
        PlayAudioIfAllow(kLightningSound);
        // The bolt spans the board, whose horizontal middle is world x 0.
        if (graphic.size() > kLightningEffect) PlayBoardEffect(*this, graphic[kLightningEffect], {0.0f, landedAt.y, 0.0f});
    } else if (specialIndex == kBombSlot) {
        for (const engine::NodeRef hitNode : engine::OverlapCircle(tree, landedAt.xy(), bombRadius)) {
            const engine::Node* n = tree.Get(hitNode);
            if (!n || !n->Get<Bubble>()) continue;
            ClearGridCellOf(*this, hitNode);
            obtainedBubbles.push_back(hitNode);
            tree.Destroy(hitNode);
        }
        PlayAudioIfAllow(kBombSound);
        if (graphic.size() > kBombEffect) PlayBoardEffect(*this, graphic[kBombEffect], landedAt);
    }

    DetectionCheckerboardConnectionStatus();
    CleanTheCheckerboard();
    HandleSpecialIndex();
}

void GameExplorer::UniversalBall() {
    engine::SceneTree& tree = Tree();
    engine::Node* self = tree.Get(FlyingBubble);
    Bubble* u = self ? self->Get<Bubble>() : nullptr;
    if (u) {
        std::vector<int> colours;
        const engine::Vec2 centre = tree.WorldPosition(FlyingBubble).xy();
        for (const engine::NodeRef hitNode : engine::OverlapCircle(tree, centre, bubbleRadius)) {
            const engine::Node* n = tree.Get(hitNode);
            const Bubble* neighbour = n ? n->Get<Bubble>() : nullptr;
            if (!neighbour || neighbour == u) continue;
            for (const int c : neighbour->colourIndex) {
                if (std::find(colours.begin(), colours.end(), c) == colours.end()) colours.push_back(c);
            }
        }
        // Touching only the ceiling, it counts as every colour.
        u->colourIndex = colours.empty() ? std::vector<int>{1, 2, 3, 4, 5, 6} : colours;
    }
    PlayAudioIfAllow(kUniversalSound);
    HandleSpecialIndex();
}

void GameExplorer::HandleSpecialIndex() {
    const int s = specialIndex;
    if (s >= 0 && s < static_cast<int>(indexSpecial.size())) {
        const size_t slot = static_cast<size_t>(s);
        indexSpecial[slot] -= 1;
        ShowPropSlotMark(*this, s, false);
        Store().SetInt("IndexSpecial_" + std::to_string(s), indexSpecial[slot]);
    }
    recordedColors = -1;
    specialIndex = -1;
}

}  // namespace game
