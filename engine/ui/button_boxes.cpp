/*
 * Projects the world rectangle of each active button through the camera into pixel bounds,
 * measured afresh on every call.
 */
#include "engine/ui/button_boxes.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/camera.h"
#include "engine/scene/scene_tree.h"

namespace engine {

ScreenBox ScreenBoxOf(SceneTree& tree, const Camera& camera, NodeRef node) {
    const Node* n = tree.Get(node);
    if (!n)
        return {};
    const Vec3 centre = tree.WorldPosition(node);
    const Vec3 scale = tree.WorldScale(node);
    // A mirrored node has a negative scale; the absolute value keeps its half extents positive.
    const float halfX = std::fabs(n->size.x * scale.x) * 0.5f;
    const float halfY = std::fabs(n->size.y * scale.y) * 0.5f;
    const Vec2 a = camera.WorldToScreen({centre.x - halfX, centre.y + halfY, 0.0f});
    const Vec2 b = camera.WorldToScreen({centre.x + halfX, centre.y - halfY, 0.0f});
    // Min and max put the corners in order even where the projection flips an axis, so left <=
    // right and top <= bottom.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

std::vector<ButtonBox> ShownButtonBoxes(SceneTree& tree, const Camera& camera) {
    std::vector<ButtonBox> out;
    tree.WalkActive([&](NodeRef ref, Node& n) {
        if (n.button)
            out.push_back({ref, ScreenBoxOf(tree, camera, ref)});
    });
    return out;
}

}  // namespace engine
