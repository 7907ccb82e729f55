// The landing: the stopped shot snaps into the nearest free cell, joins the grid and is handed on
// by its kind.
#include "engine/scene/engine_context.h"
#include "engine/scene/scene_tree.h"
#include "game/board/bubble.h"
#include "game/board/game_explorer.h"
#include "game/rules/rules.h"

namespace game {

void GameExplorer::CalibrateBubbleData(engine::NodeRef bubble) {
    engine::SceneTree& tree = Tree();
    const engine::Vec3 world = tree.WorldPosition(bubble);
    // The cell the rules give: the nearest free one, as the snap's mends choose it.
    const rules::CellPos cell = rules::LandingCell(grid.board, world);
    const int row = cell.row;
    const int col = cell.col;

    tree.SetParent(bubble, scene.Checkerboard, true);
    tree.Get(bubble)->localPosition = CalculateBubblePosition(row, col);

    if (scene.graphic.size() > kLandingEffect) {
        const engine::NodeRef landing = tree.Instantiate(scene.graphic[kLandingEffect], bubble);
        if (const engine::Node* n = tree.Get(landing); n && n->effect)
            tree.DestroyAfter(landing, n->effect->CurrentLength());
    }

    Bubble* record = tree.Get(bubble)->Get<Bubble>();
    if (!record)
        record = &tree.Add<Bubble>(bubble);
    record->StartingBubble(row, col);
    addBubble(row, col, bubble);

    switch (launcher.specialIndex) {
        case kBombSlot:
        case kLightningSlot:
            BombsAndLightningBalls();
            break;
        case kUniversalSlot:
            UniversalBall();
            LiquidateConnectedBubbles(bubble, record->colourIndex);
            break;
        default:
            LiquidateConnectedBubbles(bubble, record->colourIndex);
            break;
    }
}

}  // namespace game
