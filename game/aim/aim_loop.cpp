// The per-frame handler: the aim loop, and the return of the launcher to rest.
#include "game/aim/aim_loop.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/physics/scene_physics.h"
#include "engine/platform/input.h"
#include "engine/scene/engine_context.h"
#include "engine/scene/scene_tree.h"
#include "engine/tasks/awaitables.h"
#include "engine/ui/canvas.h"
#include "game/aim/aim_geometry.h"
#include "game/board/grid.h"
#include "game/board/launcher.h"
#include "game/rules/layers.h"
#include "game/rules/rules.h"

namespace game::aim {

namespace {

void DestroyAll(engine::SceneTree& tree, std::vector<engine::NodeRef>& objects) {
    for (engine::NodeRef r : objects) tree.Destroy(r);
    objects.clear();
}

/// The loaded bubble exists and rests on the launcher, not on its way there.
bool LoadedBubbleAtRest(const engine::SceneTree& tree, engine::NodeRef bubble) {
    const engine::Node* n = tree.Get(bubble);
    return n && n->localPosition == rules::kLoadedPlace;
}

/// Shortest signed turn in degrees, in (-180, 180].
float WrapDegrees(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d > 180.0f)
        d -= 360.0f;
    if (d <= -180.0f)
        d += 360.0f;
    return d;
}

}  // namespace

void Update(GridPart& grid, LauncherPart& launcher, AimPart& aim, ResolvePart& resolve,
            ProgressPart& progress, PendingWin& pendingWin, LevelTally& tally, PropsPart& props,
            const Services& sv) {
    // The canvas refits before the handlers run; the board's field follows it at once.
    board::FollowCanvas(grid, sv);
    const engine::PointerState* pointer = sv.Context().pointer;
    if (!pointer)
        return;
    engine::SceneTree& tree = sv.Tree();

    if (pointer->pressedThisFrame && !aim.isAllowLaunch) {
        const engine::Vec3 p = sv.Context().camera.ScreenToWorld(pointer->positionPx);
        // Our ray casts find nothing along a zero direction, so "the collider at this point" is
        // asked of the point query; every button carries a collider on the button layer.
        if (!engine::OverlapPoint(tree, p.xy(), rules::kButtonMask).empty())
            return;
        // The bands beside a letterboxed picture are not the playfield.
        if (!engine::InsideCanvasPicture(tree, tree.Find("Canvas"), p.xy()))
            return;
        const engine::Vec3 d = (p - tree.WorldPosition(launcher.StringBubble)).Normalized();
        aim.angle = rules::AimAngle(d.xy());
        if (rules::IsAimAllowed(aim.angle)) {
            aim.isAllowLaunch = true;
            tree.SetActive(sv.scene.CanvasUI[kAimingOverlay], true);
        }
    }

    // The path follows the pointer also in the frame of the press and of the release, so the shot
    // flies the path computed from the pointer's last position.
    if (aim.isAllowLaunch && LoadedBubbleAtRest(tree, launcher.StringBubble))
        SimulateBubblePath(aim, launcher, grid, sv);

    if (pointer->releasedThisFrame && aim.isAllowLaunch && LoadedBubbleAtRest(tree, launcher.StringBubble)) {
        sv.SetHandling(false);
        RestoreInitialState(aim, sv);
        board::AddShots(launcher, sv, -1);
        sv.StartCoroutine(ExecuteBubbleMovementWithCollisionDetection(
            grid, launcher, aim, resolve, progress, pendingWin, tally, props, sv, aim.pathPoint));
    }
}

void RestoreInitialState(AimPart& aim, const Services& sv) {
    engine::SceneTree& tree = sv.Tree();
    aim.isAllowLaunch = false;
    tree.SetActive(sv.scene.CanvasUI[kAimingOverlay], false);
    DestroyAll(tree, aim.linePoint);
    DestroyAll(tree, aim.dropObjects);
    DestroyAll(tree, aim.Objects);
    tree.Destroy(aim.landingMark);
    aim.landingMark = {};
}

engine::Task SmoothRotateToZero(const LauncherPart& launcher, const Services& sv) {
    engine::SceneTree& tree = sv.Tree();
    float elapsed = 0.0f;
    const float startRotation = WrapDegrees(tree.WorldRotation(launcher.StringBubble));
    while (elapsed < 0.25f) {
        // Read afresh: the task turns whichever bubble is loaded now.
        SetWorldRotation(tree, launcher.StringBubble, engine::Lerp(startRotation, 0.0f, elapsed * 4.0f));
        elapsed += sv.Context().time.deltaTime;
        co_await engine::NextFrame();
    }
    SetWorldRotation(tree, launcher.StringBubble, 0.0f);
}

}  // namespace game::aim
