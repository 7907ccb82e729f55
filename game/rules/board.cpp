/*
 * Builds the board value from a layout and a screen size, and converts between grid cells, board
 * units and world units. FromLayout drives the building: it scales the canvas, lays out the field,
 * fills the cells in row order and then takes the measures, which need the finished transform
 * chains. Later queries go through the same chains, so moving node 0 of the board's chain moves
 * every cell and the ceiling at once, while the walls and the stop line stay put. Changes to cells
 * keep the serials in order of placement, and SameBoard compares two boards exactly.
 */
#include "game/rules/board.h"

#include <cmath>
#include <cstdint>

#include "engine/core/float_bits.h"
#include "game/rules/field.h"
#include "game/rules/layers.h"

namespace game::rules {

namespace {

// Six single colours and fifteen pairs; FromLayout leaves the cell empty for a code outside 1 to
// 21.
constexpr int kCodesWithBubble = 21;
constexpr float kReferenceWidth = 1242.0f;
constexpr float kReferenceHeight = 2208.0f;
constexpr float kWorldHeight = 10.0f;
// 9:16, the same ratio as the reference size: 1242 / 2208 = 0.5625.
constexpr float kPortrait = 0.5625f;

/// A rotation by `degrees`, skipped at 0 as the physics skips it (the result is the same).
engine::Vec2 Rotated(engine::Vec2 v, float degrees) {
    return degrees == 0.0f ? v : engine::RotateZ(v, degrees);
}

// Undoes ToWorld from the root down to node `first`: position off, rotation back, scale out, the
// reverse of the order they were applied in. With `first` 1 the result is in the units of node 0's
// parent.
engine::Vec3 ToLocalFrom(const TransformChain& chain, int first, engine::Vec3 world) {
    engine::Vec3 v = world;
    // An axis scaled to zero gives 0 instead of an infinity or NaN that would spread through the
    // remaining nodes.
    auto div = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    for (int i = chain.count - 1; i >= first; --i) {
        const Transform& n = chain.nodes[static_cast<size_t>(i)];
        const engine::Vec3 d = v - n.position;
        const engine::Vec2 unrotated = Rotated(d.xy(), -n.rotationZ);
        v = {div(unrotated.x, n.scale.x), div(unrotated.y, n.scale.y), div(d.z, n.scale.z)};
    }
    return v;
}

// The centre passes through the whole chain, but the size takes only the scales, so the box stays
// axis-aligned even under a rotated node. The absolute values keep the half sizes positive when a
// scale is negative.
engine::WorldBox BoxOnChain(const TransformChain& chain, engine::Vec2 localCentre, engine::Vec2 size,
                            int layer) {
    engine::WorldBox box;
    box.layer = layer;
    box.centre = chain.ToWorld({localCentre.x, localCentre.y, 0.0f}).xy();
    const engine::Vec3 s = chain.Scale();
    box.halfSize = {std::fabs(size.x * s.x) * 0.5f, std::fabs(size.y * s.y) * 0.5f};
    return box;
}

// Compares bit patterns, so 0.0 and -0.0 count as different, and a NaN equals a NaN with the same
// bits.
bool Same(float a, float b) {
    return engine::FloatBits(a) == engine::FloatBits(b);
}
bool Same(engine::Vec2 a, engine::Vec2 b) {
    return Same(a.x, b.x) && Same(a.y, b.y);
}
bool Same(engine::Vec3 a, engine::Vec3 b) {
    return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z);
}
bool Same(const engine::WorldBox& a, const engine::WorldBox& b) {
    return a.collider == b.collider && a.layer == b.layer && Same(a.centre, b.centre) &&
           Same(a.halfSize, b.halfSize);
}
// Only the first `count` nodes matter; leftovers in the unused slots do not make two chains
// differ.
bool Same(const TransformChain& a, const TransformChain& b) {
    if (a.count != b.count)
        return false;
    for (int i = 0; i < a.count; ++i) {
        const Transform& x = a.nodes[static_cast<size_t>(i)];
        const Transform& y = b.nodes[static_cast<size_t>(i)];
        if (!Same(x.position, y.position) || !Same(x.scale, y.scale) || !Same(x.rotationZ, y.rotationZ))
            return false;
    }
    return true;
}

}  // namespace

