// Scrolling the level map by press and drag, and showing only the level buttons near the screen.
//
// The engine reports no drags to scene objects, so the map reads the raw pointer each frame: a
// press on the map's box (not on a panel or a bar above it) grabs the map, and once the pointer
// has moved past a small threshold every held frame is a drag. A press that became a drag is no
// longer a click, as players expect of a scrolling list.
#include <algorithm>

#include "engine/physics/scene_physics.h"
#include "engine/platform/input.h"
#include "engine/scene/engine_context.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/pointer_router.h"
#include "game/frontend/map.h"

namespace game {

namespace {

/// How far the pointer moves, in screen pixels, before a press becomes a drag.
constexpr float kDragThresholdPx = 10.0f;

bool IsUnder(const engine::SceneTree& tree, engine::NodeRef node, engine::NodeRef ancestor) {
    for (const engine::Node* n = tree.Get(node); n; n = tree.Get(n->parent)) {
        if (n->self == ancestor) return true;
    }
    return false;
}

}  // namespace

void Map::Update() {
    const engine::PointerState* pointer = Context().pointer;
    if (!pointer) return;
    // The engine hides a press that goes to a button from the press flags; a press on a level
    // button must still grab the map, so the map follows the held state too.
    const bool pressed = pointer->pressedThisFrame || (pointer->down && !wasDown_);
    const bool released = pointer->releasedThisFrame || (!pointer->down && wasDown_);
    wasDown_ = pointer->down;
    if (pressed) {
        grabbed_ = PressIsOnMap(Context().camera.ScreenToWorld(pointer->positionPx));
        dragging_ = false;
        pressPx_ = pointer->positionPx;
        if (grabbed_) OnPointerDown(pointer->positionPx);
    }
    if (grabbed_ && pointer->down) {
        if (!dragging_ && engine::Vec2::Distance(pointer->positionPx, pressPx_) > kDragThresholdPx) dragging_ = true;
        if (dragging_) OnDrag(pointer->positionPx);
    }
    if (released) {
        grabbed_ = false;
        dragging_ = false;
    }
}

bool Map::PressIsOnMap(engine::Vec3 world) const {
    engine::SceneTree& t = Tree();
    // Whatever the interface would take first (a panel, a bar, its buttons) is not the map; the
    // level buttons and pictures on the map itself are.
    const engine::NodeRef top = engine::PointerRouter::HitTest(t, world);
    if (!top.IsNull() && !IsUnder(t, top, map)) return false;
    const engine::NodeRef self = t.OwnerOf(*this);
    const std::vector<engine::NodeRef> hits = engine::OverlapPoint(t, world.xy(), engine::kAllLayers);
    return std::find(hits.begin(), hits.end(), self) != hits.end();
}

void Map::OnPointerDown(engine::Vec2 px) {
    offset = Tree().WorldPosition(map) - Context().camera.ScreenToWorld(px);
}

void Map::OnDrag(engine::Vec2 px) {
    engine::SceneTree& t = Tree();
    engine::Node* mapNode = t.Get(map);
    if (!mapNode) return;
    engine::Vec3 w = Context().camera.ScreenToWorld(px);
    w.z = t.WorldPosition(t.OwnerOf(*this)).z;
    const engine::Vec3 q = t.WorldToLocal(mapNode->parent, {0.0f, w.y + offset.y, w.z + offset.z});
    mapNode->localPosition = {q.x, std::clamp(q.y, minY, maxY), q.z};
    CheckDistanceAndSetActive();
}

void Map::CheckDistanceAndSetActive() {
    engine::SceneTree& t = Tree();
    if (!t.Get(map)) return;
    // The map's transform is affine, so its origin and axes, taken once, give every button's
    // world position without walking the parents 2160 times (each step of which turns by a
    // rotation) on every drag frame.
    const engine::Vec3 origin = t.LocalToWorld(map, {0.0f, 0.0f, 0.0f});
    const engine::Vec3 ax = t.LocalToWorld(map, {1.0f, 0.0f, 0.0f}) - origin;
    const engine::Vec3 ay = t.LocalToWorld(map, {0.0f, 1.0f, 0.0f}) - origin;
    const engine::Vec3 az = t.LocalToWorld(map, {0.0f, 0.0f, 1.0f}) - origin;
    for (engine::NodeRef button : levelButtons) {
        engine::Node* n = t.Get(button);
        if (!n) continue;
        const engine::Vec3 l = n->localPosition;
        const engine::Vec3 world =
            n->parent == map ? origin + ax * l.x + ay * l.y + az * l.z : t.WorldPosition(button);
        n->activeSelf = world.SqrMagnitude() <= 100.0f;
    }
}

}  // namespace game
