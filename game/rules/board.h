// The board as a plain value: the grid's cells with their colour sets, the transforms that place
// the board and the launcher in the world, the walls, the ceiling and the stop line of the fire
// bubble, and the measures taken when the board came to rest. The rules of play (rules.h) read and
// change it; it holds no scene node and no task.
//
// Units: "board units" are the local units of the board (the scene's Checkerboard: cell centres,
// the ceiling's box); "world units" are the physics' units (10 to the screen's height). Every
// world position is worked out with the same single-precision steps as the scene tree's
// LocalToWorld / WorldToLocal, so the rules see the very numbers the scene's queries see.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/world_box.h"
#include "game/data/layout_view.h"
#include "game/rules/field.h"

namespace game::rules {

/// Cells per grid row; odd rows use columns 0..9.
inline constexpr int kColumns = 11;

/// The last column of a row: 10 on even rows, 9 on odd rows (they sit half a cell to the right).
inline constexpr int LastColumn(int row) {
    return (row & 1) ? 9 : 10;
}

/// A small ordered set of colours (1..6 for the catalogue; other codes count as themselves).
struct Colours {
    static constexpr int kCapacity = 8;
    std::array<uint8_t, kCapacity> values{};
    uint8_t count = 0;

    bool empty() const { return count == 0; }
    int front() const { return values[0]; }
    bool Contains(int c) const {
        for (int i = 0; i < count; ++i) {
            if (values[i] == c)
                return true;
        }
        return false;
    }
    /// Appends `c` unless it is already there (or the set is full).
    void Add(int c) {
        if (!Contains(c) && count < kCapacity)
            values[count++] = static_cast<uint8_t>(c);
    }
    /// True when the two sets share a colour.
    bool Matches(const Colours& o) const {
        for (int i = 0; i < count; ++i) {
            if (o.Contains(values[i]))
                return true;
        }
        return false;
    }
    bool operator==(const Colours& o) const {
        if (count != o.count)
            return false;
        for (int i = 0; i < count; ++i) {
            if (values[i] != o.values[i])
                return false;
        }
        return true;
    }
    /// The colour set of a layout cell code: codes 7..21 are the fifteen pairs in lexicographic
    /// order, any other code c is {c}.
    static Colours OfCode(int code);
    /// {1, 2, 3, 4, 5, 6}: what a universal bubble touching no bubble counts as.
    static Colours All();
    static Colours One(int c) {
        Colours s;
        s.Add(c);
        return s;
    }
};

/// One grid cell. `serial` orders the bubbles as the physics registered their colliders (board
/// bubbles in build order, each landed shot after them), which is the order every neighbour query
/// reports them in.
struct Cell {
    bool filled = false;
    Colours colours;
    uint32_t serial = 0;
};

using Row = std::array<Cell, kColumns>;

/// A grid position.
struct CellPos {
    int row = -1;
    int col = -1;
    bool valid() const { return row >= 0; }
    bool operator==(const CellPos&) const = default;
};

/// The grid's geometry alone, in board units: the one place a cell's centre and the cell rule are
/// written (the rules' board and the scene's controller both use it).
struct GridGeometry {
    float startX = 0.0f;
    float cellWidth = 0.0f;   ///< between neighbours in a row; odd rows sit half a cell right
    float cellHeight = 0.0f;  ///< between rows, downwards

    engine::Vec3 CellCentre(int row, int col) const {
        const float xOffset = (row & 1) ? cellWidth * 0.5f : 0.0f;
        return {startX + cellWidth * static_cast<float>(col) + xOffset,
                0.0f - cellHeight * static_cast<float>(row), 0.0f};
    }
    /// The nearest cell of a point in board units: row not clamped, column clamped to the row.
    CellPos NearestCell(engine::Vec3 local) const;
};

/// One node's placement in its parent, as the scene tree keeps it.
struct Transform {
    engine::Vec3 position;
    engine::Vec3 scale{1.0f, 1.0f, 1.0f};
    float rotationZ = 0.0f;  ///< degrees
};

/// A node and its ancestors up to the root: node 0 is the node whose local units are converted,
/// the last one the root. Conversions take the tree's steps in the tree's order.
struct TransformChain {
    static constexpr int kCapacity = 6;
    std::array<Transform, kCapacity> nodes{};
    int count = 0;

    /// A point in node 0's local units, in world units (SceneTree::LocalToWorld).
    engine::Vec3 ToWorld(engine::Vec3 local) const;
    /// A world point in node 0's local units (SceneTree::WorldToLocal).
    engine::Vec3 ToLocal(engine::Vec3 world) const;
    /// The product of the scales (SceneTree::WorldScale).
    engine::Vec3 Scale() const;
};

/// Which special bubble a shot is; None for a plain bubble.
enum class Special : int { None = -1, Bomb = 0, Lightning = 1, Universal = 2, Fire = 3 };

/// The board and everything of the field the rules need. A new field goes into SameBoard too.
struct Board {
    // ---- the grid ----
    /// Row 0 is the top row; rows only grow at the bottom.
    std::vector<Row> rows;
    /// The serial the next landed bubble gets.
    uint32_t nextSerial = 0;