bool SameBoard(const Board& a, const Board& b) {
    // The sizes are compared first because the loops below index both boards with the bounds of
    // `a`.
    if (a.rows.size() != b.rows.size() || a.obstacles.size() != b.obstacles.size())
        return false;
    for (size_t r = 0; r < a.rows.size(); ++r) {
        for (size_t c = 0; c < static_cast<size_t>(kColumns); ++c) {
            const Cell& x = a.rows[r][c];
            const Cell& y = b.rows[r][c];
            if (x.filled != y.filled || !(x.colours == y.colours) || x.serial != y.serial)
                return false;
        }
    }
    for (size_t i = 0; i < a.obstacles.size(); ++i) {
        if (!Same(a.obstacles[i], b.obstacles[i]))
            return false;
    }
    return a.nextSerial == b.nextSerial && Same(a.gridWidth, b.gridWidth) &&
           Same(a.gridHeight, b.gridHeight) && Same(a.startX, b.startX) && Same(a.board, b.board) &&
           Same(a.launcher, b.launcher) && Same(a.loadedPlace, b.loadedPlace) &&
           Same(a.ceilingCentre, b.ceilingCentre) && Same(a.ceilingSize, b.ceilingSize) &&
           Same(a.leftWall, b.leftWall) && Same(a.rightWall, b.rightWall) && Same(a.fireStop, b.fireStop) &&
           a.leftWallOn == b.leftWallOn && a.rightWallOn == b.rightWallOn && a.ceilingOn == b.ceilingOn &&
           Same(a.boxSize, b.boxSize) && Same(a.boxOffset, b.boxOffset) && Same(a.endBoxSize, b.endBoxSize) &&
           Same(a.endBoxOffsetX, b.endBoxOffsetX) && Same(a.bubbleRadius, b.bubbleRadius) &&
           Same(a.bombRadius, b.bombRadius) && Same(a.yDiff, b.yDiff) && Same(a.yLowest, b.yLowest) &&
           Same(a.minY, b.minY) && Same(a.bubbleTotal, b.bubbleTotal);
}

// Walks the pairs by their lower colour, which leads 5, 4, 3, 2 and 1 pairs in turn. Code 13 gives
// index 6; colour 1 uses up 5, leaving 1, which is below colour 2's 4 pairs, so the set is {2, 2 +
// 1 + 1} = {2, 4}.
Colours Colours::OfCode(int code) {
    Colours s;
    if (code >= 7 && code <= 21) {
        int index = code - 7;
        for (int first = 1; first <= 5; ++first) {
            const int pairs = 6 - first;
            if (index < pairs) {
                s.Add(first);
                s.Add(first + 1 + index);
                return s;
            }
            index -= pairs;
        }
    }
    // Reached by every code outside 7 to 21. Code 0 gives the set {0}, which is not empty.
    s.Add(code);
    return s;
}

Colours Colours::All() {
    Colours s;
    for (int c = 1; c <= 6; ++c) s.Add(c);
    return s;
}

// Each node scales, then rotates, then shifts, from node 0 out to the root; ToLocalFrom relies on
// this exact order to invert it.
engine::Vec3 TransformChain::ToWorld(engine::Vec3 local) const {
    engine::Vec3 v = local;
    for (int i = 0; i < count; ++i) {
        const Transform& n = nodes[static_cast<size_t>(i)];
        const engine::Vec3 scaled = engine::Vec3::Scale(v, n.scale);
        const engine::Vec2 rotated = Rotated(scaled.xy(), n.rotationZ);
        v = {rotated.x + n.position.x, rotated.y + n.position.y, scaled.z + n.position.z};
    }
    return v;
}

engine::Vec3 TransformChain::ToLocal(engine::Vec3 world) const {
    return ToLocalFrom(*this, 0, world);
}

engine::Vec3 TransformChain::Scale() const {
    engine::Vec3 s{1.0f, 1.0f, 1.0f};
    for (int i = 0; i < count; ++i) s = engine::Vec3::Scale(s, nodes[static_cast<size_t>(i)].scale);
    return s;
}

int Board::BubblesInGrid() const {
    int n = 0;
    for (const Row& row : rows) {
        for (const Cell& c : row) n += c.filled ? 1 : 0;
    }
    return n;
}

