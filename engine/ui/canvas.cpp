/*
 * Fits canvas nodes to the camera's view and moves their edge children to match.
 * AnchorToCanvasEdge records a child's reference position and sizes on the canvas; each
 * ApplyCanvasScalers call recomputes the scale, canvas size and child placement from those
 * records, so repeated calls do not drift. InsideCanvasPicture reads the position, scale and size
 * held on the canvas node, so its answer is as current as the last scaler pass.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/camera.h"
#include "engine/scene/scene_tree.h"

namespace engine {

float CanvasScaleFactor(const CanvasScaler& scaler, Vec2 screenSize) {
    // Interpolating in log space keeps the factor symmetric between the two matches.
    const float lw = std::log2(screenSize.x / scaler.referenceResolution.x);
    const float lh = std::log2(screenSize.y / scaler.referenceResolution.y);
    const float m = Clamp01(scaler.matchWidthOrHeight);
    // Equals widthRatio^(1 - m) * heightRatio^m: ratios of 2 and 0.5 at m = 0.5 give 1.
    return std::exp2(lw + (lh - lw) * m);
}

void ApplyCanvasScalers(SceneTree& tree, const Camera& camera) {
    const float worldPerPixel = camera.WorldPerPixel();
    tree.ForEachCanvas([&](NodeRef ref, Node& n) {
        if (!n.canvas || !tree.IsActiveInHierarchy(ref))
            return;
        if (n.canvas->fitWhole && camera.screenSize.y > 0.0f) {
            const Vec2 reference = n.canvas->referenceResolution;
            // Compares aspect ratios without dividing: 1920x1080 is wider than a 1080x1920
            // reference, so height decides the scale and bands are left at the sides.
            const bool wider = camera.screenSize.x * reference.y > reference.x * camera.screenSize.y;
            n.canvas->matchWidthOrHeight = wider ? 1.0f : 0.0f;
        }
        const float s = CanvasScaleFactor(*n.canvas, camera.screenSize) * worldPerPixel;
        n.localPosition = Vec3{camera.centre.x, camera.centre.y, n.localPosition.z};
        n.localScale = Vec3{s, s, 1.0f};
        n.size = Vec2{camera.screenSize.x * worldPerPixel / s, camera.screenSize.y * worldPerPixel / s};
        // Matched by width, a 1080x2400 screen on a 1080x1920 reference has size.y 2400, so extra
        // is 240; a canvas no taller than its reference gives 0.
        const float extra = std::max(0.0f, (n.size.y - n.canvas->referenceResolution.y) * 0.5f);
        for (const CanvasAnchor& anchor : n.canvas->anchors) {
            Node* child = tree.Get(anchor.node);
            if (!child)
                continue;
            switch (anchor.edge) {
                case CanvasEdge::kTop:
                    child->localPosition.y = anchor.position.y + extra;
                    break;
                case CanvasEdge::kBottom:
                    child->localPosition.y = anchor.position.y - extra;
                    break;
                case CanvasEdge::kFill:
                    child->size.y = anchor.size.y + 2.0f * extra;
                    if (child->collider)
                        child->collider->size.y = anchor.colliderSize.y + 2.0f * extra;
                    break;
            }
        }
    });
}

bool InsideCanvasPicture(const SceneTree& tree, NodeRef canvas, Vec2 world) {
    const Node* c = tree.Get(canvas);
    // The scale divides below, so a canvas scaled to zero answers true, as a non-canvas does.
    if (!c || !c->canvas || c->localScale.x == 0.0f)
        return true;
    const float halfWidth = std::max(c->canvas->referenceResolution.x, 0.0f) * 0.5f;
    const float halfHeight = std::max(c->canvas->referenceResolution.y, c->size.y) * 0.5f;
    const float x = (world.x - c->localPosition.x) / c->localScale.x;
    const float y = (world.y - c->localPosition.y) / c->localScale.y;
    return std::abs(x) <= halfWidth && std::abs(y) <= halfHeight;
}

void AnchorToCanvasEdge(SceneTree& tree, NodeRef canvas, NodeRef node, CanvasEdge edge) {
    Node* c = tree.Get(canvas);
    const Node* n = tree.Get(node);
    if (!c || !c->canvas || !n)
        return;
    CanvasAnchor anchor;
    anchor.node = node;
    anchor.edge = edge;
    // Must be read before a scaler pass moves the node, or the extra height would be counted
    // twice.
    anchor.position = {n->localPosition.x, n->localPosition.y};
    anchor.size = n->size;
    if (n->collider)
        anchor.colliderSize = n->collider->size;
    c->canvas->anchors.push_back(anchor);
}

}  // namespace engine
