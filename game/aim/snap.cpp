// The landing: the stopped shot snaps into the nearest free cell, joins the grid and is handed on
// by its kind.
#include <cmath>
#include <limits>
#include <utility>

#include "engine/scene/engine_context.h"
#include "engine/scene/scene_tree.h"
#include "game/board/bubble.h"
#include "game/board/game_explorer.h"

namespace game {

namespace {

int LastColumn(int row) {
    return (row & 1) ? 9 : 10;
}

/// The column of `row` nearest to the board-local x, halves to even, clamped to the row.
int NearestColumn(const GameExplorer& gx, int row, float localX) {
    const float xOffset = (row & 1) ? gx.GridWidth * 0.5f : 0.0f;
    const float quotient = (localX - gx.startX - xOffset) / gx.GridWidth;
    const int col = engine::RoundHalfEven(static_cast<double>(quotient));
    return col < 0 ? 0 : (col > LastColumn(row) ? LastColumn(row) : col);
}

bool IsFree(const GameExplorer& gx, int row, int col) {
    if (row >= static_cast<int>(gx.BubbleDragonArray.size()))
        return true;
    return !gx.Tree().IsAlive(gx.BubbleDragonArray[static_cast<size_t>(row)][static_cast<size_t>(col)]);
}

/// The cell a shot stopped at board-local `local` goes to. The nearest cell, with its row kept
/// between 0 and one past the grid's end; when that cell is taken, the free neighbour of it nearest
/// to the shot (or, with every neighbour taken, the nearest free cell anywhere). A shot must never
/// stay on the board outside the grid: a later burst would empty the other bubble's cell.
std::pair<int, int> LandingCell(const GameExplorer& gx, engine::Vec3 local, std::pair<int, int> nearest) {
    const int rows = static_cast<int>(gx.BubbleDragonArray.size());
    auto [row, col] = nearest;
    if (row < 0 || row > rows) {
        row = row < 0 ? 0 : rows;
        col = NearestColumn(gx, row, local.x);
    }
    if (IsFree(gx, row, col))
        return {row, col};

    auto distanceTo = [&](int r, int c) {
        const engine::Vec3 centre = gx.CalculateBubblePosition(r, c);
        return engine::Vec2::Distance(centre.xy(), local.xy());
    };
    std::pair<int, int> best{-1, -1};
    float bestDistance = std::numeric_limits<float>::infinity();
    auto consider = [&](int r, int c) {
        if (r < 0 || r > rows || c < 0 || c > LastColumn(r) || !IsFree(gx, r, c))
            return;
        const float d = distanceTo(r, c);
        if (d < bestDistance) {
            bestDistance = d;
            best = {r, c};
        }
    };
    // The rows above and below touch columns (col - 1, col) of an even row's cell and
    // (col, col + 1) of an odd row's, because odd rows sit half a cell to the right.
    const int shift = (row & 1) ? 0 : -1;
    consider(row, col - 1);
    consider(row, col + 1);
    consider(row - 1, col + shift);
    consider(row - 1, col + shift + 1);
    consider(row + 1, col + shift);
    consider(row + 1, col + shift + 1);
    if (best.first >= 0)
        return best;
    for (int r = 0; r <= rows; ++r) {
        for (int c = 0; c <= LastColumn(r); ++c) consider(r, c);
    }
    return best;
}

}  // namespace

void GameExplorer::CalibrateBubbleData(engine::NodeRef bubble) {
    engine::SceneTree& tree = Tree();
    const engine::Vec3 world = tree.WorldPosition(bubble);
    const auto [row, col] = LandingCell(*this, tree.WorldToLocal(Checkerboard, world), NearestCell(world));

    tree.SetParent(bubble, Checkerboard, true);
    tree.Get(bubble)->localPosition = CalculateBubblePosition(row, col);

    if (graphic.size() > kLandingEffect) {
        const engine::NodeRef landing = tree.Instantiate(graphic[kLandingEffect], bubble);
        if (const engine::Node* n = tree.Get(landing); n && n->effect)
            tree.DestroyAfter(landing, n->effect->CurrentLength());
    }

    Bubble* record = tree.Get(bubble)->Get<Bubble>();
    if (!record)
        record = &tree.Add<Bubble>(bubble);
    record->StartingBubble(row, col);
    addBubble(row, col, bubble);

    switch (specialIndex) {
        case 0:
        case 1:
            BombsAndLightningBalls();
            break;
        case 2:
            UniversalBall();
            LiquidateConnectedBubbles(bubble, record->colourIndex);
            break;
        default:
            LiquidateConnectedBubbles(bubble, record->colourIndex);
            break;
    }
}

}  // namespace game
