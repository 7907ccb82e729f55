// The per-frame handler: the aim loop, and the return of the launcher to rest.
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
#include "game/board/game_explorer.h"
#include "game/rules/layers.h"
#include "game/rules/rules.h"

namespace game {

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

void GameExplorer::Update() {
    // The canvas refits before the handlers run; the board's field follows it at once.
    FollowCanvas();
    const engine::PointerState* pointer = Context().pointer;
    if (!pointer)
        return;
    engine::SceneTree& tree = Tree();

    if (pointer->pressedThisFrame && !aim.isAllowLaunch) {
        const engine::Vec3 p = Context().camera.ScreenToWorld(pointer->positionPx);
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
            tree.SetActive(scene.CanvasUI[kAimingOverlay], true);
        }
    }

    // The path follows the pointer also in the frame of the press and of the release, so the shot
    // flies the path computed from the pointer's last position.
    if (aim.isAllowLaunch && LoadedBubbleAtRest(tree, launcher.StringBubble))
        SimulateBubblePath();

    if (pointer->releasedThisFrame && aim.isAllowLaunch && LoadedBubbleAtRest(tree, launcher.StringBubble)) {
        SetHandling(false);
        RestoreInitialState();
        AddShots(-1);
        StartCoroutine(ExecuteBubbleMovementWithCollisionDetection(aim.pathPoint));
    }
}

void GameExplorer::RestoreInitialState() {
    engine::SceneTree& tree = Tree();
    aim.isAllowLaunch = false;
    tree.SetActive(scene.CanvasUI[kAimingOverlay], false);
    DestroyAll(tree, aim.linePoint);
    DestroyAll(tree, aim.dropObjects);
    DestroyAll(tree, aim.Objects);
    tree.Destroy(aim.landingMark);
    aim.landingMark = {};
}

engine::Task GameExplorer::SmoothRotateToZero() {
    engine::SceneTree& tree = Tree();
    float elapsed = 0.0f;
    const float startRotation = WrapDegrees(tree.WorldRotation(launcher.StringBubble));
    while (elapsed < 0.25f) {
        // Read afresh: the task turns whichever bubble is loaded now.
        SetWorldRotation(tree, launcher.StringBubble, engine::Lerp(startRotation, 0.0f, elapsed * 4.0f));
        elapsed += Context().time.deltaTime;
        co_await engine::NextFrame();
    }
    SetWorldRotation(tree, launcher.StringBubble, 0.0f);
}

}  // namespace game
