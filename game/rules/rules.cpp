#include "game/rules/rules.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <span>

#include "engine/physics/circle_cast.h"
#include "engine/physics/ray_cast.h"
#include "game/rules/layers.h"

namespace game::rules {

namespace {

constexpr int kMaxCasts = 10;
constexpr float kCastDistance = 100.0f;
/// Bounce points stand this far off the wall (world units), so the next ray starts clear of it.
constexpr float kBounceOffset = 0.1f;
// World units per second. At a dt of 1/60 a flight step is 0.2 long.
constexpr float kFlightSpeed = 12.0f;
constexpr float kFireSpeed = 8.0f;
// A path point closer than this counts as reached, and the walk turns to the next one.
constexpr float kPointReached = 0.1f;
/// A quiet landing this far (world units) below the lowest line has made a new row under the stack.
constexpr float kBelowLowestMargin = 0.05f;
/// Between these radii (board units) a bubble's circle touches the trigger boxes of its six
/// neighbouring cells and no others: the nearest neighbour box lies at 50.8, the nearest other
/// one at 108.8. The scene's bubble radius is 55.2 on every screen.
constexpr float kNeighbourReachMin = 51.5f;
constexpr float kNeighbourReachMax = 108.0f;

// Row-major slot of a cell in the arrays made by ResetMarks: with 11 columns, row 2, column 3 is
// slot 25. Nothing is checked here, so pass only cells that are on the board. NeighbourGroup::Slot
// uses another layout, and the two must not be mixed on one array.
int Index(CellPos p) {
    return p.row * kColumns + p.col;
}

/// The physics' circle-box contact test (engine/physics/overlap.cpp), step for step.
bool CircleTouchesBox(const engine::WorldBox& box, engine::Vec2 centre, float radius) {
    const engine::Vec2 min = box.centre - box.halfSize;
    const engine::Vec2 max = box.centre + box.halfSize;
    const engine::Vec2 closest{engine::Clamp(centre.x, min.x, max.x), engine::Clamp(centre.y, min.y, max.y)};
    return (centre - closest).SqrMagnitude() <= radius * radius;
}

/// True when a circle of `radius` around any cell centre touches exactly the six neighbour cells.
bool NeighbourReach(const Board& board, float radius) {
    const engine::Vec3 s = board.board.Scale();
    // The limits are in board units, so they hold only under an even scale. A scale of zero has to
    // be turned away before the division below.
    if (s.x != s.y || s.x == 0.0f)
        return false;
    // World radius back to board units: 0.552 at a scale of 0.01 is 55.2, which lies within the
    // limits.
    const float reach = radius / std::fabs(s.x);
    return reach >= kNeighbourReachMin && reach <= kNeighbourReachMax;
}

/// The rows whose boxes a circle of `radius` around `centre` (world units) may touch.
std::pair<int, int> RowWindow(const Board& board, engine::Vec2 centre, float radius) {
    // Rows run downwards from the board's origin, so local y is negated to get a row number. The
    // window is generous on purpose, by a box height and a row on each side, because callers still
    // test each box. With a row height of 100, a local y of -250 and a reach of 60, the edges are
    // 1.9 and 3.1 and the window is rows 0 to 5, cut to the grid. A circle far off the grid gives
    // from > to, and the callers' loops then do nothing.
    const engine::Vec3 local = board.board.ToLocal({centre.x, centre.y, 0.0f});
    const engine::Vec3 s = board.board.Scale();
    const float reach = radius / std::max(std::fabs(s.y), 1e-12f) + board.boxSize.y;
    const float top = -(local.y + reach) / board.gridHeight;
    const float bottom = -(local.y - reach) / board.gridHeight;
    const int from = std::max(0, static_cast<int>(std::floor(top)) - 1);
    const int to = std::min(board.rowCount() - 1, static_cast<int>(std::ceil(bottom)) + 1);
    return {from, to};
}

// Serials stand for the order in which colliders were registered, which is the order the physics
// reports touches in. `last` is one past the end, and every cell in the range must be on the
// board.
void SortBySerial(const Board& board, CellPos* first, CellPos* last) {
    std::sort(first, last, [&](CellPos a, CellPos b) { return board.at(a).serial < board.at(b).serial; });
}

/// The filled cells touching a cell's circle, itself included, in serial order, into `out` (at most
/// 7). The caller knows NeighbourReach holds: every filled neighbour cell touches, no other does.
int NeighbourCells(const Board& board, CellPos cell, std::array<CellPos, 7>& out) {
    const int shift = (cell.row & 1) ? 0 : -1;
    const CellPos candidates[7] = {cell,
                                   {cell.row, cell.col - 1},
                                   {cell.row, cell.col + 1},
                                   {cell.row - 1, cell.col + shift},
                                   {cell.row - 1, cell.col + shift + 1},
                                   {cell.row + 1, cell.col + shift},
                                   {cell.row + 1, cell.col + shift + 1}};
    int n = 0;
    uint32_t serials[7];
    for (const CellPos c : candidates) {
        if (!board.Filled(c.row, c.col))
            continue;
        // Insertion by serial: at most seven.
        const uint32_t serial = board.at(c).serial;
        int j = n - 1;
        while (j >= 0 && serials[j] > serial) {
            serials[j + 1] = serials[j];
            out[static_cast<size_t>(j + 1)] = out[static_cast<size_t>(j)];
            --j;
        }
        serials[j + 1] = serial;
        out[static_cast<size_t>(j + 1)] = c;
        ++n;
    }
    return n;
}

// Sizes and zeroes one mark per cell, with a spare row below the last. Call it again once the
// board has gained rows, or Index can run past the end.
void ResetMarks(const Board& board, std::vector<uint8_t>& marks) {
    marks.assign(static_cast<size_t>(board.rowCount() + 1) * kColumns, 0);
}

/// The cells' trigger boxes (Board::CellBox), each centre coordinate worked out once: on a chain
/// with no rotation a box's x follows from its column and its row's parity alone, and its y from
/// its row alone. With a rotation anywhere on the chain every box is worked out whole.
class GridBoxes {
public:
    explicit GridBoxes(const Board& board) : board_(board) {
        for (int i = 0; i < board.board.count; ++i)
            flat_ = flat_ && board.board.nodes[static_cast<size_t>(i)].rotationZ == 0.0f;
    }

