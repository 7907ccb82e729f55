// The effects of the bomb, lightning and universal bubbles, and the use of a prop.
#include "game/specials/special_effects.h"

#include <algorithm>

#include "engine/physics/scene_physics.h"
#include "engine/scene/engine_context.h"
#include "engine/scene/scene_tree.h"
#include "game/board/board_cells.h"
#include "game/board/bubble.h"
#include "game/board/launcher.h"
#include "game/progress/grants.h"
#include "game/resolve/elimination.h"
#include "game/resolve/group_search.h"
#include "game/rules/rules.h"
#include "game/specials/prop_slot_parts.h"

namespace game::specials {

// specialIndex chooses the targets, the sound and the effect, so it has to stay untouched until
// HandleSpecialIndex passes the launcher to ForgetSpecial at the very end.
void BombsAndLightningBalls(GridPart& grid, ResolvePart& resolve, ProgressPart& progress,
                            PendingWin& pendingWin, LevelTally& tally, LauncherPart& launcher,
                            PropsPart& props, const AimPart& aim, const Services& sv) {
    engine::SceneTree& tree = sv.Tree();
    resolve::ClearObtainedBubbles(resolve);
    const engine::NodeRef landed = aim.FlyingBubble;
    // Both effects play where the bubble landed, which has to be read before it goes.
    const engine::Vec3 landedAt = tree.WorldPosition(landed);

    // What goes is the rules' choice: the lightning's two rows, or what the bomb's radius touches.
    const engine::Node* n = tree.Get(landed);
    // The record belongs to the landed node, which may itself be destroyed below; its row and
    // column are therefore copied into `cell` before anything is removed.
    const Bubble* record = n ? n->Get<Bubble>() : nullptr;
    std::vector<rules::CellPos> targets;
    // Without a record, or with another special, `targets` stays empty and nothing is removed, yet
    // the shot is still finished and the prop used.
    if (record && (launcher.specialIndex == kLightningSlot || launcher.specialIndex == kBombSlot)) {
        const rules::Board& board = grid.board;
        const rules::CellPos cell{record->Row, record->Col};
        if (launcher.specialIndex == kLightningSlot) {
            // A bolt that landed below the last row of the board has no rows to clear and takes no
            // targets.
            if (cell.row < board.rowCount())
                rules::LightningTargets(board, cell, targets);
        } else {
            rules::BombTargets(board, cell, targets);
        }
    }
    // The list is complete before the first cell is cleared, so the removals cannot change the
    // choice. Each node leaves the grid and is gathered while its reference is still alive, and is
    // destroyed last.
    for (const rules::CellPos c : targets) {
        const engine::NodeRef bubble =
            grid.BubbleDragonArray[static_cast<size_t>(c.row)][static_cast<size_t>(c.col)];
        board::ClearGridCellOf(grid, sv, bubble);
        resolve::ObtainBubble(resolve, sv, bubble);
        tree.Destroy(bubble);
    }
    if (launcher.specialIndex == kLightningSlot) {
        sv.PlayAudioIfAllow(kLightningSound);
        // The bolt spans the board, whose horizontal middle is world x 0.
        if (sv.scene.graphic.size() > kLightningEffect)
            board::PlayBoardEffect(sv, sv.scene.graphic[kLightningEffect], {0.0f, landedAt.y, 0.0f});
    } else if (launcher.specialIndex == kBombSlot) {
        sv.PlayAudioIfAllow(kBombSound);
        if (sv.scene.graphic.size() > kBombEffect)
            board::PlayBoardEffect(sv, sv.scene.graphic[kBombEffect], landedAt);
    }

    // The connection check has to follow the removals: a bubble that hung from a target counts as
    // loose once that target's cell is empty.
    resolve::DetectionCheckerboardConnectionStatus(grid, resolve, sv);
    resolve::CleanTheCheckerboard(grid, resolve, progress, pendingWin, tally, launcher, sv);
    HandleSpecialIndex(launcher, props, sv);
}

// Gives the landed bubble its colours in two places, its own record and the board value, which
// have to agree for later colour matching.
void UniversalBall(GridPart& grid, LauncherPart& launcher, PropsPart& props, const AimPart& aim,
                   const Services& sv) {
    engine::SceneTree& tree = sv.Tree();
    engine::Node* self = tree.Get(aim.FlyingBubble);
    Bubble* u = self ? self->Get<Bubble>() : nullptr;
    if (u) {
        // The colours of what it touches, or every colour when that is only the ceiling.
        std::vector<rules::CellPos> buffer;
        const rules::CellPos cell{u->Row, u->Col};
        const rules::Colours colours = rules::UniversalColours(grid.board, cell, buffer);
        // Just the first `count` entries hold colours: with a count of 2, two values are copied
        // and the rest of the array is ignored.
        u->colourIndex.assign(colours.values.begin(), colours.values.begin() + colours.count);
        // The board is recoloured when the cell is filled and its node is this very bubble;
        // otherwise the colours could land on a different bubble recorded at that place.
        if (grid.board.Filled(cell.row, cell.col) &&
            grid.BubbleDragonArray[static_cast<size_t>(cell.row)][static_cast<size_t>(cell.col)] ==
                aim.FlyingBubble)
            grid.board.Recolour(cell, colours);
    }
    sv.PlayAudioIfAllow(kUniversalSound);
    // This runs even when the node or its record is gone, so the prop is used up in that case too.
    HandleSpecialIndex(launcher, props, sv);
}

void HandleSpecialIndex(LauncherPart& launcher, PropsPart& props, const Services& sv) {
    const int s = launcher.specialIndex;
    // An index outside the slots skips the count and the mark, but the launcher still forgets its
    // special. For a slot holding 1, adding -1 leaves 0, which is why the empty mark is shown.
    if (s >= 0 && s < static_cast<int>(props.indexSpecial.size())) {
        progress::AddProps(props, sv, s, -1);
        ShowPropSlotMark(sv, s, false);
    }
    board::ForgetSpecial(launcher);
}

}  // namespace game::specials
