#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/scene/camera.h"
#include "engine/scene/scene_tree.h"

namespace engine {

float CanvasScaleFactor(const CanvasScaler& scaler, Vec2 screenSize) {
    // Interpolating in log space keeps the factor symmetric between the two matches.
    const float lw = std::log2(screenSize.x / scaler.referenceResolution.x);
    const float lh = std::log2(screenSize.y / scaler.referenceResolution.y);
    const float m = Clamp01(scaler.matchWidthOrHeight);
    return std::exp2(lw + (lh - lw) * m);
}

void ApplyCanvasScalers(SceneTree& tree, const Camera& camera) {
    const float worldPerPixel = camera.WorldPerPixel();
    tree.ForEachCanvas([&](NodeRef ref, Node& n) {
        if (!n.canvas || !tree.IsActiveInHierarchy(ref)) return;
        const float s = CanvasScaleFactor(*n.canvas, camera.screenSize) * worldPerPixel;
        n.localPosition = Vec3{camera.centre.x, camera.centre.y, n.localPosition.z};
        n.localScale = Vec3{s, s, 1.0f};
        n.size = Vec2{camera.screenSize.x * worldPerPixel / s, camera.screenSize.y * worldPerPixel / s};
    });
}

}  // namespace engine
