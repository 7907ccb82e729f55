// The game scene through a resize: the canvas refits itself every frame (engine::CanvasScaler's
// fitWhole); this keeps the board's world-unit measures in step with the canvas' new scale, so
// groups, landings and the board's advance behave after a resize as they would have on a screen
// that had that shape from the start.
#pragma once

#include "engine/scene/components.h"
#include "engine/scene/node_ref.h"
#include "game/scenes/game_explorer.h"

namespace game::scenes {

class ScreenFit : public engine::Behaviour {
public:
    GameExplorer* game = nullptr;
    engine::NodeRef canvas;

    void Start() override;
    void Update() override;

private:
    float scale_ = 0.0f;  ///< the canvas' world scale when the measures were last in step
};

}  // namespace game::scenes
