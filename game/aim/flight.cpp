// The shot flight: the bubble follows the rules' flight frame by frame along the aimed path and
// lands where the rules find its contact, or at the path's end.
#include "engine/scene/engine_context.h"
#include "engine/scene/scene_tree.h"
#include "engine/tasks/awaitables.h"
#include "game/aim/aim_loop.h"
#include "game/board/launcher.h"
#include "game/rules/rules.h"
#include "game/specials/special_effects.h"

namespace game::aim {

engine::Task ExecuteBubbleMovementWithCollisionDetection(GridPart& grid, LauncherPart& launcher, AimPart& aim,
                                                         ResolvePart& resolve, ProgressPart& progress,
                                                         PendingWin& pendingWin, LevelTally& tally,
                                                         PropsPart& props, const Services& sv,
                                                         std::vector<engine::Vec2> points) {
    engine::SceneTree& tree = sv.Tree();
    aim.FlyingBubble = launcher.StringBubble;
    if (engine::Node* n = tree.Get(aim.FlyingBubble))
        n->rotationZ -= tree.WorldRotation(aim.FlyingBubble);
    sv.StartCoroutine(board::MoveInCircularArc(launcher, grid, sv, true));
    sv.PlayAudioIfAllow(kLaunchSound);

    if (launcher.specialIndex == kFireSlot && rules::FireRunsAtOnce(points)) {
        sv.StartCoroutine(specials::HandleFireBall(grid, resolve, progress, pendingWin, tally, launcher,
                                                   props, aim, sv, points));
        co_return;
    }

    const bool endsAtTop = !aim.hit.collider.IsNull() && aim.hit.collider == sv.scene.Ceiling;
    const bool fire = launcher.specialIndex == kFireSlot;
    // The board does not change while the shot flies.
    const rules::Board& board = grid.board;
    rules::FlightWalk walk;
    // The flight moves in the rules' fixed steps, as many as the frame's time holds, so a shot
    // lands where its preview said at any frame rate.
    float owed = 0.0f;
    bool ended = false;
    while (!ended) {
        owed += sv.Context().time.deltaTime;
        for (; owed >= rules::kFrameSeconds; owed -= rules::kFrameSeconds) {
            const rules::FlightStep step =
                rules::StepFlight(points, grid.board.bubbleRadius, walk,
                                  tree.WorldPosition(aim.FlyingBubble).xy(), rules::kFrameSeconds);
            for (int i = 0; i < step.bounces; ++i) sv.PlayAudioIfAllow(kWallSound);
            if (step.ended) {
                ended = true;
                break;
            }
            tree.SetWorldPosition(aim.FlyingBubble, {step.position.x, step.position.y, 0.0f});
            if (step.nearEnd && !fire) {
                if (rules::FlightContact(board, step.position, endsAtTop)) {
                    CalibrateBubbleData(grid, launcher, aim, resolve, progress, pendingWin, tally, props, sv,
                                        aim.FlyingBubble);
                    co_return;
                }
            }
        }
        if (!ended)
            co_await engine::NextFrame();
    }

    if (fire) {
        sv.StartCoroutine(specials::HandleFireBall(grid, resolve, progress, pendingWin, tally, launcher,
                                                   props, aim, sv, points));
        co_return;
    }
    // A path with no end on a bubble or the ceiling (the last ray met nothing, or the last cast
    // struck a wall): land where the path ends rather than leave the shot hanging with no aim.
    if (tree.IsAlive(aim.FlyingBubble))
        CalibrateBubbleData(grid, launcher, aim, resolve, progress, pendingWin, tally, props, sv,
                            aim.FlyingBubble);
}

}  // namespace game::aim
