// Score, progress bar and stars: the score count, the bar's glide with the two stars it wins, and
// the flight of a won star to its slot.
#include <string>

#include "engine/core/math.h"
#include "engine/scene/engine_context.h"
#include "engine/scene/scene_tree.h"
#include "engine/tasks/awaitables.h"
#include "game/board/game_explorer.h"
#include "game/rules/progress_rules.h"
#include "game/rules/rules.h"

namespace game {

namespace {

/// Seconds a star takes to fly to its slot.
constexpr float kStarFlightSeconds = 0.75f;
constexpr int kChestStars = 35;

}  // namespace

engine::Task GameExplorer::IncreaseScore(int baseNumber) {
    // The shot's points are the rules' (15 a bubble burst or dropped).
    const int target = progress.scoreCounter + rules::ShotScore(baseNumber, 0);
    float elapsed = 0.0f;
    while (true) {
        if (elapsed >= rules::kScoreSeconds) {
            progress.scoreCounter = target;
            SetText(kScoreText, std::to_string(progress.scoreCounter));
            co_return;
        }
        // scoreCounter changes only at the end, so overlapping counts all start from the same score.
        const float f = engine::Clamp01(elapsed / rules::kScoreSeconds);
        const float shown = static_cast<float>(progress.scoreCounter) +
                            f * static_cast<float>(target - progress.scoreCounter);
        SetText(kScoreText, std::to_string(engine::RoundHalfEven(shown)));
        elapsed += Context().time.deltaTime;
        co_await engine::NextFrame();
    }
}

engine::Task GameExplorer::FillProgressBar(float targetFillNumber) {
    engine::SceneTree& tree = Tree();
    auto bar = [&]() -> engine::UiImage* {
        engine::Node* n = tree.Get(scene.progressBar);
        return n && n->image ? &*n->image : nullptr;
    };
    const float start = bar() ? bar()->fillAmount : 0.0f;
    float elapsed = 0.0f;
    while (true) {
        if (elapsed >= rules::kBarGlideSeconds) {
            if (engine::UiImage* image = bar())
                image->fillAmount = engine::Clamp01(targetFillNumber);
            co_return;
        }
        // The bar keeps its fill within 0..1; the stars are tested against what it holds.
        float fill =
            engine::Clamp01(engine::Lerp(start, targetFillNumber, elapsed / rules::kBarGlideSeconds));
        if (engine::UiImage* image = bar()) {
            image->fillAmount = fill;
            fill = image->fillAmount;
        }
        // One star per step at most; when a step passes both marks, star 1 comes first.
        if (fill >= rules::kSecondStarMark && !progress.isObtained[1]) {
            if (scene.stars.size() > 1)
                StartCoroutine(ObtainStars(1, scene.stars[1]));
            progress.isObtained[1] = true;
        } else if (fill > rules::kFirstStarMark && !progress.isObtained[0]) {
            if (!scene.stars.empty())
                StartCoroutine(ObtainStars(0, scene.stars[0]));
            progress.isObtained[0] = true;
        }
        elapsed += Context().time.deltaTime;
        co_await engine::NextFrame();
    }
}

engine::Task GameExplorer::ObtainStars(int index, engine::NodeRef starPosition) {
    engine::SceneTree& tree = Tree();
    ++progress.starTotal;
    ++progress.levelStarCount;
    PlayAudioIfAllow(kStarSound);

    engine::NodeRef effect;
    float pause = 0.0f;
    if (scene.graphic.size() > kStarEffect) {
        effect = tree.Instantiate(scene.graphic[kStarEffect], scene.Launchpad);
        tree.SetWorldPosition(effect, {0.0f, 0.0f, 0.0f});
        engine::Node& n = *tree.Get(effect);
        n.rotationZ -= tree.WorldRotation(effect);
        if (scene.PointPrefab.size() > kStarTrail)
            tree.Instantiate(scene.PointPrefab[kStarTrail], effect);
        if (n.effect)
            pause = n.effect->CurrentLength();
    }
    co_await engine::WaitSeconds(pause);

    const engine::Vec3 start = tree.WorldPosition(effect);
    const engine::Vec3 target = tree.WorldPosition(starPosition);
    float t = 0.0f;
    while (t <= kStarFlightSeconds) {
        tree.SetWorldPosition(effect, engine::Vec3::Lerp(start, target, t / kStarFlightSeconds));
        t += Context().time.deltaTime;
        co_await engine::NextFrame();
    }
    tree.SetWorldPosition(effect, target);
    tree.Destroy(effect);  // the trail is its child and goes with it

    if (static_cast<size_t>(index) < scene.stars.size() && scene.GetSprite.size() > kStarLitSprite) {
        if (engine::Node* slot = tree.Get(scene.stars[static_cast<size_t>(index)]); slot && slot->image) {
            slot->image->sprite = scene.GetSprite[kStarLitSprite];
        }
    }
    SetText(kStarTotalText, std::to_string(progress.starTotal) + "/35");
    if (progress.starTotal >= kChestStars && progress.chestlCoroutine == engine::TaskHandle{} &&
        scene.PointPrefab.size() > kChestButton) {
        progress.chestlCoroutine = StartCoroutine(AnimateChest(scene.PointPrefab[kChestButton]));
    }
}

}  // namespace game
