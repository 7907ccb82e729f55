// The rules of play as plain functions over a Board (board.h): the aim path, the shot's flight and
// landing cell, the same-colour group, the falling set, the four special bubbles, the rows the board
// advances and the score of a shot, without a scene node or a task: the scene takes its decisions
// from them (same single-precision steps and query order as its own physics), and the aim's
// previews play the very shot they show (PreviewShot).
//
// Buffers: every function that returns a list writes into a caller's buffer (cleared first); a
// `Scratch` reused from shot to shot makes a whole shot allocation-free once its vectors have grown.
//
// Time: the flight (12 world units a second), the fire bubble's run (8 a second) and the board's
// move are stepped one frame of `dt` seconds at a time. Each has a one-frame step (StepFlight,
// FireStep and FireTouches, BoardMove) that the scene calls every frame with its own frame time
// and its nodes' positions, and a whole-run function (FlyShot, RunFire, ApplyAdvance) built on the
// same step; the headless game steps 1/120 s, so both give the same frames there.
//
// Typical use, one shot:
//     rules::Scratch scratch;
//     rules::AimPath path;
//     rules::TraceAim(board, rules::AimDirectionTowards(board, worldPointer), path);
//     rules::ShotResult result;
//     rules::ResolveShot(board, path, rules::Colours::One(3), rules::Special::None, scratch, result);
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "game/rules/board.h"

namespace game::rules {

/// The headless frame step, in seconds.
inline constexpr float kFrameSeconds = 1.0f / 120.0f;
/// Points a shot's score gains per bubble burst or dropped.
inline constexpr int kPointsPerBubble = 15;

// ---------------------------------------------------------------------------------------------
// Aim

/// The aim angle in degrees from straight up of a direction: positive counter-clockwise.
float AimAngle(engine::Vec2 direction);
/// The aim holds from -80 to +80 degrees, both ends included.
bool IsAimAllowed(float angleDegrees);
/// The shot's direction towards a world point, as the scene takes it from the pointer: the unit
/// vector from the loaded bubble to the point, with z 0. Aim at the world point of a pointer pixel
/// (engine::Camera::ScreenToWorld) to replay a shot through the scene exactly.
engine::Vec3 AimDirectionTowards(const Board& board, engine::Vec3 worldPoint);
/// The world point `reach` world units from the loaded bubble at an aim angle (degrees from
/// straight up, counter-clockwise positive).
engine::Vec3 AimPointAtAngle(const Board& board, float angleDegrees, float reach = 5.0f);
/// The direction of an aim angle: the direction towards AimPointAtAngle.
engine::Vec3 AimDirectionAtAngle(const Board& board, float angleDegrees, float reach = 5.0f);

/// What the path's last ray struck.
enum class HitKind : uint8_t { None, Bubble, Top, Edge, Other };

/// The aim path: the points the shot flies through (world units; the first is the launch point,
/// one bubble radius out of the loaded bubble, then one per wall bounce, then the last hit) and the
/// last ray's result. At most 12 points (1 + 10 casts + 1).
struct AimPath {
    static constexpr int kMaxPoints = 12;
    std::array<engine::Vec2, kMaxPoints> points{};
    int count = 0;
    engine::Vec3 direction;  ///< the shot's direction (AimDirectionTowards)
    HitKind hit = HitKind::None;
    CellPos hitCell;           ///< the bubble struck, when hit is Bubble
    engine::Vec2 hitPoint;     ///< world units
    engine::Vec2 hitNormal;    ///< unit
    float hitDistance = 0.0f;  ///< world units, from the last ray's origin
    /// The box struck, when hit is Top, Edge or Other: 0 the left wall, 1 the right wall, 2 the
    /// ceiling, 3 + i the board's obstacle i.
    int hitStatic = -1;
    int bounces = 0;  ///< wall bounces
    /// The last ray's origin and heading, and the last wall reflection when it bounced.
    engine::Vec2 lastOrigin;
    engine::Vec3 lastHeading;
    engine::Vec2 lastReflection;

