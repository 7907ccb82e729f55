// UI pointer routing. The topmost active element under the pointer (the last one in draw order
// whose rect contains it, among enabled images that are raycast targets and buttons) takes a
// press; the press belongs to the nearest button at or above that element, if it is
// interactable. The button's handler runs on release over the same button. A visible panel's
// picture therefore blocks everything beneath it.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/node_ref.h"

namespace engine {

class SceneTree;
struct Camera;

class PointerRouter {
public:
    /// One frame of pointer input: `pressed`/`released` this frame, at `px` (screen pixels,
    /// origin top left). A press and a release in one frame both count, press first.
    void Route(SceneTree& tree, const Camera& camera, bool pressed, bool released, Vec2 px);

    /// The topmost element under a world point, or null.
    static NodeRef HitTest(SceneTree& tree, Vec3 world);
    /// The button that a press at `world` would go to (null when blocked or none).
    static NodeRef ButtonAt(SceneTree& tree, Vec3 world);
    /// True when the node's world rect contains the world point.
    static bool Contains(const SceneTree& tree, NodeRef node, Vec3 world);

    /// The button holding the current press, if any.
    NodeRef pressedButton() const { return pressed_; }
    /// True while a press that began on a UI element (a button or a blocking picture) is held.
    bool pressOnUi() const { return pressOnUi_; }
    /// This frame's press went to a button, or this frame's release ended a press that had.
    /// Scripts that read the raw pointer should not see these: a one-frame tap on a button that
    /// hides itself would otherwise reach them as a press and release on whatever lay beneath.
    bool pressTakenThisFrame() const { return pressTaken_; }
    bool releaseTakenThisFrame() const { return releaseTaken_; }

private:
    NodeRef pressed_;
    bool pressOnUi_ = false;
    bool pressTaken_ = false;
    bool releaseTaken_ = false;
};

}  // namespace engine
