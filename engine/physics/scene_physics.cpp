/*
 * Bridges the scene tree and the plain box geometry. A snapshot turns the eligible colliders into
 * world boxes, runs the geometry query on them, and maps the box ids in the result back to node
 * handles. The free functions build a temporary snapshot for a single query, so they pay for the
 * whole collection each time. Body integration runs apart from the snapshots and writes positions
 * back to the tree, so a snapshot taken before it keeps the old boxes.
 */
#include "engine/physics/scene_physics.h"

#include <cmath>

#include "engine/physics/circle_cast.h"
#include "engine/physics/falling_body.h"
#include "engine/physics/overlap.h"
#include "engine/physics/ray_cast.h"
#include "engine/scene/scene_tree.h"

namespace engine {

WorldBox ColliderWorldBox(const SceneTree& tree, NodeRef node) {
    WorldBox box;
    const Node* n = tree.Get(node);
    // A missing node or collider gives the default WorldBox, with id 0 and layer 0, which is not
    // marked as a failure.
    if (!n || !n->collider)
        return box;
    // The tree's LocalToWorld and WorldScale, unrolled into one walk up the parents. A node without
    // rotation skips the sine and cosine (which would leave the point as it is), so the result is
    // the same as theirs, at a fraction of the cost on boards of several hundred bubbles.
    Vec3 p{n->collider->offset.x, n->collider->offset.y, 0.0f};
    Vec3 s{1.0f, 1.0f, 1.0f};
    // Each level scales, then rotates, then translates, from the node up to its root; another
    // order would move the centre. With offset x 1, local scale 2 and position 3 under a parent of
    // scale 2 and position 10, x goes 1 -> 5 -> 20, and s.x ends at 4.
    for (const Node* cur = n; cur; cur = tree.Get(cur->Parent())) {
        const Vec3 scaled = Vec3::Scale(p, cur->localScale);
        const Vec2 rotated = cur->rotationZ == 0.0f ? scaled.xy() : RotateZ(scaled.xy(), cur->rotationZ);
        p = {rotated.x + cur->localPosition.x, rotated.y + cur->localPosition.y,
             scaled.z + cur->localPosition.z};
        s = Vec3::Scale(s, cur->localScale);
    }
    box.layer = n->layer;
    box.centre = p.xy();
    // A mirrored node has a negative scale, so the absolute value keeps the half size from going
    // negative. Rotation moves the centre but never turns or widens the box, which stays
    // axis-aligned.
    box.halfSize = {std::fabs(n->collider->size.x * s.x) * 0.5f, std::fabs(n->collider->size.y * s.y) * 0.5f};
    return box;
}

ColliderSnapshot::ColliderSnapshot(const SceneTree& tree, LayerMask collect) {
    const auto& refs = tree.colliderNodes();
    boxes_.reserve(refs.size());
    nodes_.reserve(refs.size());
    for (NodeRef ref : refs) {
        const Node* n = tree.Get(ref);
        if (!n || !n->collider || !n->collider->enabled || !IsLayerInMask(n->layer, collect))
            continue;
        if (!tree.IsActiveInHierarchy(ref))
            continue;
        WorldBox box = ColliderWorldBox(tree, ref);
        // The id is the slot the node is about to take in nodes_, so both vectors must grow
        // together. If the second of three colliders is skipped, the third gets id 1.
        box.collider = static_cast<uint32_t>(nodes_.size());
        boxes_.push_back(box);
        nodes_.push_back(ref);
    }
}

std::optional<SceneRayHit> ColliderSnapshot::RayCast(Vec2 origin, Vec2 direction, float distance,
                                                     LayerMask mask) const {
    // The engine:: qualifier is needed: inside the class, the member of the same name hides the
    // free function.
    auto hit = engine::RayCast(boxes_, origin, direction, distance, mask);
    if (!hit)
        return std::nullopt;
    return SceneRayHit{nodes_[hit->collider], hit->point, hit->normal, hit->distance};
}

std::vector<NodeRef> ColliderSnapshot::OverlapPoint(Vec2 point, LayerMask mask) const {
    std::vector<NodeRef> out;
    for (uint32_t i : engine::OverlapPoint(boxes_, point, mask)) out.push_back(nodes_[i]);
    return out;
}

std::vector<NodeRef> ColliderSnapshot::OverlapCircle(Vec2 centre, float radius, LayerMask mask) const {
    std::vector<NodeRef> out;
    for (uint32_t i : engine::OverlapCircle(boxes_, centre, radius, mask)) out.push_back(nodes_[i]);
    return out;
}

std::vector<SceneCircleHit> ColliderSnapshot::CircleCastAll(Vec2 origin, float radius, Vec2 direction,
                                                            float distance, LayerMask mask) const {
    std::vector<SceneCircleHit> out;
    for (const CircleHit& h : engine::CircleCastAll(boxes_, origin, radius, direction, distance, mask)) {
        out.push_back({nodes_[h.collider], h.distance, h.centroid, h.point, h.normal});
    }
    return out;
}

std::optional<SceneRayHit> RayCast(const SceneTree& tree, Vec2 origin, Vec2 direction, float distance,
                                   LayerMask mask) {
    return ColliderSnapshot(tree, mask).RayCast(origin, direction, distance, mask);
}

std::vector<NodeRef> OverlapPoint(const SceneTree& tree, Vec2 point, LayerMask mask) {
    return ColliderSnapshot(tree, mask).OverlapPoint(point, mask);
}

std::vector<NodeRef> OverlapCircle(const SceneTree& tree, Vec2 centre, float radius, LayerMask mask) {
    return ColliderSnapshot(tree, mask).OverlapCircle(centre, radius, mask);
}

std::vector<SceneCircleHit> CircleCastAll(const SceneTree& tree, Vec2 origin, float radius, Vec2 direction,
                                          float distance, LayerMask mask) {
    return ColliderSnapshot(tree, mask).CircleCastAll(origin, radius, direction, distance, mask);
}

void IntegrateBodies(SceneTree& tree, float dt) {
    std::vector<NodeRef> bodies;
    // Handles are gathered first, so no node is moved while the tree is being iterated.
    tree.ForEachBody([&](NodeRef ref, Node& n) {
        if (n.body && n.body->simulated && tree.IsActiveInHierarchy(ref))
            bodies.push_back(ref);
    });
    for (NodeRef ref : bodies) {
        Node* n = tree.Get(ref);
        Vec2 p = tree.WorldPosition(ref).xy();
        IntegrateBody(p, n->body->velocity, n->body->gravityScale, dt);
        // Motion is in x and y only; the world z is read back and passed on so that setting the
        // position keeps the node's depth.
        const float z = tree.WorldPosition(ref).z;
        tree.SetWorldPosition(ref, Vec3{p.x, p.y, z});
    }
}

}  // namespace engine
