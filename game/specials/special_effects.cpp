// The effects of the bomb, lightning and universal bubbles, and the use of a prop.
#include <algorithm>

#include "engine/physics/scene_physics.h"
#include "engine/scene/engine_context.h"
#include "engine/scene/scene_tree.h"
#include "game/board/bubble.h"
#include "game/board/game_explorer.h"
#include "game/progress/grants.h"
#include "game/rules/rules.h"
#include "game/specials/prop_slot_parts.h"

namespace game {

void GameExplorer::BombsAndLightningBalls() {
    engine::SceneTree& tree = Tree();
    ClearObtainedBubbles();
    const engine::NodeRef landed = aim.FlyingBubble;
    // Both effects play where the bubble landed, which has to be read before it goes.
    const engine::Vec3 landedAt = tree.WorldPosition(landed);

    // What goes is the rules' choice: the lightning's two rows, or what the bomb's radius touches.
    const engine::Node* n = tree.Get(landed);
    const Bubble* record = n ? n->Get<Bubble>() : nullptr;
    std::vector<rules::CellPos> targets;
    if (record && (launcher.specialIndex == kLightningSlot || launcher.specialIndex == kBombSlot)) {
        const rules::Board& board = grid.board;
        const rules::CellPos cell{record->Row, record->Col};
        if (launcher.specialIndex == kLightningSlot) {
            if (cell.row < board.rowCount())
                rules::LightningTargets(board, cell, targets);
        } else {
            rules::BombTargets(board, cell, targets);
        }
    }
    for (const rules::CellPos c : targets) {
        const engine::NodeRef bubble =
            grid.BubbleDragonArray[static_cast<size_t>(c.row)][static_cast<size_t>(c.col)];
        ClearGridCellOf(*this, bubble);
        ObtainBubble(bubble);
        tree.Destroy(bubble);
    }
    if (launcher.specialIndex == kLightningSlot) {
        PlayAudioIfAllow(kLightningSound);
        // The bolt spans the board, whose horizontal middle is world x 0.
        if (scene.graphic.size() > kLightningEffect)
            PlayBoardEffect(*this, scene.graphic[kLightningEffect], {0.0f, landedAt.y, 0.0f});
    } else if (launcher.specialIndex == kBombSlot) {
        PlayAudioIfAllow(kBombSound);
        if (scene.graphic.size() > kBombEffect)
            PlayBoardEffect(*this, scene.graphic[kBombEffect], landedAt);
    }

    DetectionCheckerboardConnectionStatus();
    CleanTheCheckerboard();
    HandleSpecialIndex();
}

void GameExplorer::UniversalBall() {
    engine::SceneTree& tree = Tree();
    engine::Node* self = tree.Get(aim.FlyingBubble);
    Bubble* u = self ? self->Get<Bubble>() : nullptr;
    if (u) {
        // The colours of what it touches, or every colour when that is only the ceiling.
        std::vector<rules::CellPos> buffer;
        const rules::CellPos cell{u->Row, u->Col};
        const rules::Colours colours = rules::UniversalColours(grid.board, cell, buffer);
        u->colourIndex.assign(colours.values.begin(), colours.values.begin() + colours.count);
        if (grid.board.Filled(cell.row, cell.col) &&
            grid.BubbleDragonArray[static_cast<size_t>(cell.row)][static_cast<size_t>(cell.col)] ==
                aim.FlyingBubble)
            grid.board.Recolour(cell, colours);
    }
    PlayAudioIfAllow(kUniversalSound);
    HandleSpecialIndex();
}

void GameExplorer::HandleSpecialIndex() {
    const int s = launcher.specialIndex;
    if (s >= 0 && s < static_cast<int>(props.indexSpecial.size())) {
        AddProps(*this, s, -1);
        ShowPropSlotMark(*this, s, false);
    }
    ForgetSpecial();
}

}  // namespace game