    // ---- geometry (board units unless named) ----
    float gridWidth = kCellWidth;
    float gridHeight = kCellHeight;
    float startX = kStartX;
    /// The board node and its ancestors; node 0's position.y is the board's height, which the
    /// board's advance changes.
    TransformChain board;
    /// The launcher node and its ancestors; the loaded bubble rests at `loadedPlace` in it.
    TransformChain launcher;
    engine::Vec3 loadedPlace = kLoadedPlace;
    /// The ceiling's box in board units (centre and size): it rides on the board.
    engine::Vec2 ceilingCentre = kCeilingCentre;
    engine::Vec2 ceilingSize = kCeilingSize;
    /// The walls and the fire bubble's stop line, in world units.
    engine::WorldBox leftWall;
    engine::WorldBox rightWall;
    engine::WorldBox fireStop;
    /// Whether the walls and the ceiling take part in the queries (a scene may switch one off).
    bool leftWallOn = true;
    bool rightWallOn = true;
    bool ceilingOn = true;
    /// Other boxes on the aim's layer (world units), neither bubbles nor the field's: a ray that
    /// meets one ends the path there.
    std::vector<engine::WorldBox> obstacles;
    /// Each bubble's trigger box in board units: width and height, and the offset of its centre
    /// from the cell centre; the end cells of odd rows reach toward the walls.
    engine::Vec2 boxSize{106.0f, 100.0f};
    engine::Vec2 boxOffset{0.0f, 4.0f};
    engine::Vec2 endBoxSize{157.0f, 100.0f};
    float endBoxOffsetX = 26.0f;

    // ---- measures (world units) ----
    float bubbleRadius = kBubbleRadius;
    float bombRadius = kBombRadius;
    /// World height of one row, the lowest row's height at rest, and the lowest height of row 0.
    float yDiff = 0.0f;
    float yLowest = 0.0f;
    float minY = 0.0f;
    /// Bubbles on the board when it was built (the progress bar's whole).
    float bubbleTotal = 0.0f;

    // ---- grid access ----
    int rowCount() const { return static_cast<int>(rows.size()); }
    bool Inside(int row, int col) const {
        return row >= 0 && row < rowCount() && col >= 0 && col <= LastColumn(row);
    }
    bool Filled(int row, int col) const {
        return Inside(row, col) && rows[static_cast<size_t>(row)][static_cast<size_t>(col)].filled;
    }
    const Cell& at(CellPos p) const { return rows[static_cast<size_t>(p.row)][static_cast<size_t>(p.col)]; }
    Cell& at(CellPos p) { return rows[static_cast<size_t>(p.row)][static_cast<size_t>(p.col)]; }
    /// Bubbles in the grid.
    int BubblesInGrid() const;
    /// The first filled column of a row, or -1 (for a row past the grid too).
    int FirstFilledColumn(int row) const;

    // ---- geometry ----
    /// A cell's centre in board units (board::CalculateBubblePosition).
    engine::Vec3 CellCentre(int row, int col) const { return Geometry().CellCentre(row, col); }
    GridGeometry Geometry() const { return {startX, gridWidth, gridHeight}; }
    /// A cell's centre in world units.
    engine::Vec3 CellWorld(int row, int col) const { return board.ToWorld(CellCentre(row, col)); }
    /// A cell's trigger box in world units, as the physics sees it.
    engine::WorldBox CellBox(int row, int col) const;
    /// The ceiling's box in world units.
    engine::WorldBox CeilingBox() const;
    /// The nearest cell of a world point: row not clamped, column clamped to the row
    /// (board::NearestCell).
    CellPos NearestCell(engine::Vec3 world) const;
    /// The board's height: the board node's world y.
    float BoardWorldY() const { return board.ToWorld({}).y; }
    /// Puts the board node at world height `y` (x 0), as SceneTree::SetWorldPosition does.
    void SetBoardWorldY(float y);
    /// The loaded bubble's world position.
    engine::Vec3 LoadedWorld() const { return launcher.ToWorld(loadedPlace); }

    // ---- building ----
    /// Fills `cell` with `colours` and the next serial, growing the grid by a row when `row` is
    /// one past its end (board::addBubble for a landed shot).
    void Place(CellPos cell, const Colours& colours);
    /// Empties a cell.
    void Clear(CellPos cell);
    /// Gives a filled cell new colours (the universal bubble takes those of what it touches).
    void Recolour(CellPos cell, const Colours& colours);
    /// Keeps the first `count` rows (the advance drops the empty rows at the bottom).
    void KeepRows(size_t count) { rows.resize(count); }

    /// Lays the field out on a canvas placed in the world by `canvas`: the walls, the stop line,
    /// the launcher's and the board's chains of transforms (the board keeps its own height). The
    /// measures are left as they are.
    void PlaceField(const Transform& canvas);

    /// The board of a layout as the game scene builds it on a screen of `screen` pixels, once it has
    /// slid into place: the scene's field numbers, build-order serials, the measures and radii.
    static Board FromLayout(LayoutView layout, engine::Vec2 screen = {1242.0f, 2208.0f});
};

/// True when every field of the two boards holds the same value, numbers bit for bit (Vec2's and
/// Vec3's own == allow a small difference): what the rules work out on one holds for the other.
bool SameBoard(const Board& a, const Board& b);

}  // namespace game::rules
