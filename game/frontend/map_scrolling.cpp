// Scrolling the level map by press and drag, and showing only the level buttons near the screen.
//
// The engine reports no drags to scene objects, so the map reads the raw pointer each frame: a
// press on the map's box (not on a panel or a bar above it) grabs the map, and once the pointer
// has moved past a small threshold every held frame is a drag. A press that became a drag is no
// longer a click, as players expect of a scrolling list.
#include <algorithm>
#include <cmath>
#include <numbers>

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
    for (const engine::Node* n = tree.Get(node); n; n = tree.Get(n->Parent())) {
        if (n->Self() == ancestor)
            return true;
    }
    return false;
}

/// A node's local-to-world transform in double precision: x and y turn and scale in the plane,
/// z only scales and moves, as the scene tree composes them.
struct MapTransform {
    struct Point {
        double x, y, z;
    };
    double xx = 1.0, xy = 0.0, yx = 0.0, yy = 1.0, zz = 1.0;  // world = linear * local + offset
    Point offset{0.0, 0.0, 0.0};

    static MapTransform Of(const engine::SceneTree& tree, engine::NodeRef node) {
        MapTransform m;
        for (const engine::Node* n = tree.Get(node); n; n = tree.Get(n->Parent())) m = Parent(*n).Then(m);
        return m;
    }

    Point Apply(engine::Vec3 p) const {
        return {xx * p.x + xy * p.y + offset.x, yx * p.x + yy * p.y + offset.y, zz * p.z + offset.z};
    }

private:
    /// The step from a node's local space to its parent's.
    static MapTransform Parent(const engine::Node& n) {
        const double r = static_cast<double>(n.rotationZ) * std::numbers::pi / 180.0;
        const double c = std::cos(r), s = std::sin(r);
        const double sx = n.localScale.x, sy = n.localScale.y;
        MapTransform m;
        m.xx = c * sx;
        m.xy = -s * sy;
        m.yx = s * sx;
        m.yy = c * sy;
        m.zz = n.localScale.z;
        m.offset = {n.localPosition.x, n.localPosition.y, n.localPosition.z};
        return m;
    }

    /// This transform applied after `inner`.
    MapTransform Then(const MapTransform& inner) const {
        MapTransform m;
        m.xx = xx * inner.xx + xy * inner.yx;
        m.xy = xx * inner.xy + xy * inner.yy;
        m.yx = yx * inner.xx + yy * inner.yx;
        m.yy = yx * inner.xy + yy * inner.yy;
        m.zz = zz * inner.zz;
        const Point o = inner.offset;
        m.offset = {xx * o.x + xy * o.y + offset.x, yx * o.x + yy * o.y + offset.y, zz * o.z + offset.z};
        return m;
    }
};

/// How near the origin, in world units, a button or an episode must come to be shown.
constexpr double kReach = 10.0;

/// The range of `nodes` (children of the map standing in order up it) whose local heights from
/// their place to `height` above it come within kReach of the origin's world height. Every node
/// when the map is turned or flipped, so that height does not rise with local y.
Map::ShownRange NearRange(const engine::SceneTree& t, const MapTransform& toWorld,
                          const std::vector<engine::NodeRef>& nodes, float height) {
    if (toWorld.yx != 0.0 || toWorld.yy <= 0.0)
        return {0, nodes.size()};
    const auto worldY = [&](engine::NodeRef ref, float up) {
        const engine::Node* n = t.Get(ref);
        return n ? toWorld.Apply(n->localPosition + engine::Vec3{0.0f, up, 0.0f}).y : 0.0;
    };
    const auto first = std::partition_point(nodes.begin(), nodes.end(),
                                            [&](engine::NodeRef r) { return worldY(r, height) < -kReach; });
    const auto last = std::partition_point(first, nodes.end(),
                                           [&](engine::NodeRef r) { return worldY(r, 0.0f) <= kReach; });
    return {static_cast<size_t>(first - nodes.begin()), static_cast<size_t>(last - nodes.begin())};
}

/// Hides the nodes of `shown` (the range shown the last time) that lie outside `now`.
void HideOutside(engine::SceneTree& t, const std::vector<engine::NodeRef>& nodes, Map::ShownRange shown,
                 Map::ShownRange now) {
    for (size_t i = shown.first; i < std::min(shown.last, nodes.size()); ++i) {
        if (i >= now.first && i < now.last)
            continue;
        if (engine::Node* n = t.Get(nodes[i]))
            n->activeSelf = false;
    }
}

}  // namespace

