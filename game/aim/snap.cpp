// The landing: the stopped shot snaps into the nearest free cell, joins the grid and is handed on
// by its kind.
#include "engine/scene/engine_context.h"
#include "engine/scene/scene_tree.h"
#include "game/aim/aim_loop.h"
#include "game/board/bubble.h"
#include "game/board/grid.h"
#include "game/resolve/elimination.h"
#include "game/rules/rules.h"
#include "game/specials/special_effects.h"

namespace game::aim {

// Called by the flight once the shot has stopped, either at a contact or at the path's end. The
// bubble must be alive here, since its node is dereferenced without a test. Placement comes first
// and the hand-over by kind last, so the elimination and the specials work on a grid that already
// holds the new bubble.
void CalibrateBubbleData(GridPart& grid, LauncherPart& launcher, AimPart& aim, ResolvePart& resolve,
                         ProgressPart& progress, PendingWin& pendingWin, LevelTally& tally, PropsPart& props,
                         const Services& sv, engine::NodeRef bubble) {
    engine::SceneTree& tree = sv.Tree();
    const engine::Vec3 world = tree.WorldPosition(bubble);
    // The cell the rules give: the nearest free one, as the snap's mends choose it.
    const rules::CellPos cell = rules::LandingCell(grid.board, world);
    const int row = cell.row;
    const int col = cell.col;

    tree.SetParent(bubble, sv.scene.Checkerboard, true);
    // The cell position is local to the board, so the bubble has to be the board's child before
    // this assignment; under its former parent the same numbers would mean another place.
    tree.Get(bubble)->localPosition = board::CalculateBubblePosition(grid, row, col);

    if (sv.scene.graphic.size() > kLandingEffect) {
        const engine::NodeRef landing = tree.Instantiate(sv.scene.graphic[kLandingEffect], bubble);
        if (const engine::Node* n = tree.Get(landing); n && n->effect)
            tree.DestroyAfter(landing, n->effect->CurrentLength());
    }

    // A bubble that already carries a record keeps it, and one without gets a fresh record, so the
    // calls below can rely on it.
    Bubble* record = tree.Get(bubble)->Get<Bubble>();
    if (!record)
        record = &tree.Add<Bubble>(bubble);
    record->StartingBubble(row, col);
    board::addBubble(grid, sv, row, col, bubble);

    // The kind is read at landing, not at launch, so specialIndex must still describe this shot. A
    // fire shot ends in HandleFireBall instead, which leaves the default case to plain bubbles.
    switch (launcher.specialIndex) {
        case kBombSlot:
        case kLightningSlot:
            specials::BombsAndLightningBalls(grid, resolve, progress, pendingWin, tally, launcher, props, aim,
                                             sv);
            break;
        case kUniversalSlot:
            specials::UniversalBall(grid, launcher, props, aim, sv);
            // colourIndex is read after UniversalBall returns, so the elimination matches by
            // whatever colour the record holds by then.
            resolve::LiquidateConnectedBubbles(grid, resolve, progress, pendingWin, tally, launcher, sv,
                                               bubble, record->colourIndex);
            break;
        default:
            resolve::LiquidateConnectedBubbles(grid, resolve, progress, pendingWin, tally, launcher, sv,
                                               bubble, record->colourIndex);
            break;
    }
}

}  // namespace game::aim
