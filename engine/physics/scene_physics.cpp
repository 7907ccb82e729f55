#include "engine/physics/scene_physics.h"

#include <cmath>

#include "engine/physics/falling_body.h"
#include "engine/physics/circle_cast.h"
#include "engine/physics/overlap.h"
#include "engine/physics/ray_cast.h"
#include "engine/scene/scene_tree.h"

namespace engine {

namespace {

/// The boxes of a query with, per box, the node it came from (box.collider indexes `nodes`).
struct Snapshot {
    std::vector<WorldBox> boxes;
    std::vector<NodeRef> nodes;
};

Snapshot Collect(const SceneTree& tree) {
    Snapshot s;
    const auto& refs = tree.colliderNodes();
    s.boxes.reserve(refs.size());
    s.nodes.reserve(refs.size());
    for (NodeRef ref : refs) {
        const Node* n = tree.Get(ref);
        if (!n || !n->collider || !n->collider->enabled || !tree.IsActiveInHierarchy(ref)) continue;
        WorldBox box = ColliderWorldBox(tree, ref);
        box.collider = static_cast<uint32_t>(s.nodes.size());
        s.boxes.push_back(box);
        s.nodes.push_back(ref);
    }
    return s;
}

}  // namespace

WorldBox ColliderWorldBox(const SceneTree& tree, NodeRef node) {
    WorldBox box;
    const Node* n = tree.Get(node);
    if (!n || !n->collider) return box;
    const Vec3 s = tree.WorldScale(node);
    box.layer = n->layer;
    box.center = tree.LocalToWorld(node, Vec3{n->collider->offset.x, n->collider->offset.y, 0.0f}).xy();
    box.halfSize = {std::fabs(n->collider->size.x * s.x) * 0.5f, std::fabs(n->collider->size.y * s.y) * 0.5f};
    return box;
}

std::optional<SceneRayHit> RayCast(const SceneTree& tree, Vec2 origin, Vec2 direction, float distance,
                                   LayerMask mask) {
    const Snapshot s = Collect(tree);
    auto hit = engine::RayCast(s.boxes, origin, direction, distance, mask);
    if (!hit) return std::nullopt;
    return SceneRayHit{s.nodes[hit->collider], hit->point, hit->normal, hit->distance};
}

std::vector<NodeRef> OverlapPoint(const SceneTree& tree, Vec2 point, LayerMask mask) {
    const Snapshot s = Collect(tree);
    std::vector<NodeRef> out;
    for (uint32_t i : engine::OverlapPoint(s.boxes, point, mask)) out.push_back(s.nodes[i]);
    return out;
}

std::vector<NodeRef> OverlapCircle(const SceneTree& tree, Vec2 center, float radius, LayerMask mask) {
    const Snapshot s = Collect(tree);
    std::vector<NodeRef> out;
    for (uint32_t i : engine::OverlapCircle(s.boxes, center, radius, mask)) out.push_back(s.nodes[i]);
    return out;
}

std::vector<SceneCircleHit> CircleCastAll(const SceneTree& tree, Vec2 origin, float radius, Vec2 direction,
                                          float distance, LayerMask mask) {
    const Snapshot s = Collect(tree);
    std::vector<SceneCircleHit> out;
    for (const CircleHit& h : engine::CircleCastAll(s.boxes, origin, radius, direction, distance, mask)) {
        out.push_back({s.nodes[h.collider], h.distance, h.centroid, h.point, h.normal});
    }
    return out;
}

void IntegrateBodies(SceneTree& tree, float dt) {
    std::vector<NodeRef> bodies;
    tree.WalkActive([&](NodeRef ref, Node& n) {
        if (n.body && n.body->simulated) bodies.push_back(ref);
    });
    for (NodeRef ref : bodies) {
        Node* n = tree.Get(ref);
        Vec2 p = tree.WorldPosition(ref).xy();
        IntegrateBody(p, n->body->velocity, n->body->gravityScale, dt);
        const float z = tree.WorldPosition(ref).z;
        tree.SetWorldPosition(ref, Vec3{p.x, p.y, z});
    }
}

}  // namespace engine
