#include "engine/ui/button_boxes.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/camera.h"
#include "engine/scene/scene_tree.h"

namespace engine {

std::vector<ButtonBox> ShownButtonBoxes(SceneTree& tree, const Camera& camera) {
    std::vector<ButtonBox> out;
    tree.WalkActive([&](NodeRef ref, Node& n) {
        if (!n.button)
            return;
        const Vec3 centre = tree.WorldPosition(ref);
        const Vec3 scale = tree.WorldScale(ref);
        const float halfX = std::fabs(n.size.x * scale.x) * 0.5f;
        const float halfY = std::fabs(n.size.y * scale.y) * 0.5f;
        const Vec2 a = camera.WorldToScreen({centre.x - halfX, centre.y + halfY, 0.0f});
        const Vec2 b = camera.WorldToScreen({centre.x + halfX, centre.y - halfY, 0.0f});
        out.push_back(
            {ref, {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)}});
    });
    return out;
}

}  // namespace engine