    engine::WorldBox At(int row, int col) {
        if (!flat_)
            return board_.CellBox(row, col);
        const size_t parity = static_cast<size_t>(row & 1);
        const size_t c = static_cast<size_t>(col);
        if (!known_[parity][c]) {
            const engine::WorldBox box = board_.CellBox(row & 1, col);
            x_[parity][c] = box.centre.x;
            halfX_[parity][c] = box.halfSize.x;
            halfY_[parity][c] = box.halfSize.y;
            known_[parity][c] = true;
        }
        if (row != row_) {
            row_ = row;
            rowY_ = board_.CellBox(row, 1).centre.y;
        }
        engine::WorldBox box;
        box.layer = kBoardLayer;
        box.centre = {x_[parity][c], rowY_};
        box.halfSize = {halfX_[parity][c], halfY_[parity][c]};
        return box;
    }

private:
    const Board& board_;
    bool flat_ = true;
    // Read only once known; left unset until then.
    float x_[2][kColumns], halfX_[2][kColumns], halfY_[2][kColumns];
    bool known_[2][kColumns] = {};
    int row_ = -1;
    float rowY_ = 0.0f;
};

/// The nearest box a ray meets among the walls, the ceiling and the bubbles (the scene's ray cast
/// on the aim's layer): nearest first, ties to the collider registered first (the walls and the
/// ceiling, then the bubbles by serial).
struct CastHit {
    engine::RayHit ray;
    // Tells which of the next two fields counts: `cell` for a bubble, `statik` for anything else.
    HitKind kind = HitKind::None;
    CellPos cell;
    // 0 is the left wall, 1 the right wall, 2 the ceiling and 3 upwards the obstacles in their
    // order; -1 means a bubble or no hit.
    int statik = -1;
};

std::optional<CastHit> CastRay(const Board& board, engine::Vec2 origin, engine::Vec2 direction,
                               float distance) {
    // The field's boxes in the order registered, then the obstacles; nearest first, ties to the
    // first.
    std::optional<CastHit> best;
    const engine::PreparedRay ray(origin, direction, distance, kBoardMask);
    GridBoxes boxes(board);
    auto consider = [&](const engine::WorldBox& box, int index, HitKind kind) {
        const auto h = ray.Hit(box);
        if (h && (!best || h->distance < best->ray.distance))
            best = CastHit{*h, kind, {}, index};
    };
    if (board.leftWallOn)
        consider(board.leftWall, 0, HitKind::Edge);
    if (board.rightWallOn)
        consider(board.rightWall, 1, HitKind::Edge);
    if (board.ceilingOn)
        consider(board.CeilingBox(), 2, HitKind::Top);
    for (size_t i = 0; i < board.obstacles.size(); ++i)
        consider(board.obstacles[i], 3 + static_cast<int>(i), HitKind::Other);
    uint32_t bestSerial = 0;
    // The ray climbs (the aim holds within 80 degrees of straight up, and the walls keep the
    // climb): a row whose boxes lie wholly below the origin cannot be met, and once a hit is found
    // no row whose boxes begin above it can be nearer.
    const bool climbs = direction.y > 0.0f;
    for (int row = board.rowCount() - 1; row >= 0; --row) {
        const engine::WorldBox rowBox = boxes.At(row, 1);
        const float bottom = rowBox.centre.y - rowBox.halfSize.y;
        const float top = rowBox.centre.y + rowBox.halfSize.y;
        if (climbs) {
            if (top < origin.y)
                continue;
            if (best && bottom > best->ray.point.y)
                break;
        }
        const Row& cells = board.rows[static_cast<size_t>(row)];
        for (int col = 0; col <= LastColumn(row); ++col) {
            const Cell& cell = cells[static_cast<size_t>(col)];
            if (!cell.filled)
                continue;
            const auto h = ray.Hit(boxes.At(row, col));
            if (!h)
                continue;
            const bool nearer = !best || h->distance < best->ray.distance ||
                                (h->distance == best->ray.distance && best->kind == HitKind::Bubble &&
                                 cell.serial < bestSerial);
            if (nearer) {
                best = CastHit{*h, HitKind::Bubble, {row, col}, -1};
                bestSerial = cell.serial;
            }
        }
    }
    return best;
}

/// SetWorldPosition then WorldPosition of a bubble on the launcher: the point through the
/// launcher's local units and back.
engine::Vec3 ThroughLauncher(const Board& board, engine::Vec3 world) {
    // The round trip is not a no-op: it can change the last bits of a float, and those bits can
    // decide whether a later frame touches or not.
    return board.launcher.ToWorld(board.launcher.ToLocal(world));
}

/// True when a bubble's box touches the circle, stopping at the first one.
bool AnyBubbleTouches(const Board& board, engine::Vec2 centre, float radius,
                      const std::vector<uint8_t>* gone) {
    if (board.rows.empty())
        return false;
    const auto [from, to] = RowWindow(board, centre, radius);
    for (int row = from; row <= to; ++row) {
        // A row's boxes share their lower and upper edge: when the circle's height alone keeps it
        // off them, it touches none of the row (the test adds the x part, never less than 0).
        const engine::WorldBox rowBox = board.CellBox(row, 1);
        const float dy = centre.y - engine::Clamp(centre.y, rowBox.centre.y - rowBox.halfSize.y,
                                                  rowBox.centre.y + rowBox.halfSize.y);
        if (dy * dy > radius * radius)
            continue;
        for (int col = 0; col <= LastColumn(row); ++col) {
            if (!board.Filled(row, col) || (gone && (*gone)[static_cast<size_t>(Index({row, col}))]))
                continue;
            if (CircleTouchesBox(board.CellBox(row, col), centre, radius))
                return true;
        }
    }
    return false;
}

bool AnyFieldBoxTouches(const Board& board, const engine::WorldBox& ceiling, engine::Vec2 centre,
                        float radius) {
    return (board.leftWallOn && CircleTouchesBox(board.leftWall, centre, radius)) ||
           (board.rightWallOn && CircleTouchesBox(board.rightWall, centre, radius)) ||
           CircleTouchesBox(board.fireStop, centre, radius) ||
           (board.ceilingOn && CircleTouchesBox(ceiling, centre, radius));
}

bool AnyFieldBoxTouches(const Board& board, engine::Vec2 centre, float radius) {
    return AnyFieldBoxTouches(board, board.CeilingBox(), centre, radius);
}

// Flood fill with an explicit stack. Marks already in `linked` are kept, so several starts can
// share one array, and a marked cell is not entered again. With `neighbours` set the caller must
// mark `start` itself, since a cell is not among its own six neighbours: a lone bubble would
// otherwise stay unmarked. In the box route a bubble touches its own circle and so gets marked
// here.
void LinkFrom(const Board& board, CellPos start, float radius, bool neighbours, std::vector<uint8_t>& linked,
              std::vector<CellPos>& stack, std::vector<CellPos>& buffer) {
    stack.clear();
    stack.push_back(start);
    while (!stack.empty()) {
        const CellPos c = stack.back();
        stack.pop_back();
        auto visit = [&](CellPos n) {
            uint8_t& mark = linked[static_cast<size_t>(Index(n))];
            // Marking when a cell is pushed, not when it is popped, keeps a cell with several
            // linked neighbours from being stacked once for each of them.
            if (!mark) {
                mark = 1;
                stack.push_back(n);
            }
        };
        if (neighbours) {
            // Every filled neighbour cell touches (NeighbourReach): no box test needed.
            const int shift = (c.row & 1) ? 0 : -1;
            const CellPos around[6] = {{c.row, c.col - 1},         {c.row, c.col + 1},
                                       {c.row - 1, c.col + shift}, {c.row - 1, c.col + shift + 1},
                                       {c.row + 1, c.col + shift}, {c.row + 1, c.col + shift + 1}};
            for (const CellPos n : around) {
                if (board.Filled(n.row, n.col))
                    visit(n);
            }
        } else {
            // `buffer` is refilled for each popped cell, so it must not be the same vector as
            // `stack`, which grows while `buffer` is being read.
            TouchingCells(board, board.CellWorld(c.row, c.col).xy(), radius, buffer);
            for (const CellPos n : buffer) visit(n);
        }
    }
}

/// The group search where every filled neighbour touches (NeighbourReach). A cell matches when
/// it is on the grid, filled, and shares a colour. The group is listed depth first: from each cell
/// the walk goes on to its open (matching, not yet found) candidate of lowest serial, as the
/// physics orders what touches, and back to the cell it came from once none is left. Candidates
/// only ever close, so that candidate is the one a list made on arrival would give next.
///
/// The scratch holds, for each padded row (rows -2 .. rowCount + 1, so that every neighbour of a
/// start from row -1 to one past the grid has one), whether its matches are worked out and its
/// open mask (bit col + 1, so that columns -1 and 11 stay clear), then for each padded cell the
/// candidate it was reached as, to walk back. A group the size of the board is found in a few
/// microseconds this way: each step reads a cell's seven candidates as three masks, and no
/// recursion or per-cell list is kept.
struct NeighbourGroup {
    static constexpr size_t kRowBytes = 3;
    static constexpr int kStride = kColumns + 2;
    const Board& board;
    const Colours& colours;
    uint8_t* rows;
    uint8_t* reachedAs;
    std::vector<CellPos>& out;

