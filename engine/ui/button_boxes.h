// Where the buttons are on the screen: the box each shown button covers, in screen pixels, so that
// a dump, a tool or a test can tell whether every control is there to be pressed.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/scene/node_ref.h"

namespace engine {

class SceneTree;
struct Camera;

/// A box on the screen in pixels (origin top left, y down).
struct ScreenBox {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;

    /// True when the whole box lies on a screen of `screen` pixels, give or take `slack` pixels.
    bool InsideScreen(Vec2 screen, float slack = 0.5f) const {
        return left >= -slack && top >= -slack && right <= screen.x + slack && bottom <= screen.y + slack;
    }
};

struct ButtonBox {
    NodeRef node;
    ScreenBox box;  ///< the button's own size times its world scale, around its world position
};

/// The box `node` covers on `camera`'s screen: its own size times its world scale, around its world
/// position (rotation left out). An empty box at the origin when there is no such node.
ScreenBox ScreenBoxOf(SceneTree& tree, const Camera& camera, NodeRef node);

/// Every button active in the hierarchy, in tree order, with the box it covers on `camera`'s screen.
std::vector<ButtonBox> ShownButtonBoxes(SceneTree& tree, const Camera& camera);

}  // namespace engine