    engine::Vec2 back() const { return points[static_cast<size_t>(count - 1)]; }
};

/// The path for a shot along `direction` (the scene's SimulateBubblePath): up to 10 rays of 100
/// world units against the walls, the ceiling and the board's bubbles, reflecting off the walls.
/// The direction must be allowed (IsAimAllowed); `path.direction` keeps it.
void TraceAim(const Board& board, engine::Vec3 direction, AimPath& path);

// ---------------------------------------------------------------------------------------------
// Flight and landing

/// Where a flying shot stops.
struct Flight {
    engine::Vec3 stop;     ///< the shot's world position when it stopped
    int frames = 0;        ///< frames of flight, counting the release frame as frame 1
    bool contact = false;  ///< stopped by a contact (false: it ran to the path's end)
};

/// Where a flight is along its path: the point it flies towards next.
struct FlightWalk {
    int target = 0;
};

/// What one frame of a flight did.
struct FlightStep {
    bool ended = true;      ///< the path had run out: it did not move, and lands where it stands
    engine::Vec2 position;  ///< where it moved to (world units)
    /// The move ends near the path's end (towards one of its last two points, within
    /// `bubbleRadius` of the last), where a contact (FlightContact) stops the shot.
    bool nearEnd = false;
    int bounces = 0;  ///< wall bounce points passed at the frame's start (a sound each)
};

/// One frame of a flight along `points` (an aim path's points) of a shot of `bubbleRadius` (world
/// units) standing at world point `at`: the points within a tenth of a unit of it are passed, then
/// it moves towards the next one at 12 world units a second. The scene calls it every frame with
/// its own frame time and puts the bubble at `position`.
FlightStep StepFlight(std::span<const engine::Vec2> points, float bubbleRadius, FlightWalk& walk,
                      engine::Vec2 at, float dt);

/// True when a shot at world point `at`, after a move near its path's end, touches a bubble (or
/// any box of the field, when `endsAtTop`: the path's last ray struck the ceiling): it stops there.
bool FlightContact(const Board& board, engine::Vec2 at, bool endsAtTop);

/// The flight of a plain, bomb, lightning or universal shot along `path` from the loaded bubble,
/// stepped by StepFlight frame after frame: it stops at the first contact near the path's end
/// (FlightContact), or at the path's end.
Flight FlyShot(const Board& board, const AimPath& path, float dt = kFrameSeconds);

/// A flight's walk along an aim path, apart from the board: the frames near the path's end, where
/// a contact may stop the shot, and where the walk ends when none does. The walk depends on the
/// path's points, the launcher and the shot's radius alone, so boards that trace the same path can
/// share one plan: FlyPlanned on each gives what FlyShot gives there.
struct FlightPlan {
    struct NearEnd {
        int frame = 0;
        engine::Vec2 at;   ///< where the contact is tested (the step's position)
        engine::Vec3 pos;  ///< the shot's world position after the frame
    };
    std::vector<NearEnd> nearEnd;  ///< in frame order
    engine::Vec3 end;              ///< where the walk ends
    int endFrame = 0;
};

/// Walks a flight along `path` from the loaded bubble, as FlyShot does, without a contact test.
void PlanFlight(const Board& board, const AimPath& path, FlightPlan& plan, float dt = kFrameSeconds);

/// The flight of a plan on `board` (whose path's last ray struck the ceiling when `endsAtTop`): it
/// stops at the first of the plan's frames near the end where a contact holds, else at its end.
Flight FlyPlanned(const Board& board, const FlightPlan& plan, bool endsAtTop);

/// The cell a shot stopped at world point `stop` goes to: the nearest cell, its row kept between 0
/// and one past the grid's end; when taken, its free neighbour nearest to the shot; with every
/// neighbour taken, the nearest free cell anywhere.
CellPos LandingCell(const Board& board, engine::Vec3 stop);

// ---------------------------------------------------------------------------------------------
// Board queries

/// The bubbles whose trigger boxes the circle around `centre` (world units) touches, in the
/// physics' order (by serial), as the scene's overlap query reports them.
void TouchingCells(const Board& board, engine::Vec2 centre, float radius, std::vector<CellPos>& out);

/// The same-colour group of the bubble at `start`: depth first through the bubbles that touch, each
/// level in the physics' order, of those that share a colour with `colours`. The start bubble is in
/// it where the search meets it, not necessarily first. A group of 3 or more bursts.
void FindGroup(const Board& board, CellPos start, const Colours& colours, std::vector<CellPos>& out,
               std::vector<uint8_t>& marks);

/// A group of 3 or more bursts.
inline bool IsBurstingGroup(size_t size) {
    return size >= 3;
}

/// The group a bubble with `colours` standing at `at` would join (the universal bubble's preview):
/// as FindGroup, but `at` need not hold a bubble; one there is met like any other.
void FindGroupAt(const Board& board, CellPos at, const Colours& colours, std::vector<CellPos>& out,
                 std::vector<uint8_t>& marks);

/// Marks (marks[row * 11 + col] = 1) every bubble connected to the bubble at `start` through
/// touching bubbles, `start` among them; marks already set stop the walk. `marks` must hold
/// (rows + 1) x 11 entries.
void MarkConnected(const Board& board, CellPos start, std::vector<uint8_t>& marks,
                   std::vector<CellPos>& stack);

/// Every bubble not connected to row 0 through touching bubbles, in grid order (row by row, column
/// by column): what falls.
void FindFalling(const Board& board, std::vector<CellPos>& out, std::vector<uint8_t>& marks,
                 std::vector<CellPos>& stack);

/// FindFalling after `taken` went from a board on which every bubble hung from row 0 before they
/// went and `landed` was placed: only what hung through them (and `landed`, when it stays) is
/// walked, stopping at the first bubble that still hangs, so the cost follows what may fall rather
/// than the board. The same bubbles in the same order; `marks` is only a buffer here.
void FindFallingAfter(const Board& board, std::span<const CellPos> taken, CellPos landed,
                      std::vector<CellPos>& out, std::vector<uint8_t>& marks, std::vector<CellPos>& stack);

// ---------------------------------------------------------------------------------------------
// Special bubbles

/// The bomb landed at `cell`: every bubble whose box the bomb radius touches, itself included.
void BombTargets(const Board& board, CellPos cell, std::vector<CellPos>& out);
/// The lightning landed at `cell`: the row above it (when there is one), then its own row, each
/// column by column, itself included. For a cell one row past the grid (a preview) only the row
/// above.
void LightningTargets(const Board& board, CellPos cell, std::vector<CellPos>& out);
/// The colours a universal bubble landed at `cell` takes: its touching neighbours' colours in the
/// order met; every colour when it touches none.
Colours UniversalColours(const Board& board, CellPos cell, std::vector<CellPos>& buffer);

/// True when the fire bubble starts its run at once from the launcher: its path (`points`) has no
/// bounce. Otherwise it first flies the path, with no contacts, and runs on from its end.
inline bool FireRunsAtOnce(std::span<const engine::Vec2> points) {
    return points.size() == 2;
}
/// The way the fire bubble runs: along the last leg of `points` (an aim path's points), or
/// `aimed` when they have none.
engine::Vec2 FireHeading(std::span<const engine::Vec2> points, engine::Vec2 aimed);
/// The fire bubble's move in one frame of `dt` seconds along `heading`: 8 world units a second.
engine::Vec3 FireStep(engine::Vec2 heading, float dt);
/// What the fire bubble standing at world point `at` touches: true when it goes out there (it
/// touches a wall, the ceiling or the stop line; nothing burns in that frame); otherwise the
/// bubbles it touches that it has not burned before are appended to `burned` (not cleared), in the
/// order touched. `marks` holds what it burned: empty when the run starts. `buffer` is a buffer.
bool FireTouches(const Board& board, engine::Vec2 at, std::vector<CellPos>& burned,
                 std::vector<uint8_t>& marks, std::vector<CellPos>& buffer);

/// The fire bubble's run.
struct FireRun {
    engine::Vec3 stop;       ///< where it went out (world units)
    int frames = 0;          ///< frames from its release to going out, release frame counted as 1
    int firstBurnFrame = 0;  ///< the frame of its first step along its last leg
};
/// The fire bubble's run along `path`: it walks the path as a flight with no contacts (straight
/// off when the path has no bounce), then runs on along the last leg (FireHeading, FireStep),
/// burning every bubble it touches, in the order touched, until it goes out (FireTouches).
/// `burned` gets the bubbles burned; `burnFrames` the frame of each. The board is not changed.
FireRun RunFire(const Board& board, const AimPath& path, std::vector<CellPos>& burned,
                std::vector<int>& burnFrames, std::vector<uint8_t>& marks, std::vector<CellPos>& touching,
                float dt = kFrameSeconds);

// ---------------------------------------------------------------------------------------------
// The board's advance

/// How the board moves after a shot.
struct Advance {
    enum class Kind : uint8_t {
        None,   ///< it stays (the board is at its lowest, or the level is won)
        Down,   ///< it moves down by `rows` rows (negative: up), to keep the lowest row at rest
        UpOne,  ///< a quiet landing made a new row below the lowest line: it moves up one row
    };
    Kind kind = Kind::None;
    int rows = 0;
    /// Set by ApplyAdvance: the frames the move took, from its first frame to the frame the aim
    /// comes back (0 when it did not move).
    int frames = 0;
};

/// The move after a shot that burst (or burned, or blasted): empty rows at the bottom are dropped
/// first (this changes `board.rows`); then, unless the grid is empty or the board is at its lowest
/// height, the board moves by the rows between its lowest bubble and the resting line.
Advance AdvanceAfterClear(Board& board);
/// The move after a quiet landing of a bubble standing at world height `landedY`: one row up when
/// it stands below the lowest line `yLowest` (by more than a small margin).
Advance AdvanceAfterQuietLanding(float landedY, float yLowest);
/// The move after a quiet landing at `landed`.
Advance AdvanceAfterQuietLanding(const Board& board, CellPos landed);

/// The board's move, one frame at a time: it glides from its height to the target in half a
/// second (a whole second for 3 rows or more), and a move down stops at the board's lowest height.
/// ApplyAdvance steps it to its end; the scene steps it every frame with its own frame time.
struct BoardMove {
    bool up = false;
    float startY = 0.0f;   ///< world units
    float targetY = 0.0f;  ///< world units
    float minY = 0.0f;     ///< the lowest height of a move down
    float seconds = 0.0f;
    float elapsed = 0.0f;

