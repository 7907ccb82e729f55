#include "game/scenes/game_scene_looks.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/engine_context.h"
#include "engine/scene/scene_tree.h"

namespace game::scenes {

namespace {

/// Grows from nothing past full size and settles, over 0..1.
float Pop(float t) {
    if (t <= 0.0f)
        return 0.0f;
    if (t >= 1.0f)
        return 1.0f;
    return t * (1.0f + 0.6f * std::sin(t * 3.14159265f));
}

}  // namespace

void GameSceneLooks::Update() {
    FollowWin();
    MirrorLabel();
}

void GameSceneLooks::FollowWin() {
    if (!game)
        return;
    if (!won_) {
        if (!game->BubbleDragonArray.empty()) {
            sawBubbles_ = true;
            return;
        }
        if (!sawBubbles_)
            return;
        won_ = true;
        tree->SetActive(banner, true);
    }
    wonFor_ += tree->context() ? tree->context()->time.deltaTime : 0.0f;
    if (engine::Node* rays = tree->Get(bannerRays))
        rays->rotationZ = -12.0f * wonFor_;
    for (size_t i = 0; i < bannerStars.size(); ++i) {
        engine::Node* star = tree->Get(bannerStars[i]);
        if (!star)
            continue;
        const float s = Pop((wonFor_ - kStarDelay - kStarStep * static_cast<float>(i)) / kStarGrow);
        star->localScale = {s, s, 1.0f};
        if (star->image)
            star->image->sprite = static_cast<int>(i) < game->levelStarCount ? starLit : starUnlit;
    }
}

void GameSceneLooks::MirrorLabel() {
    engine::Node* to = tree->Get(mirror);
    const engine::Node* from = tree->Get(mirrored);
    if (to && from && to->label && from->label && to->label->text != from->label->text)
        to->label->text = from->label->text;
}

}  // namespace game::scenes