int Board::FirstFilledColumn(int row) const {
    if (row < 0 || row >= rowCount())
        return -1;
    for (int c = 0; c < kColumns; ++c) {
        if (rows[static_cast<size_t>(row)][static_cast<size_t>(c)].filled)
            return c;
    }
    return -1;
}

engine::WorldBox Board::CellBox(int row, int col) const {
    const engine::Vec3 c = CellCentre(row, col);
    // The end boxes are wider and shifted outward: at column 9 the box spans 26 - 78.5 = -52.5 to
    // 104.5 around the cell centre, against -53 to 53 for an ordinary one. The inner edge hardly
    // moves, and column 0 mirrors this.
    const bool end = (row % 2 == 1) && (col == 9 || col == 0);
    const engine::Vec2 offset =
        end ? engine::Vec2{col == 9 ? endBoxOffsetX : -endBoxOffsetX, boxOffset.y} : boxOffset;
    // The physics' order: the offset scaled by the bubble's own scale (1), then its position.
    return BoxOnChain(board, {offset.x + c.x, offset.y + c.y}, end ? endBoxSize : boxSize, kBoardLayer);
}

engine::WorldBox Board::CeilingBox() const {
    return BoxOnChain(board, {0.0f + ceilingCentre.x, 0.0f + ceilingCentre.y}, ceilingSize, kBoardLayer);
}

CellPos GridGeometry::NearestCell(engine::Vec3 local) const {
    // The quotients are single precision, their rounding (halves to even) double precision.
    const float rowQuotient = -local.y / cellHeight;
    // Rows go downward while y goes up, hence the minus sign above. The row must be settled before
    // the column, since its parity decides the half-cell shift. A tie such as 2.5 goes to row 2,
    // and 3.5 to row 4. The row can come out negative or past the grid, so callers check it before
    // indexing.
    const int row = engine::RoundHalfEven(static_cast<double>(rowQuotient));
    const float xOffset = (row & 1) ? cellWidth * 0.5f : 0.0f;
    const float colQuotient = (local.x - startX - xOffset) / cellWidth;
    int col = engine::RoundHalfEven(static_cast<double>(colQuotient));
    const int lastCol = LastColumn(row);
    if (col < 0)
        col = 0;
    if (col > lastCol)
        col = lastCol;
    return {row, col};
}

CellPos Board::NearestCell(engine::Vec3 world) const {
    return Geometry().NearestCell(board.ToLocal(world));
}

void Board::SetBoardWorldY(float y) {
    // Starting at node 1 converts the target through the ancestors only, which gives the parent's
    // units that node 0's position is kept in. Starting at 0 would mix in the board's own current
    // position.
    board.nodes[0].position = ToLocalFrom(board, 1, {0.0f, y, 0.0f});
}

void Board::Place(CellPos cell, const Colours& colours) {
    // The grid grows by a single row per call, so a landed bubble can open the row just below the
    // last one.
    if (cell.row >= rowCount())
        rows.emplace_back();
    if (cell.row < 0 || cell.row >= rowCount() || cell.col < 0 || cell.col >= kColumns)
        return;
    Cell& c = at(cell);
    // An occupied cell keeps its bubble, and no serial is used up.
    if (c.filled)
        return;
    c.filled = true;
    c.colours = colours;
    c.serial = nextSerial++;
}

// Resets colours and serial along with the filled flag. The row remains even when it becomes
// empty, and nextSerial does not go back, so serials are not reused.
void Board::Clear(CellPos cell) {
    if (Inside(cell.row, cell.col))
        at(cell) = Cell{};
}

// The serial is left alone, so the bubble keeps its place in the neighbour order.
void Board::Recolour(CellPos cell, const Colours& colours) {
    if (Filled(cell.row, cell.col))
        at(cell).colours = colours;
}

