/*
 * Turns pointer presses and releases into button clicks. Route converts the pixel to a world
 * point, HitTest finds the element there, and ButtonAt climbs its parents to a button. pressed_
 * carries that button from the press to the release, which may come many frames later.
 */
#include "engine/ui/pointer_router.h"

#include <cmath>

#include "engine/scene/camera.h"
#include "engine/scene/scene_tree.h"

namespace engine {

bool PointerRouter::Contains(const SceneTree& tree, NodeRef node, Vec3 world) {
    const Node* n = tree.Get(node);
    if (!n)
        return false;
    const Vec3 c = tree.WorldPosition(node);
    const Vec3 s = tree.WorldScale(node);
    // A mirrored node has a negative scale; the absolute value keeps the half extents positive.
    const float hw = std::fabs(n->size.x * s.x) * 0.5f;
    const float hh = std::fabs(n->size.y * s.y) * 0.5f;
    return world.x >= c.x - hw && world.x <= c.x + hw && world.y >= c.y - hh && world.y <= c.y + hh;
}

NodeRef PointerRouter::HitTest(SceneTree& tree, Vec3 world) {
    NodeRef top;
    tree.WalkActive([&](NodeRef ref, Node& n) {
        const bool picture = n.image && n.image->enabled && n.image->raycastTarget;
        // Later hits overwrite earlier ones, so the last match in walk order wins.
        if ((picture || n.button) && Contains(tree, ref, world))
            top = ref;
    });
    return top;
}

NodeRef PointerRouter::ButtonAt(SceneTree& tree, Vec3 world) {
    for (NodeRef r = HitTest(tree, world); tree.Get(r); r = tree.Get(r)->Parent()) {
        const Node* n = tree.Get(r);
        // A button that is not interactable ends the climb with null, so the press does not reach
        // a button further up.
        if (n->button)
            return n->button->interactable ? r : NodeRef{};
    }
    return {};
}

void PointerRouter::Route(SceneTree& tree, const Camera& camera, bool pressed, bool released, Vec2 px) {
    const Vec3 world = camera.ScreenToWorld(px);
    pressTaken_ = false;
    releaseTaken_ = false;
    if (pressed) {
        pressOnUi_ = !HitTest(tree, world).IsNull();
        pressed_ = ButtonAt(tree, world);
        if (Node* b = tree.Get(pressed_)) {
            b->button->pressed = true;
            pressTaken_ = true;
        }
    }
    if (released) {
        // The press is cleared before the handler runs, so a handler that asks for the pressed
        // button gets null.
        NodeRef target = pressed_;
        pressed_ = {};
        pressOnUi_ = false;
        Node* b = tree.Get(target);
        if (!b || !b->button)
            return;
        releaseTaken_ = true;
        b->button->pressed = false;
        if (ButtonAt(tree, world) == target && b->button->interactable && b->button->onClick) {
            // Copy the handler: it may destroy the button (a scene load, a closed panel).
            auto handler = b->button->onClick;
            handler(target);
        }
    }
}

}  // namespace engine
