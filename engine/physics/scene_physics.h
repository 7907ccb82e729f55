// Physics queries against the colliders of a scene tree, in world units. Only colliders that are
// enabled and whose node is active in the hierarchy take part; results name nodes and keep the
// query order rules of the geometry functions (registration order, or distance then
// registration order for casts).
#pragma once

#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/world_box.h"
#include "engine/scene/node_ref.h"

namespace engine {

class SceneTree;

/// A ray cast result with the node struck.
struct SceneRayHit {
    NodeRef node;  ///< the collider's node
    Vec2 point;    ///< world units
    Vec2 normal;   ///< unit
    float distance = 0.0f;
};

/// A circle cast result with the node touched.
struct SceneCircleHit {
    NodeRef node;
    float distance = 0.0f;
    Vec2 centroid;  ///< circle centre at first contact
    Vec2 point;     ///< contact point on the box
    Vec2 normal;
};

/// The world box of a node's collider (size x |world scale|, centred at the offset).
WorldBox ColliderWorldBox(const SceneTree& tree, NodeRef node);

/// The colliders of a tree as the queries see them, collected once for several queries made while
/// nothing in the scene moves (the aim's ray casts of one frame, the overlap queries of one group
/// search). Each query answers exactly as the free function of the same name would have at the
/// moment of collection, for the layers that were collected. The snapshot names nodes by handle and
/// holds no pointer into the tree.
class ColliderSnapshot {
public:
    /// Collects the enabled colliders of active nodes on the layers of `collect`, in registration
    /// order. Collecting only the layers the queries will ask for keeps the snapshot small.
    explicit ColliderSnapshot(const SceneTree& tree, LayerMask collect = kAllLayers);

    std::optional<SceneRayHit> RayCast(Vec2 origin, Vec2 direction, float distance,
                                       LayerMask mask = kDefaultLayerMask) const;
    std::vector<NodeRef> OverlapPoint(Vec2 point, LayerMask mask = kDefaultLayerMask) const;
    std::vector<NodeRef> OverlapCircle(Vec2 centre, float radius, LayerMask mask = kDefaultLayerMask) const;
    std::vector<SceneCircleHit> CircleCastAll(Vec2 origin, float radius, Vec2 direction, float distance,
                                              LayerMask mask = kDefaultLayerMask) const;

    /// The boxes collected, in registration order; box.collider indexes nodes().
    const std::vector<WorldBox>& boxes() const { return boxes_; }
    const std::vector<NodeRef>& nodes() const { return nodes_; }

private:
    std::vector<WorldBox> boxes_;
    std::vector<NodeRef> nodes_;
};

// One query each, against the colliders as they are now (a fresh snapshot of the layers of `mask`).
std::optional<SceneRayHit> RayCast(const SceneTree& tree, Vec2 origin, Vec2 direction, float distance,
                                   LayerMask mask = kDefaultLayerMask);
std::vector<NodeRef> OverlapPoint(const SceneTree& tree, Vec2 point, LayerMask mask = kDefaultLayerMask);
std::vector<NodeRef> OverlapCircle(const SceneTree& tree, Vec2 centre, float radius,
                                   LayerMask mask = kDefaultLayerMask);
std::vector<SceneCircleHit> CircleCastAll(const SceneTree& tree, Vec2 origin, float radius, Vec2 direction,
                                          float distance, LayerMask mask = kDefaultLayerMask);

/// Integrates every simulated rigid body of the tree by `dt` seconds (gravity (0, -9.81) x
/// gravity scale), moving its node in world space.
void IntegrateBodies(SceneTree& tree, float dt);

}  // namespace engine
