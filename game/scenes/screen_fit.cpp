/*
 * Rescales the board's world measures by the ratio of the canvas' new scale to the last one seen,
 * which Start first records.
 */
#include "game/scenes/screen_fit.h"

#include "engine/scene/scene_tree.h"
#include "game/board/grid.h"
#include "game/board/world_measures.h"

namespace game::scenes {

void ScreenFit::Start() {
    if (const engine::Node* c = tree->Get(canvas))
        scale_ = c->localScale.x;
}

void ScreenFit::Update() {
    const engine::Node* c = tree->Get(canvas);
    if (!c || !game)
        return;
    board::FollowCanvas(game->grid, game->services);
    if (c->localScale.x <= 0.0f || scale_ <= 0.0f || c->localScale.x == scale_)
        return;
    // A scale going from 0.5 to 0.75 multiplies the measures by 1.5.
    ScaleWorldMeasures(game->grid, c->localScale.x / scale_);
    scale_ = c->localScale.x;
}

}  // namespace game::scenes