    static size_t Bytes(const Board& board) {
        const size_t padded = static_cast<size_t>(board.rowCount() + 4);
        return padded * kRowBytes + padded * kStride;
    }

    uint8_t* RowOf(int row) const { return rows + static_cast<size_t>(row + 2) * kRowBytes; }
    uint8_t& ReachedAs(CellPos c) const {
        return reachedAs[static_cast<size_t>((c.row + 2) * kStride + (c.col + 1))];
    }

    /// Flags in a row's first byte.
    static constexpr uint8_t kMatchesKnown = 1;
    static constexpr uint8_t kOrderKnown = 2;
    static constexpr uint8_t kInOrder = 4;

    /// The open matches of `row` (worked out on first use).
    uint16_t Open(int row) const {
        uint8_t* r = RowOf(row);
        if (!(r[0] & kMatchesKnown)) {
            r[0] |= kMatchesKnown;
            uint16_t mask = 0;
            if (row >= 0 && row < board.rowCount()) {
                const Row& cells = board.rows[static_cast<size_t>(row)];
                for (int col = 0; col <= LastColumn(row); ++col) {
                    const Cell& cell = cells[static_cast<size_t>(col)];
                    if (cell.filled && cell.colours.Matches(colours))
                        mask = static_cast<uint16_t>(mask | (1u << (col + 1)));
                }
            }
            std::memcpy(r + 1, &mask, sizeof mask);
            return mask;
        }
        uint16_t mask;
        std::memcpy(&mask, r + 1, sizeof mask);
        return mask;
    }

    /// True when the bubbles of the rows around `row` have rising serials in reading order, so that
    /// any cell's candidates there are in serial order already, as a board's own bubbles are (a
    /// landed shot's serial may break it).
    bool InOrderAround(int row) const {
        uint8_t* r = RowOf(row);
        if (!(r[0] & kOrderKnown)) {
            r[0] |= kOrderKnown;
            bool inOrder = true;
            bool any = false;
            uint32_t last = 0;
            for (int i = std::max(row - 1, 0); i <= std::min(row + 1, board.rowCount() - 1); ++i) {
                for (const Cell& cell : board.rows[static_cast<size_t>(i)]) {
                    if (!cell.filled)
                        continue;
                    inOrder = inOrder && (!any || cell.serial > last);
                    any = true;
                    last = cell.serial;
                }
            }
            if (inOrder)
                r[0] |= kInOrder;
        }
        return (r[0] & kInOrder) != 0;
    }

    /// The mask is read and written whole: a store of one byte of it would stall the next read.
    void Close(CellPos c) const {
        uint8_t* r = RowOf(c.row);
        uint16_t mask;
        std::memcpy(&mask, r + 1, sizeof mask);
        mask = static_cast<uint16_t>(mask & ~(1u << (c.col + 1)));
        std::memcpy(r + 1, &mask, sizeof mask);
    }

    /// Candidate k of `cell`: the two above, the row's three (the cell itself in the middle), the
    /// two below.
    static CellPos Candidate(CellPos cell, int k) {
        static constexpr int kRow[7] = {-1, -1, 0, 0, 0, 1, 1};
        // Column steps on an even row; an odd row's neighbours above and below sit one further right.
        static constexpr int kCol[7] = {-1, 0, -1, 0, 1, -1, 0};
        static constexpr int kOddShift[7] = {1, 1, 0, 0, 0, 1, 1};
        const size_t i = static_cast<size_t>(k);
        return {cell.row + kRow[i], cell.col + kCol[i] + ((cell.row & 1) ? kOddShift[i] : 0)};
    }

    /// The cell whose candidate k is `c`.
    static CellPos CameFrom(CellPos c, int k) {
        if (k == 3)
            return c;
        if (k == 2 || k == 4)
            return {c.row, c.col + (k == 2 ? 1 : -1)};
        const int row = k < 3 ? c.row + 1 : c.row - 1;
        const int shift = (row & 1) ? 0 : -1;
        return {row, c.col - shift - ((k == 1 || k == 6) ? 1 : 0)};
    }

    /// The open candidates of `cell`, bit k for candidate k.
    unsigned OpenAround(CellPos cell) const {
        const int shift = (cell.row & 1) ? 0 : -1;
        const unsigned side = static_cast<unsigned>(cell.col + shift + 1);
        return ((Open(cell.row - 1) >> side) & 3u) |
               (((Open(cell.row) >> static_cast<unsigned>(cell.col)) & 7u) << 2) |
               (((Open(cell.row + 1) >> side) & 3u) << 5);
    }

