// Canvas scaling: a node with a CanvasScaler becomes the root of the user interface, placed at
// the camera's centre and scaled so that its reference resolution fits the screen by width,
// height or between (CanvasScaler::matchWidthOrHeight). One canvas unit is then
// factor x (world units per pixel) world units.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/components.h"
#include "engine/scene/node_ref.h"

namespace engine {

class SceneTree;
struct Camera;
struct CanvasScaler;

/// The scale factor of `scaler` on a screen of `screenSize` pixels (canvas units to pixels).
float CanvasScaleFactor(const CanvasScaler& scaler, Vec2 screenSize);

/// Sets the position and scale of every active canvas node from the camera, and places its
/// anchored children. Called after a scene is built and before each frame's pointer routing.
void ApplyCanvasScalers(SceneTree& tree, const Camera& camera);

/// True when the world point `world` lies on the picture of the canvas node `canvas`: its reference
/// width, and its whole height (which on screens taller than the reference shape reaches the
/// screen's edges). False in the bands beside a picture letterboxed on a wider screen. True when
/// `canvas` is no canvas.
bool InsideCanvasPicture(const SceneTree& tree, NodeRef canvas, Vec2 world);

/// Keeps `node`, a child of the canvas node `canvas`, at the canvas' top or bottom edge (moved by
/// the height the screen has beyond the reference shape, half above and half below), or stretches
/// it over the canvas' whole height (its collider too). Its current position and size are those
/// of the reference shape. Nothing when `canvas` has no CanvasScaler.
void AnchorToCanvasEdge(SceneTree& tree, NodeRef canvas, NodeRef node, CanvasEdge edge);

}  // namespace engine
