// The trajectory: the path of the rules (rays with wall reflections) for the pointer's direction,
// kept in pathPoint and the aim's fields, then drawn as the guide line.
#include "engine/platform/input.h"
#include "engine/scene/engine_context.h"
#include "engine/scene/scene_tree.h"
#include "game/aim/aim_geometry.h"
#include "game/aim/aim_loop.h"
#include "game/rules/rules.h"

namespace game::aim {

namespace {

/// The scene's node of a field box a path names by number (rules::AimPath::hitStatic).
engine::NodeRef StaticNode(const SceneRefs& scene, int index) {
    // A number outside 0 to 2 gives a null reference, which compares unequal to the ceiling when
    // the flight tests where its path ends.
    switch (index) {
        case 0:
            return scene.LeftWall;
        case 1:
            return scene.RightWall;
        case 2:
            return scene.Ceiling;
        default:
            return {};
    }
}

}  // namespace

// Runs on each frame in which the aim is armed and the loaded bubble is at rest. It needs a
// pointer, which Update has checked. The angle is settled first, then the path is traced and
// copied into the aim part, and the guide line is drawn last from the same path, so the dots and
// the coming flight agree.
void SimulateBubblePath(AimPart& aim, const LauncherPart& launcher, const GridPart& grid,
                        const Services& sv) {
    engine::SceneTree& tree = sv.Tree();
    const engine::Vec3 bubblePosition = tree.WorldPosition(launcher.StringBubble);
    aim.worldMousePosition = sv.Context().camera.ScreenToWorld(sv.Context().pointer->positionPx);
    // Normalizing happens before z is dropped, so the flat direction can be shorter than one;
    // startPos normalizes it again to get an exact offset.
    aim.shootDirection = (aim.worldMousePosition - bubblePosition).Normalized();
    aim.shootDirection.z = 0.0f;
    aim.angle = rules::AimAngle(aim.shootDirection.xy());
    SetWorldRotation(tree, launcher.StringBubble, aim.angle);
    // Leaving the allowed range disarms the aim, so a release in this same frame no longer shoots,
    // because Update tests isAllowLaunch again after this call. The bubble has already been turned
    // to the refused angle, and the coroutine eases it back from there.
    if (!rules::IsAimAllowed(aim.angle)) {
        RestoreInitialState(aim, sv);
        sv.StartCoroutine(SmoothRotateToZero(launcher, sv));
        return;
    }

    const rules::Board& board = grid.board;
    rules::AimPath path;
    rules::TraceAim(board, aim.shootDirection, path);

    aim.pathPoint.assign(path.points.begin(), path.points.begin() + path.count);
    // One bubble radius ahead of the centre: from (0, -4) aiming straight up with radius 0.25,
    // this is (0, -3.75).
    aim.startPos = bubblePosition + aim.shootDirection.Normalized() * grid.board.bubbleRadius;
    aim.direction = path.lastHeading;
    aim.previousHitPoint = path.lastOrigin;
    // Without a bounce the reflection of an earlier path stays in place.
    if (path.bounces > 0)
        aim.reflection = path.lastReflection;
    // Clearing the hit matters because the flight compares its collider with the ceiling, and one
    // left from an earlier frame would make it expect a landing at the top.
    if (path.hit == rules::HitKind::None) {
        aim.hit = PathHit{};
    } else {
        const engine::NodeRef struck = path.hit == rules::HitKind::Bubble
                                           ? grid.BubbleDragonArray[static_cast<size_t>(path.hitCell.row)]
                                                                   [static_cast<size_t>(path.hitCell.col)]
                                           : StaticNode(sv.scene, path.hitStatic);
        aim.hit = PathHit{path.hitPoint, path.hitNormal, path.hitDistance, struck};
    }
    GenerateGuideLineSpritesAndPointObjects(aim, launcher, grid, sv, path, board);
}

}  // namespace game::aim