    void From(CellPos start) {
        CellPos at = start;
        // How many steps the walk is away from `start`; the start may be met as its own candidate.
        int depth = 0;
        for (;;) {
            const unsigned open = OpenAround(at);
            if (open == 0) {
                if (depth == 0)
                    return;
                at = CameFrom(at, ReachedAs(at));
                --depth;
                continue;
            }
            int pick = std::countr_zero(open);
            if (!InOrderAround(at.row)) {
                uint32_t lowest = board.at(Candidate(at, pick)).serial;
                for (unsigned bits = open & (open - 1); bits != 0; bits &= bits - 1) {
                    const int k = std::countr_zero(bits);
                    const uint32_t serial = board.at(Candidate(at, k)).serial;
                    if (serial < lowest) {
                        lowest = serial;
                        pick = k;
                    }
                }
            }
            const CellPos next = Candidate(at, pick);
            Close(next);
            out.push_back(next);
            ReachedAs(next) = static_cast<uint8_t>(pick);
            at = next;
            ++depth;
        }
    }
};

void GroupByNeighbours(const Board& board, CellPos start, const Colours& colours, std::vector<CellPos>& out,
                       std::vector<uint8_t>& marks) {
    marks.assign(NeighbourGroup::Bytes(board), 0);
    if (start.row < -1 || start.row > board.rowCount() || start.col < 0 || start.col >= kColumns)
        return;
    uint8_t* rows = marks.data();
    const size_t rowBytes = static_cast<size_t>(board.rowCount() + 4) * NeighbourGroup::kRowBytes;
    NeighbourGroup{board, colours, rows, rows + rowBytes, out}.From(start);
}

// The same depth-first search as NeighbourGroup, for radii at which the boxes have to be tested.
// `marks` must be in the Index layout and zeroed by the caller.
void GroupFrom(const Board& board, CellPos cell, const Colours& colours, bool neighbours,
               std::vector<CellPos>& out, std::vector<uint8_t>& marks) {
    std::array<CellPos, 7> near{};
    int n = 0;
    // Local to each call on purpose: the recursion in the loop below would overwrite a shared list
    // while it is still being read.
    std::vector<CellPos> wide;
    if (neighbours) {
        n = NeighbourCells(board, cell, near);
    } else {
        TouchingCells(board, board.CellWorld(cell.row, cell.col).xy(), board.bubbleRadius, wide);
    }
    const int count = neighbours ? n : static_cast<int>(wide.size());
    for (int i = 0; i < count; ++i) {
        const CellPos c = neighbours ? near[static_cast<size_t>(i)] : wide[static_cast<size_t>(i)];
        if (!board.at(c).colours.Matches(colours))
            continue;
        uint8_t& mark = marks[static_cast<size_t>(Index(c))];
        if (mark)
            continue;
        // Marked before the recursion: this cell touches its own circle and its neighbours', and
        // without the mark the search would never end.
        mark = 1;
        out.push_back(c);
        GroupFrom(board, c, colours, neighbours, out, marks);
    }
}

}  // namespace

// ---- aim ----

float AimAngle(engine::Vec2 direction) {
    return engine::Vec2::SignedAngle({0.0f, 1.0f}, direction);
}

// Both limits are allowed, and a NaN angle is refused because it fails the comparisons. CastRay's
// row skipping counts on aims within this range.
bool IsAimAllowed(float angleDegrees) {
    return angleDegrees >= -80.0f && angleDegrees <= 80.0f;
}

engine::Vec3 AimDirectionTowards(const Board& board, engine::Vec3 worldPoint) {
    // The length is taken with z and z is dropped afterwards, so the result can be shorter than 1:
    // an offset of (3, 0, 4) gives (0.6, 0, 0). Code that needs a unit vector has to normalise
    // again, as TraceAim and FireStep do.
    engine::Vec3 d = (worldPoint - board.LoadedWorld()).Normalized();
    d.z = 0.0f;
    return d;
}

engine::Vec3 AimPointAtAngle(const Board& board, float angleDegrees, float reach) {
    const float a = angleDegrees * engine::kDegToRad;
    const engine::Vec3 from = board.LoadedWorld();
    return {from.x - std::sin(a) * reach, from.y + std::cos(a) * reach, 0.0f};
}

engine::Vec3 AimDirectionAtAngle(const Board& board, float angleDegrees, float reach) {
    return AimDirectionTowards(board, AimPointAtAngle(board, angleDegrees, reach));
}

// Casts a ray, reflects it off each wall it meets and stops at a bubble, the ceiling, another
// obstacle, a miss or the cast limit. The hit fields describe the last cast only. After a miss the
// path simply ends at its last bounce point, or at the start.
void TraceAim(const Board& board, engine::Vec3 direction, AimPath& path) {
    path = AimPath{};
    path.direction = direction;
    // The ray starts one bubble radius ahead of the launcher's centre, so points[0] is not where
    // the bubble itself starts its flight.
    const engine::Vec3 startPos = board.LoadedWorld() + direction.Normalized() * board.bubbleRadius;
    path.points[0] = startPos.xy();
    path.count = 1;
    engine::Vec3 heading = direction;
    engine::Vec2 from = startPos.xy();
    path.lastOrigin = from;
    path.lastHeading = heading;
    for (int cast = 0; cast < kMaxCasts; ++cast) {
        const std::optional<CastHit> result = CastRay(board, from, heading.xy(), kCastDistance);
        path.hit = HitKind::None;
        path.hitCell = {};
        path.hitStatic = -1;
        if (result) {
            path.hit = result->kind;
            path.hitCell = result->cell;
            path.hitStatic = result->statik;
            path.hitPoint = result->ray.point;
            path.hitNormal = result->ray.normal;
            path.hitDistance = result->ray.distance;
        } else {
            path.hitPoint = {};
            path.hitNormal = {};
            path.hitDistance = 0.0f;
        }
        // A hit at the very point the ray left from would add a leg of no length, from which
        // FireHeading could get no direction. The hit itself is already recorded above.
        if (!result || result->ray.point == path.back())
            break;
        if (result->kind == HitKind::Bubble || result->kind == HitKind::Top) {
            path.points[static_cast<size_t>(path.count++)] = result->ray.point;
            break;
        }
        // Any other box changes nothing: the remaining casts would meet it again.
        if (result->kind == HitKind::Other)
            break;
        // A wall.
        const engine::Vec2 v = heading.xy().Normalized();
        // A wall's sideways normal flips x and keeps y: (0.6, 0.8) against the normal (-1, 0)
        // becomes (-0.6, 0.8), so the ray goes on climbing.
        const engine::Vec2 reflection = engine::Vec2::Reflect(v, result->ray.normal);
        // The offset runs along the reflected ray, so the gap to the wall itself is smaller: for
        // (-0.6, 0.8) it is 0.06. This shifted point is also the one stored, so the bubble turns
        // there and not at the contact.
        from = result->ray.point + reflection.Normalized() * kBounceOffset;
        path.points[static_cast<size_t>(path.count++)] = from;
        // Only the direction of the next ray matters.
        heading = engine::Vec3{reflection * result->ray.distance};
        path.lastOrigin = from;
        path.lastHeading = heading;
        path.lastReflection = reflection;
        ++path.bounces;
    }
}

// ---- flight and landing ----

FlightStep StepFlight(std::span<const engine::Vec2> points, float bubbleRadius, FlightWalk& walk,
                      engine::Vec2 at, float dt) {
    // Returned unchanged when no target is left. The position is then not set, so callers keep
    // their own.
    FlightStep step;
    const int count = static_cast<int>(points.size());
    // A loop, because two points may lie within reach of each other and both have to be passed in
    // one frame.
    while (walk.target < count &&
           engine::Vec2::Distance(at, points[static_cast<size_t>(walk.target)]) <= kPointReached) {
        // Between the launch point and the last one, each point is a bounce off a wall.
        if (walk.target >= 1 && walk.target <= count - 2)
            ++step.bounces;
        ++walk.target;
    }
    if (walk.target >= count)
        return step;
    // The move stops at the target even when the step is longer, and what is left is not spent on
    // the next leg. A corner therefore costs a little time, which shows up in the frame counts.
    step.ended = false;
    step.position =
        engine::Vec2::MoveTowards(at, points[static_cast<size_t>(walk.target)], kFlightSpeed * dt);
    // Contacts count only near the end, so bubbles brushed on the way do not stop the shot.
    step.nearEnd =
        walk.target >= count - 2 && engine::Vec2::Distance(step.position, points.back()) <= bubbleRadius;
    return step;
}

// Walls, ceiling and stop line count only for a path that ends at the ceiling. A shot ending at a
// bubble beside a wall would otherwise stop early on the wall.
bool FlightContact(const Board& board, engine::Vec2 at, bool endsAtTop) {
    const float r = board.bubbleRadius;
    return AnyBubbleTouches(board, at, r, nullptr) || (endsAtTop && AnyFieldBoxTouches(board, at, r));
}

// Steps until the bubble touches something near the path's end (true in the result) or runs out of
// points (false). Frames count from 1, and the frame that finds the end is included. `dt` must be
// above zero: a bubble that does not move could keep the loop going forever.
Flight FlyShot(const Board& board, const AimPath& path, float dt) {
    const std::span<const engine::Vec2> points(path.points.data(), static_cast<size_t>(path.count));
    const bool endsAtTop = path.hit == HitKind::Top;
    FlightWalk walk;
    engine::Vec3 pos = board.LoadedWorld();
    for (int frame = 1;; ++frame) {
        const FlightStep step = StepFlight(points, board.bubbleRadius, walk, pos.xy(), dt);
        if (step.ended)
            return {pos, frame, false};
        pos = ThroughLauncher(board, {step.position.x, step.position.y, 0.0f});
        if (step.nearEnd && FlightContact(board, step.position, endsAtTop))
            return {pos, frame, true};
    }
}

void PlanFlight(const Board& board, const AimPath& path, FlightPlan& plan, float dt) {
    plan.nearEnd.clear();
    const std::span<const engine::Vec2> points(path.points.data(), static_cast<size_t>(path.count));
    FlightWalk walk;
    engine::Vec3 pos = board.LoadedWorld();
    for (int frame = 1;; ++frame) {
        const FlightStep step = StepFlight(points, board.bubbleRadius, walk, pos.xy(), dt);
        if (step.ended) {
            plan.end = pos;
            plan.endFrame = frame;
            return;
        }
        pos = ThroughLauncher(board, {step.position.x, step.position.y, 0.0f});
        if (step.nearEnd)
            plan.nearEnd.push_back({frame, step.position, pos});
    }
}

Flight FlyPlanned(const Board& board, const FlightPlan& plan, bool endsAtTop) {
    for (const FlightPlan::NearEnd& f : plan.nearEnd) {
        if (FlightContact(board, f.at, endsAtTop))
            return {f.pos, f.frame, true};
    }
    return {plan.end, plan.endFrame, false};
}

// Takes the cell nearest to the stop, then the nearest free one of its six neighbours, then the
// nearest free one anywhere. Row `rows`, just below the grid, is a valid answer, so the caller
// must be ready for a cell in a row that does not exist yet.
CellPos LandingCell(const Board& board, engine::Vec3 stop) {
    const engine::Vec3 local = board.board.ToLocal(stop);
    const int rows = board.rowCount();
    CellPos nearest = board.NearestCell(stop);
    // The row below the last has no cells yet, so all of it is free. That is why the full scan at
    // the end finds a place even on a packed board.
    auto isFree = [&](int r, int c) {
        return r >= rows || !board.rows[static_cast<size_t>(r)][static_cast<size_t>(c)].filled;
    };
    if (nearest.row < 0 || nearest.row > rows) {
        const int row = nearest.row < 0 ? 0 : rows;
        const float xOffset = (row & 1) ? board.gridWidth * 0.5f : 0.0f;
        const float quotient = (local.x - board.startX - xOffset) / board.gridWidth;
        // Worked through for an odd row with a cell width of 100 and startX 0: a local x of 260
        // gives (260 - 50) / 100 = 2.1, so column 2. Exact halves go to the even column. The
        // result is then held within the row.
        const int col = engine::RoundHalfEven(static_cast<double>(quotient));
        nearest = {row, col < 0 ? 0 : (col > LastColumn(row) ? LastColumn(row) : col)};
    }
    if (isFree(nearest.row, nearest.col))
        return nearest;

    CellPos best;
    float bestDistance = std::numeric_limits<float>::infinity();
    auto consider = [&](int r, int c) {
        if (r < 0 || r > rows || c < 0 || c > LastColumn(r) || !isFree(r, c))
            return;
        // Both points are in board units, so the board's scale and position play no part.
        const float d = engine::Vec2::Distance(board.CellCentre(r, c).xy(), local.xy());
        // On equal distance the cell considered first stays: left before right, then the row
        // above, then the row below.
        if (d < bestDistance) {
            bestDistance = d;
            best = {r, c};
        }
    };
    const int row = nearest.row;
    const int col = nearest.col;
    const int shift = (row & 1) ? 0 : -1;
    consider(row, col - 1);
    consider(row, col + 1);
    consider(row - 1, col + shift);
    consider(row - 1, col + shift + 1);
    consider(row + 1, col + shift);
    consider(row + 1, col + shift + 1);
    if (best.valid())
        return best;
    for (int r = 0; r <= rows; ++r) {
        for (int c = 0; c <= LastColumn(r); ++c) consider(r, c);
    }
    return best;
}

// ---- board queries ----

void TouchingCells(const Board& board, engine::Vec2 centre, float radius, std::vector<CellPos>& out) {
    out.clear();
    if (board.rows.empty())
        return;
    const auto [from, to] = RowWindow(board, centre, radius);
    for (int row = from; row <= to; ++row) {
        for (int col = 0; col <= LastColumn(row); ++col) {
            if (board.Filled(row, col) && CircleTouchesBox(board.CellBox(row, col), centre, radius))
                out.push_back({row, col});
        }
    }
    // The order matters to callers: FireTouches burns bubbles in it, and the colour unions add
    // their colours in it.
    SortBySerial(board, out.data(), out.data() + out.size());
}

// Collects the bubbles of matching colours linked to a filled start, the start included when it
// matches. An empty start gives an empty group. What `marks` holds afterwards depends on the route
// taken, so it is working space and not a result.
void FindGroup(const Board& board, CellPos start, const Colours& colours, std::vector<CellPos>& out,
               std::vector<uint8_t>& marks) {
    out.clear();
    ResetMarks(board, marks);
    if (!board.Filled(start.row, start.col))
        return;
    if (NeighbourReach(board, board.bubbleRadius)) {
        GroupByNeighbours(board, start, colours, out, marks);
        return;
    }
    ResetMarks(board, marks);
    GroupFrom(board, start, colours, false, out, marks);
}

// Unlike FindGroup it accepts an empty cell: the result is the group a bubble would join there,
// without that bubble in the count.
void FindGroupAt(const Board& board, CellPos at, const Colours& colours, std::vector<CellPos>& out,
                 std::vector<uint8_t>& marks) {
    out.clear();
    if (NeighbourReach(board, board.bubbleRadius)) {
        GroupByNeighbours(board, at, colours, out, marks);
        return;
    }
    ResetMarks(board, marks);
    GroupFrom(board, at, colours, false, out, marks);
}

// Adds to `marks` without clearing them. The caller sizes them to at least rowCount * kColumns,
// and marks already set stop the walk from passing through those cells.
void MarkConnected(const Board& board, CellPos start, std::vector<uint8_t>& marks,
                   std::vector<CellPos>& stack) {
    if (!board.Filled(start.row, start.col))
        return;
    const bool neighbours = NeighbourReach(board, board.bubbleRadius);
    std::vector<CellPos> buffer;
    if (neighbours)
        marks[static_cast<size_t>(Index(start))] = 1;
    LinkFrom(board, start, board.bubbleRadius, neighbours, marks, stack, buffer);
}

// Walks from each filled cell of the top row, whatever the colours, and lists the filled cells no
// walk has reached. Take cleared bubbles off the board first, or they still hold up what hangs
// from them. The list goes row by row from the left, not by serial.
void FindFalling(const Board& board, std::vector<CellPos>& out, std::vector<uint8_t>& marks,
                 std::vector<CellPos>& stack) {
    out.clear();
    ResetMarks(board, marks);
    if (board.rows.empty())
        return;
    const bool neighbours = NeighbourReach(board, board.bubbleRadius);
    std::vector<CellPos> buffer;
    for (int col = 0; col < kColumns; ++col) {
        const CellPos c{0, col};
        if (board.Filled(0, col) && !marks[static_cast<size_t>(Index(c))]) {
            // The walk marks what touches a bubble, the bubble itself among them.
            if (neighbours)
                marks[static_cast<size_t>(Index(c))] = 1;
            LinkFrom(board, c, board.bubbleRadius, neighbours, marks, stack, buffer);
        }
    }
    for (int row = 0; row < board.rowCount(); ++row) {
        for (int col = 0; col < kColumns; ++col) {
            if (board.Filled(row, col) && !marks[static_cast<size_t>(Index({row, col}))])
                out.push_back({row, col});
        }
    }
}

void FindFallingAfter(const Board& board, std::span<const CellPos> taken, CellPos landed,
                      std::vector<CellPos>& out, std::vector<uint8_t>& marks, std::vector<CellPos>& stack) {
    if (!NeighbourReach(board, board.bubbleRadius)) {
        FindFalling(board, out, marks, stack);
        return;
    }
    out.clear();
    // 0 not walked yet, 1 hangs, 2 walked now (its walk is in `out` from `first` on), 3 falls.
    ResetMarks(board, marks);
    auto mark = [&](CellPos c) -> uint8_t& { return marks[static_cast<size_t>(Index(c))]; };
    auto walk = [&](CellPos start) {
        if (!board.Filled(start.row, start.col) || mark(start) != 0)
            return;
        const size_t first = out.size();
        bool hangs = start.row == 0;
        mark(start) = 2;
        out.push_back(start);
        stack.clear();
        stack.push_back(start);
        while (!hangs && !stack.empty()) {
            const CellPos c = stack.back();
            stack.pop_back();
            const int shift = (c.row & 1) ? 0 : -1;
            // Upwards last, so the walk climbs first: most bubbles hang, and row 0 ends the walk.
            const CellPos around[6] = {{c.row + 1, c.col + shift}, {c.row + 1, c.col + shift + 1},
                                       {c.row, c.col - 1},         {c.row, c.col + 1},
                                       {c.row - 1, c.col + shift}, {c.row - 1, c.col + shift + 1}};
            for (const CellPos n : around) {
                if (!board.Filled(n.row, n.col))
                    continue;
                uint8_t& m = mark(n);
                if (m == 1 || n.row == 0) {
                    hangs = true;
                    break;
                }
                if (m == 0) {
                    m = 2;
                    out.push_back(n);
                    stack.push_back(n);
                }
            }
        }
        for (size_t i = first; i < out.size(); ++i) mark(out[i]) = hangs ? 1 : 3;
        if (hangs)
            out.resize(first);
    };
    for (const CellPos t : taken) {
        const int shift = (t.row & 1) ? 0 : -1;
        const CellPos around[6] = {{t.row, t.col - 1},         {t.row, t.col + 1},
                                   {t.row - 1, t.col + shift}, {t.row - 1, t.col + shift + 1},
                                   {t.row + 1, t.col + shift}, {t.row + 1, t.col + shift + 1}};
        for (const CellPos n : around) walk(n);
    }
    walk(landed);
    std::sort(out.begin(), out.end(),
              [](CellPos a, CellPos b) { return a.row != b.row ? a.row < b.row : a.col < b.col; });
}

// ---- specials ----

void BombTargets(const Board& board, CellPos cell, std::vector<CellPos>& out) {
    // The bomb's own cell is in the list once it has been placed, so it counts among the cleared
    // bubbles.
    TouchingCells(board, board.CellWorld(cell.row, cell.col).xy(), board.bombRadius, out);
}

// Lists the landing row and the row above it: a landing in row 3 takes rows 2 and 3, one in row 0
// takes only row 0. For a cell just below the grid only the last row is left to take.
void LightningTargets(const Board& board, CellPos cell, std::vector<CellPos>& out) {
    out.clear();
    if (cell.row < 0 || cell.row > board.rowCount())
        return;
    auto row = [&](int r) {
        for (int col = 0; col < kColumns; ++col) {
            if (board.rows[static_cast<size_t>(r)][static_cast<size_t>(col)].filled)
                out.push_back({r, col});
        }
    };
    if (cell.row > 0)
        row(cell.row - 1);
    if (cell.row < board.rowCount())
        row(cell.row);
}

// Joins the colours of the bubbles touching the cell, leaving out its own. When that gives none,
// as with no neighbours, the bubble gets all colours.
Colours UniversalColours(const Board& board, CellPos cell, std::vector<CellPos>& buffer) {
    TouchingCells(board, board.CellWorld(cell.row, cell.col).xy(), board.bubbleRadius, buffer);
    Colours colours;
    for (const CellPos c : buffer) {
        if (c == cell)
            continue;
        const Colours& set = board.at(c).colours;
        for (int i = 0; i < set.count; ++i) colours.Add(set.values[static_cast<size_t>(i)]);
    }
    return colours.empty() ? Colours::All() : colours;
}

// The last leg of the path, or the aimed direction when there is no leg. Its length is arbitrary;
// FireStep normalises it.
engine::Vec2 FireHeading(std::span<const engine::Vec2> points, engine::Vec2 aimed) {
    return points.size() >= 2 ? points[points.size() - 1] - points[points.size() - 2] : aimed;
}

engine::Vec3 FireStep(engine::Vec2 heading, float dt) {
    const engine::Vec2 d = heading.Normalized();
    return engine::Vec3{d.x, d.y, 0.0f} * (kFireSpeed * dt);
}

namespace {

/// The cells' trigger boxes, each worked out once: a fire's run asks for the same few frame after
/// frame.
class CellBoxes {
public:
    explicit CellBoxes(const Board& board)
        : board_(board), boxes_(static_cast<size_t>(board.rowCount()) * kColumns), known_(boxes_.size(), 0) {}
    const engine::WorldBox& At(int row, int col) {
        const size_t i = static_cast<size_t>(Index({row, col}));
        if (!known_[i]) {
            boxes_[i] = board_.CellBox(row, col);
            known_[i] = 1;
        }
        return boxes_[i];
    }

private:
    const Board& board_;
    std::vector<engine::WorldBox> boxes_;
    std::vector<uint8_t> known_;
};

bool FireTouchesWith(const Board& board, engine::Vec2 at, std::vector<CellPos>& burned,
                     std::vector<uint8_t>& marks, std::vector<CellPos>& buffer, CellBoxes* boxes) {
    if (marks.empty())
        ResetMarks(board, marks);
    // The walls, the ceiling and the stop line were registered before every bubble: when one of
    // them touches, the run ends before any bubble of this frame burns.
    const float r = board.bubbleRadius;
    if (AnyFieldBoxTouches(board, at, r))
        return true;
    // What it touches and has not burned, in the physics' order (by serial).
    buffer.clear();
    if (!board.rows.empty()) {
        const auto [from, to] = RowWindow(board, at, r);
        for (int row = from; row <= to; ++row) {
            for (int col = 0; col <= LastColumn(row); ++col) {
                if (!board.Filled(row, col) || marks[static_cast<size_t>(Index({row, col}))])
                    continue;
                if (CircleTouchesBox(boxes ? boxes->At(row, col) : board.CellBox(row, col), at, r))
                    buffer.push_back({row, col});
            }
        }
    }
    SortBySerial(board, buffer.data(), buffer.data() + buffer.size());
    for (const CellPos c : buffer) {
        marks[static_cast<size_t>(Index(c))] = 1;
        burned.push_back(c);
    }
    return false;
}

}  // namespace

bool FireTouches(const Board& board, engine::Vec2 at, std::vector<CellPos>& burned,
                 std::vector<uint8_t>& marks, std::vector<CellPos>& buffer) {
    return FireTouchesWith(board, at, burned, marks, buffer, nullptr);
}

FireRun RunFire(const Board& board, const AimPath& path, std::vector<CellPos>& burned,
                std::vector<int>& burnFrames, std::vector<uint8_t>& marks, std::vector<CellPos>& touching,
                float dt) {
    burned.clear();
    burnFrames.clear();
    marks.clear();
    FireRun run;
    const std::span<const engine::Vec2> points(path.points.data(), static_cast<size_t>(path.count));
    engine::Vec3 pos = board.LoadedWorld();
    int frame = 1;
    if (!FireRunsAtOnce(points)) {
        FlightWalk walk;
        for (;; ++frame) {
            const FlightStep step = StepFlight(points, board.bubbleRadius, walk, pos.xy(), dt);
            if (step.ended)
                break;
            pos = ThroughLauncher(board, {step.position.x, step.position.y, 0.0f});
        }
    }
    const engine::Vec2 heading = FireHeading(points, path.direction.xy());
    run.firstBurnFrame = frame;
    CellBoxes boxes(board);
    // The stop line lies across the field, so the run always ends.
    for (;; ++frame) {
        pos = ThroughLauncher(board, pos + FireStep(heading, dt));
        if (FireTouchesWith(board, pos.xy(), burned, marks, touching, &boxes))
            break;
        burnFrames.resize(burned.size(), frame);
    }
    run.stop = pos;
    run.frames = frame;
    return run;
}

// ---- the board's advance ----

Advance AdvanceAfterClear(Board& board) {
    // Drops empty rows from the bottom, then measures how far the lowest remaining row stands
    // above the lowest line. An emptied board leaves no rows and no move, which ResolveShot takes
    // as the win.
    Advance a;
    while (!board.rows.empty()) {
        const Row& last = board.rows.back();
        int col = -1;
        for (int c = 0; c < kColumns && col < 0; ++c) {
            if (last[static_cast<size_t>(c)].filled)
                col = c;
        }
        if (col < 0) {
            board.rows.pop_back();
            continue;
        }
        // The board is already as low as it may go, so the move stays None.
        if (board.BoardWorldY() <= board.minY)
            return a;
        // The gap in row steps: a row at 1.0 with the line at -0.25 and a step of 0.5 is 2.5 steps
        // up, which rounds to the even 2. A count of 0 is still a Down move and takes its time
        // without changing the height.
        const float rows = (board.CellWorld(board.rowCount() - 1, col).y - board.yLowest) / board.yDiff;
        a.kind = Advance::Kind::Down;
        a.rows = engine::RoundHalfEven(static_cast<double>(rows));
        return a;
    }
    return a;
}

Advance AdvanceAfterQuietLanding(float landedY, float yLowest) {
    Advance a;
    // The margin absorbs rounding in the positions: with the line at -3.0, a landing at -3.04 is
    // still on it and one at -3.06 is below.
    if (landedY < yLowest - kBelowLowestMargin) {
        a.kind = Advance::Kind::UpOne;
        a.rows = 1;
    }
    return a;
}

Advance AdvanceAfterQuietLanding(const Board& board, CellPos landed) {
    return AdvanceAfterQuietLanding(board.CellWorld(landed.row, landed.col).y, board.yLowest);
}

BoardMove BoardMove::Of(bool up, float rows, float startY, float yDiff, float minY) {
    BoardMove m;
    m.up = up;
    m.startY = startY;
    const float distance = yDiff * rows;
    m.targetY = up ? startY + distance : startY - distance;
    m.minY = minY;
    m.seconds = rows >= 3.0f ? 1.0f : 0.5f;
    return m;
}

BoardMove BoardMove::Of(const Advance& advance, const Board& board) {
    if (advance.kind == Advance::Kind::None)
        return {};
    return Of(advance.kind == Advance::Kind::UpOne, static_cast<float>(advance.rows), board.BoardWorldY(),
              board.yDiff, board.minY);
}

// Time is added before the height is worked out, so the first call already moves the board: with
// 0.5 seconds in all, 0.25 elapsed is halfway.
float BoardMove::Next(float dt) {
    elapsed += dt;
    return engine::Lerp(startY, targetY, elapsed / seconds);
}

// Plays the move on the board frame by frame instead of jumping to the target, and writes the
// number of frames into `advance`. Without a move the board is untouched and the count is 0.
void ApplyAdvance(Board& board, Advance& advance, float dt) {
    advance.frames = 0;
    BoardMove move = BoardMove::Of(advance, board);
    if (advance.kind == Advance::Kind::None)
        return;
    // The frame that starts the move counts, and so does the one that finds it done.
    advance.frames = 1;
    while (!move.Done()) {
        // The height is set first because the function given to Stops reads it back from the
        // board. When Stops says so, the board is put exactly at minY.
        board.SetBoardWorldY(move.Next(dt));
        if (move.Stops([&] { return board.BoardWorldY(); }))
            board.SetBoardWorldY(board.minY);
        ++advance.frames;
    }
}

// ---- a whole shot ----

namespace {

/// The shot lands at `cell`: it is placed on the board, and `taken` gets what its effect takes (the
/// bubble itself among them, where the effect meets it). False when nothing goes: a group too
/// small to burst.
bool LandAndTake(Board& board, CellPos cell, const Colours& colours, Special special, Scratch& scratch,
                 std::vector<CellPos>& taken, Colours& landedColours) {
    board.Place(cell, special == Special::None ? colours : Colours{});
    switch (special) {
        case Special::Bomb:
            BombTargets(board, cell, taken);
            return true;
        case Special::Lightning:
            LightningTargets(board, cell, taken);
            return true;
        default:
            break;
    }
    if (special == Special::Universal)
        board.at(cell).colours = UniversalColours(board, cell, scratch.cells);
    landedColours = board.at(cell).colours;
    FindGroup(board, cell, landedColours, taken, scratch.marks);
    if (IsBurstingGroup(taken.size()))
        return true;
    taken.clear();
    return false;
}

/// After a burst: the taken bubbles go, then what no longer hangs, then the board moves (when
/// `move`).
void ClearAndAdvance(Board& board, Scratch& scratch, ShotResult& result, float dt, bool move = true,
                     bool hung = false) {
    for (const CellPos c : result.cleared) board.Clear(c);
    if (hung) {
        FindFallingAfter(board, result.cleared, result.landed, result.falling, scratch.marks, scratch.stack);
    } else {
        FindFalling(board, result.falling, scratch.marks, scratch.stack);
    }
    for (const CellPos c : result.falling) board.Clear(c);
    result.score =
        ShotScore(static_cast<int>(result.cleared.size()), static_cast<int>(result.falling.size()));
    result.advance = AdvanceAfterClear(board);
    result.won = board.rows.empty();
    if (move)
        ApplyAdvance(board, result.advance, dt);
}

}  // namespace

void ResolveShot(Board& board, const AimPath& path, const Colours& colours, Special special, Scratch& scratch,
                 ShotResult& result, float dt) {
    result.special = special;
    result.flight = {};
    result.fire = {};
    result.landed = {};
    result.landedColours = {};
    result.burst = false;
    result.cleared.clear();
    result.clearFrames.clear();
    result.falling.clear();
    result.score = 0;
    result.advance = {};
    result.won = false;

    if (special != Special::Fire) {
        result.flight = FlyShot(board, path, dt);
        ResolveLanding(board, LandingCell(board, result.flight.stop), colours, special, scratch, result, dt);
        return;
    }
    result.fire = RunFire(board, path, result.cleared, result.clearFrames, scratch.marks, scratch.cells, dt);
    result.burst = true;
    ClearAndAdvance(board, scratch, result, dt);
}

namespace {

void Land(Board& board, CellPos landed, const Colours& colours, Special special, Scratch& scratch,
          ShotResult& result, float dt, bool move, bool hung) {
    result.special = special;
    result.landed = landed;
    result.landedColours = {};
    result.cleared.clear();
    result.clearFrames.clear();
    result.falling.clear();
    result.score = 0;
    result.advance = {};
    result.won = false;
    result.burst =
        LandAndTake(board, result.landed, colours, special, scratch, result.cleared, result.landedColours);
    if (!result.burst) {
        result.advance = AdvanceAfterQuietLanding(board, result.landed);
        if (move)
            ApplyAdvance(board, result.advance, dt);
        return;
    }
    ClearAndAdvance(board, scratch, result, dt, move, hung);
}

}  // namespace

void ResolveLanding(Board& board, CellPos landed, const Colours& colours, Special special, Scratch& scratch,
                    ShotResult& result, float dt) {
    Land(board, landed, colours, special, scratch, result, dt, true, false);
}

void ResolveLandingInPlace(Board& board, CellPos landed, const Colours& colours, Special special,
                           Scratch& scratch, ShotResult& result, bool hung) {
    Land(board, landed, colours, special, scratch, result, kFrameSeconds, false, hung);
}

namespace {

/// The preview of a shot that lands at `landed`.
void PreviewLanding(const Board& board, CellPos landed, const Colours& colours, Special special,
                    Scratch& scratch, ShotPreview& preview) {
    preview.landed = landed;
    preview.taken.clear();
    scratch.board = board;
    Colours landedColours;
    LandAndTake(scratch.board, preview.landed, colours, special, scratch, preview.taken, landedColours);
    std::erase(preview.taken, preview.landed);
}

}  // namespace

void PreviewShot(const Board& board, const AimPath& path, const Colours& colours, Special special,
                 Scratch& scratch, ShotPreview& preview, float dt) {
    if (special == Special::Fire) {
        preview.landed = {};
        preview.taken.clear();
        RunFire(board, path, preview.taken, scratch.frames, scratch.marks, scratch.cells, dt);
        return;
    }
    PreviewLanding(board, LandingCell(board, FlyShot(board, path, dt).stop), colours, special, scratch,
                   preview);
}

bool PreviewShotCached(const Board& board, const AimPath& path, const Colours& colours, Special special,
                       PreviewCache& cache, float dt) {
    if (special == Special::Fire) {
        cache.valid = false;
        PreviewShot(board, path, colours, special, cache.scratch, cache.preview, dt);
        return true;
    }
    const CellPos landed = LandingCell(board, FlyShot(board, path, dt).stop);
    if (cache.valid && cache.preview.landed == landed && cache.special == special &&
        cache.colours == colours && SameBoard(cache.board, board)) {
        return false;
    }
    PreviewLanding(board, landed, colours, special, cache.scratch, cache.preview);
    cache.board = board;
    cache.colours = colours;
    cache.special = special;
    cache.valid = true;
    return true;
}

}  // namespace game::rules