void Map::Update() {
    const engine::PointerState* pointer = Context().pointer;
    if (!pointer)
        return;
    // The engine hides a press that goes to a button from the press flags; a press on a level
    // button must still grab the map, so the map follows the held state too.
    const bool pressed = pointer->pressedThisFrame || (pointer->down && !wasDown_);
    const bool released = pointer->releasedThisFrame || (!pointer->down && wasDown_);
    wasDown_ = pointer->down;
    const float seconds = Context().time.unscaledDeltaTime;
    if (pressed) {
        grabbed_ = PressIsOnMap(Context().camera.ScreenToWorld(pointer->positionPx));
        dragging_ = false;
        pressPx_ = pointer->positionPx;
        if (grabbed_) {
            // A press catches the flying map.
            speed_ = 0.0f;
            flyingTo_ = false;
            if (const engine::Node* m = Tree().Get(map))
                lastDragY_ = m->localPosition.y;
            OnPointerDown(pointer->positionPx);
        }
    }
    if (grabbed_ && pointer->down) {
        if (!dragging_ && engine::Vec2::Distance(pointer->positionPx, pressPx_) > kDragThresholdPx)
            dragging_ = true;
        if (dragging_) {
            OnDrag(pointer->positionPx);
            // The speed of the last frames goes on after the release.
            if (const engine::Node* m = Tree().Get(map); m && seconds > 0.0f) {
                const float now = (m->localPosition.y - lastDragY_) / seconds;
                speed_ = std::clamp(0.5f * speed_ + 0.5f * now, -kMaxSpeed, kMaxSpeed);
                lastDragY_ = m->localPosition.y;
            }
        } else {
            speed_ = 0.0f;
        }
    }
    if (released) {
        if (grabbed_ && !dragging_)
            TapLockedLevel(Context().camera.ScreenToWorld(pointer->positionPx));
        grabbed_ = false;
        dragging_ = false;
    }
    if (!grabbed_)
        Fly(seconds);
}

bool Map::PressIsOnMap(engine::Vec3 world) const {
    engine::SceneTree& t = Tree();
    // Whatever the interface would take first (a panel, a bar, its buttons) is not the map; the
    // level buttons and pictures on the map itself are.
    const engine::NodeRef top = engine::PointerRouter::HitTest(t, world);
    if (!top.IsNull() && !IsUnder(t, top, map))
        return false;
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
    if (!mapNode)
        return;
    engine::Vec3 w = Context().camera.ScreenToWorld(px);
    w.z = t.WorldPosition(t.OwnerOf(*this)).z;
    const engine::Vec3 q = t.WorldToLocal(mapNode->Parent(), {0.0f, w.y + offset.y, w.z + offset.z});
    // Past an end the map follows the finger less and less: a soft stop, not a wall.
    float y = q.y;
    if (y > maxY)
        y = maxY + kOverscroll * (1.0f - std::exp(-(y - maxY) / kOverscroll));
    if (y < minY)
        y = minY - kOverscroll * (1.0f - std::exp(-(minY - y) / kOverscroll));
    mapNode->localPosition = {q.x, y, q.z};
    CheckDistanceAndSetActive();
}

void Map::CheckDistanceAndSetActive() {
    engine::SceneTree& t = Tree();
    if (!t.Get(map))
        return;
    // The map's transform is affine, so composed once it gives every button's world position
    // without walking the parents 2160 times on every drag frame. It is composed in double
    // precision: far along the map its origin lies about 1500 world units from the screen while a
    // button's offset is up to 350,000 canvas units, and single-precision axes taken as
    // differences of world points would put the shown set tens of levels away from the screen.
    const MapTransform toWorld = MapTransform::Of(t, map);
    // The buttons and the episodes stand in order up the map: only the few whose height comes
    // within reach are weighed, and those shown the last time and now out of it hidden.
    const ShownRange buttons = NearRange(t, toWorld, levelButtons, 0.0f);
    HideOutside(t, levelButtons, shownButtons_, buttons);
    for (size_t i = buttons.first; i < buttons.last; ++i) {
        if (engine::Node* n = t.Get(levelButtons[i])) {
            const MapTransform::Point w = toWorld.Apply(n->localPosition);
            n->activeSelf = w.x * w.x + w.y * w.y + w.z * w.z <= 100.0;
        }
    }
    shownButtons_ = buttons;
    // An episode's scenery is far larger than a button: it is shown while any of its height lies
    // within the same reach of the origin.
    episodeFilled_.resize(episodeScenery.size(), false);
    const ShownRange episodes = NearRange(t, toWorld, episodeScenery, episodeHeight);
    HideOutside(t, episodeScenery, shownEpisodes_, episodes);
    for (size_t e = episodes.first; e < episodes.last; ++e) {
        engine::Node* n = t.Get(episodeScenery[e]);
        if (!n)
            continue;
        n->activeSelf = true;
        if (!episodeFilled_[e] && fillEpisodeScenery) {
            episodeFilled_[e] = true;
            fillEpisodeScenery(e);
        }
    }
    shownEpisodes_ = episodes;
}

}  // namespace game