void Board::PlaceField(const Transform& canvas) {
    TransformChain onCanvas;
    onCanvas.nodes[0] = canvas;
    onCanvas.count = 1;
    leftWall = BoxOnChain(onCanvas, {-kWallInnerX - 100.0f, kWallCentreY}, kWallSize, kBoardLayer);
    rightWall = BoxOnChain(onCanvas, {kWallInnerX + 100.0f, kWallCentreY}, kWallSize, kBoardLayer);
    // The stop line is on layer 0, unlike the walls, which share the board's layer.
    fireStop = BoxOnChain(onCanvas, kFireStopPosition, kFireStopSize, 0);

    launcher.nodes[0] = Transform{{kLauncherPosition.x, kLauncherPosition.y, 0.0f}};
    launcher.nodes[1] = canvas;
    launcher.count = 2;
    // Node 0 is saved before the chain is rewritten, so laying the field out again does not lose
    // the board's height; a chain with no nodes yet starts from the default placement.
    const Transform own = board.count > 0 ? board.nodes[0] : Transform{};
    board.nodes[0] = own;
    board.nodes[1] = Transform{{kBoardAreaPosition.x, kBoardAreaPosition.y, 0.0f}};
    board.nodes[2] = canvas;
    board.count = 3;
}

Board Board::FromLayout(LayoutView layout, engine::Vec2 screen) {
    Board b;
    // The canvas: centred on the world origin, one canvas unit = its scale in world units. It
    // matches the width up to 9:16 and the height on wider screens (progress::Awake).
    const float ratio = screen.x / screen.y;
    const float lw = std::log2(screen.x / kReferenceWidth);
    const float lh = std::log2(screen.y / kReferenceHeight);
    const float match = ratio > kPortrait ? 1.0f : 0.0f;
    // The blend is done on logarithms, then turned into world units. With match 1 the screen
    // height cancels out and the scale is always 10 / 2208; with match 0 it is (width / 1242) *
    // (10 / height).
    const float s = std::exp2(lw + (lh - lw) * match) * (kWorldHeight / screen.y);
    const Transform canvas{{0.0f, 0.0f, 0.0f}, {s, s, 1.0f}, 0.0f};
    if (ratio < kPortrait) {
        // On a narrow screen the radii shrink by the same factor as the canvas: at 1242 x 2688, f
        // is 2688 / 2208, about 1.217.
        const float f = (kReferenceWidth / screen.x) / (kReferenceHeight / screen.y);
        b.bombRadius /= f;
        b.bubbleRadius /= f;
    }

    // Has to come before the measures: minY reads the stop line it sets, and CellWorld needs the
    // board's full chain.
    b.PlaceField(canvas);
    b.minY = b.fireStop.centre.y;

    int built = 0;
    for (int row = 0; row < layout.rows(); ++row) {
        const int colCount = row % 2 == 1 ? 10 : 11;
        for (int col = 0; col < colCount; ++col) {
            const int code = layout.cell(row, col);
            if (code < 1 || code > kCodesWithBubble)
                continue;
            ++built;
            b.Place({row, col}, Colours::OfCode(code));
        }
    }
    b.bubbleTotal = static_cast<float>(built);

    auto firstFilled = [&](int row) { return b.FirstFilledColumn(row); };
    const int a = firstFilled(0);
    const int c = firstFilled(1);
    float boardY = kBoardRestY;
    // Each row beyond kRestingRows raises the board by one row height and each missing row lowers
    // it, so the bottom row rests at the same height whatever the row count.
    if (b.rowCount() != kRestingRows) {
        const float diffY = a >= 0 && c >= 0 ? b.CellCentre(0, a).y - b.CellCentre(1, c).y : b.gridHeight;
        boardY += diffY * static_cast<float>(b.rowCount() - kRestingRows);
    }
    // Set before yLowest is taken, because CellWorld includes the board's height.
    b.board.nodes[0].position = {0.0f, boardY, 0.0f};
    // The world height of a row is measured between two real cells when rows 0 and 1 both hold a
    // bubble, else worked out from the cell height and the chain's scale.
    b.yDiff = a >= 0 && c >= 0 ? b.CellWorld(0, a).y - b.CellWorld(1, c).y : b.gridHeight * b.board.Scale().y;
    // Searches upward for the lowest row with a bubble; on a board without bubbles yLowest keeps
    // its default of 0.
    for (int row = b.rowCount() - 1; row >= 0; --row) {
        const int col = firstFilled(row);
        if (col >= 0) {
            b.yLowest = b.CellWorld(row, col).y;
            break;
        }
    }
    return b;
}

}  // namespace game::rules
