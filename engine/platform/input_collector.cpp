/*
 * Folds a stream of pointer and key events into one frame's state. BeginFrame drops the old edges,
 * then each press or release that changes what is held sets its edge too, so a tap inside one
 * frame ends with both edges set and nothing held.
 */
#include "engine/platform/input_collector.h"

namespace engine {

void InputCollector::BeginFrame() {
    pointer_.pressedThisFrame = false;
    pointer_.releasedThisFrame = false;
    keys_.ClearEdges();
}

void InputCollector::PointerDown(Vec2 px) {
    pointer_.positionPx = px;
    // A repeated press still moves the pointer but makes no second edge.
    if (pointer_.down) {
        return;
    }
    pointer_.down = true;
    pointer_.pressedThisFrame = true;
}

void InputCollector::PointerMove(Vec2 px) {
    pointer_.positionPx = px;
}

void InputCollector::PointerUp(Vec2 px) {
    if (!pointer_.down) {
        return;
    }
    pointer_.positionPx = px;
    pointer_.down = false;
    pointer_.releasedThisFrame = true;
}

void InputCollector::KeyDown(Key key) {
    const int k = static_cast<int>(key);
    if (k < 0 || k >= static_cast<int>(Key::kCount) || keys_.held[k]) {
        return;
    }
    keys_.held[k] = true;
    keys_.pressed[k] = true;
}

void InputCollector::KeyUp(Key key) {
    const int k = static_cast<int>(key);
    if (k < 0 || k >= static_cast<int>(Key::kCount) || !keys_.held[k]) {
        return;
    }
    keys_.held[k] = false;
    keys_.released[k] = true;
}

}  // namespace engine