    /// A move `rows` rows of `yDiff` up or down from world height `startY`.
    static BoardMove Of(bool up, float rows, float startY, float yDiff, float minY);
    /// The move of `advance` (kind None: no move) for `board` at its height now.
    static BoardMove Of(const Advance& advance, const Board& board);
    /// The move has ended: no more frames.
    bool Done() const { return elapsed >= seconds; }
    /// One frame of `dt` seconds: the height the board goes to.
    float Next(float dt);
    /// After Next's height: true when a move down has reached the lowest height (`height()` gives
    /// the board's world height now; it is asked only on a move down). The board then goes to
    /// `minY`, and the move ends.
    template <typename Height>
    bool Stops(Height height) {
        if (up || !(height() <= minY))
            return false;
        elapsed = seconds;
        return true;
    }
};

/// Carries out a move: steps a BoardMove to its end on the board, and sets `advance.frames`.
void ApplyAdvance(Board& board, Advance& advance, float dt = kFrameSeconds);

// ---------------------------------------------------------------------------------------------
// Score

/// The score a shot adds: 15 points per bubble burst or dropped.
inline int ShotScore(int burst, int dropped) {
    return kPointsPerBubble * (burst + dropped);
}
/// The progress bar's target after a shot: the share of the level's `bubbleTotal` bubbles gone
/// when `left` are on the board.
inline float ProgressTarget(int left, float bubbleTotal) {
    return 1.0f - static_cast<float>(left) / bubbleTotal;
}
inline float ProgressTarget(const Board& board) {
    return ProgressTarget(board.BubblesInGrid(), board.bubbleTotal);
}

// ---------------------------------------------------------------------------------------------
// A whole shot

/// Buffers reused from shot to shot.
struct Scratch {
    std::vector<CellPos> cells;
    std::vector<CellPos> stack;
    std::vector<uint8_t> marks;
    std::vector<int> frames;
    Board board;  ///< the board a preview plays its shot on
};

/// Everything one shot did.
struct ShotResult {
    Special special = Special::None;
    Flight flight;
    FireRun fire;                  ///< the fire bubble's run (special Fire)
    CellPos landed;                ///< the cell the shot took (none for the fire bubble)
    Colours landedColours;         ///< the colours it landed with (a universal's, once taken)
    bool burst = false;            ///< a group burst, or a special cleared bubbles
    std::vector<CellPos> cleared;  ///< burst, blasted or burned, in the scene's order
    std::vector<int> clearFrames;  ///< the fire bubble's frame of each burned bubble
    std::vector<CellPos> falling;  ///< dropped, in grid order; one throw drawn for each
    int score = 0;                 ///< points added (ShotScore)
    Advance advance;
    bool won = false;  ///< the grid is empty
};

/// Plays one shot along `path` on `board`: flight, landing, group or special effect, falls, empty
/// rows and the board's advance (applied), and the score. `colours` are a plain shot's colours
/// (ignored for specials). Changes `board` as the scene's board ends up.
void ResolveShot(Board& board, const AimPath& path, const Colours& colours, Special special, Scratch& scratch,
                 ShotResult& result, float dt = kFrameSeconds);

/// The part of ResolveShot after the flight, for a plain, bomb, lightning or universal shot that
/// lands in `landed` (LandingCell of its flight): what follows depends on that cell alone, so a
/// player weighing many aims can play each landing once. Leaves `result.flight` and `result.fire`.
void ResolveLanding(Board& board, CellPos landed, const Colours& colours, Special special, Scratch& scratch,
                    ShotResult& result, float dt = kFrameSeconds);

/// ResolveLanding with the board's advance worked out (result.advance) but not played: the board
/// keeps its height (result.advance.frames stays 0) and its grid ends up as ResolveLanding leaves
/// it. For looking ahead, where only what a shot takes counts.
/// `hung`: every bubble of `board` hangs from row 0 as it stands, so the falls are found from the
/// taken bubbles alone (FindFallingAfter).
void ResolveLandingInPlace(Board& board, CellPos landed, const Colours& colours, Special special,
                           Scratch& scratch, ShotResult& result, bool hung = false);

/// What a shot along `path` would take: the aim's preview of a special bubble.
struct ShotPreview {
    CellPos landed;              ///< the cell it would land in (none for the fire bubble)
    std::vector<CellPos> taken;  ///< burst, blasted or burned, in the scene's order; not the shot itself
};

/// The preview of a shot along `path`: the very flight, landing and effect ResolveShot plays (on a
/// copy of the board, in `scratch.board`), so it marks exactly what the shot takes, the falls
/// left out. A group too small to burst takes nothing.
void PreviewShot(const Board& board, const AimPath& path, const Colours& colours, Special special,
                 Scratch& scratch, ShotPreview& preview, float dt = kFrameSeconds);

/// The last preview, kept from one aim frame to the next with what it was played from: while the
/// aim moves over a board that does not change, its shot lands in the same cell frame after
/// frame, and the effect there (a universal bubble's group can be the whole board) is the same.
struct PreviewCache {
    ShotPreview preview;
    Board board;  ///< the board it was played on
    Colours colours;
    Special special = Special::None;
    bool valid = false;
    Scratch scratch;
};

/// PreviewShot into `cache.preview`, played again only when the landing cell, the board, the
/// colours or the special differ from those it was played for (the fire bubble's run follows the
/// whole path: always played). True when it was played again.
bool PreviewShotCached(const Board& board, const AimPath& path, const Colours& colours, Special special,
                       PreviewCache& cache, float dt = kFrameSeconds);

}  // namespace game::rules
