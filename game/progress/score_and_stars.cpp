// Score, progress bar and stars: the score count, the bar's glide with the two stars it wins, and
// the flight of a won star to its slot.
#include "game/progress/score_and_stars.h"

#include <string>

#include "engine/core/math.h"
#include "engine/scene/engine_context.h"
#include "engine/scene/scene_tree.h"
#include "engine/tasks/awaitables.h"
#include "game/progress/chest.h"
#include "game/rules/progress_rules.h"
#include "game/rules/rules.h"

namespace game::progress {

namespace {

/// Seconds a star takes to fly to its slot.
constexpr float kStarFlightSeconds = 0.75f;
constexpr int kChestStars = 35;

}  // namespace

engine::Task IncreaseScore(ProgressPart& progress, const Services& sv, int baseNumber) {
    // The shot's points are the rules' (15 a bubble burst or dropped).
    const int target = progress.scoreCounter + rules::ShotScore(baseNumber, 0);
    float elapsed = 0.0f;
    while (true) {
        if (elapsed >= rules::kScoreSeconds) {
            progress.scoreCounter = target;
            sv.SetText(kScoreText, std::to_string(progress.scoreCounter));
            co_return;
        }
        // scoreCounter changes only at the end, so overlapping counts all start from the same score.
        const float f = engine::Clamp01(elapsed / rules::kScoreSeconds);
        const float shown = static_cast<float>(progress.scoreCounter) +
                            f * static_cast<float>(target - progress.scoreCounter);
        sv.SetText(kScoreText, std::to_string(engine::RoundHalfEven(shown)));
        elapsed += sv.Context().time.deltaTime;
        co_await engine::NextFrame();
    }
}

engine::Task FillProgressBar(ProgressPart& progress, const Services& sv, float targetFillNumber) {
    engine::SceneTree& tree = sv.Tree();
    auto bar = [&]() -> engine::UiImage* {
        engine::Node* n = tree.Get(sv.scene.progressBar);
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
            if (sv.scene.stars.size() > 1)
                sv.StartCoroutine(ObtainStars(progress, sv, 1, sv.scene.stars[1]));
            progress.isObtained[1] = true;
        } else if (fill > rules::kFirstStarMark && !progress.isObtained[0]) {
            if (!sv.scene.stars.empty())
                sv.StartCoroutine(ObtainStars(progress, sv, 0, sv.scene.stars[0]));
            progress.isObtained[0] = true;
        }
        elapsed += sv.Context().time.deltaTime;
        co_await engine::NextFrame();
    }
}

engine::Task ObtainStars(ProgressPart& progress, const Services& sv, int index,
                         engine::NodeRef starPosition) {
    engine::SceneTree& tree = sv.Tree();
    ++progress.starTotal;
    ++progress.levelStarCount;
    sv.PlayAudioIfAllow(kStarSound);

    engine::NodeRef effect;
    float pause = 0.0f;
    if (sv.scene.graphic.size() > kStarEffect) {
        effect = tree.Instantiate(sv.scene.graphic[kStarEffect], sv.scene.Launchpad);
        tree.SetWorldPosition(effect, {0.0f, 0.0f, 0.0f});
        engine::Node& n = *tree.Get(effect);
        n.rotationZ -= tree.WorldRotation(effect);
        if (sv.scene.PointPrefab.size() > kStarTrail)
            tree.Instantiate(sv.scene.PointPrefab[kStarTrail], effect);
        if (n.effect)
            pause = n.effect->CurrentLength();
    }
    co_await engine::WaitSeconds(pause);

    const engine::Vec3 start = tree.WorldPosition(effect);
    const engine::Vec3 target = tree.WorldPosition(starPosition);
    float t = 0.0f;
    while (t <= kStarFlightSeconds) {
        tree.SetWorldPosition(effect, engine::Vec3::Lerp(start, target, t / kStarFlightSeconds));
        t += sv.Context().time.deltaTime;
        co_await engine::NextFrame();
    }
    tree.SetWorldPosition(effect, target);
    tree.Destroy(effect);  // the trail is its child and goes with it

    if (static_cast<size_t>(index) < sv.scene.stars.size() && sv.scene.GetSprite.size() > kStarLitSprite) {
        if (engine::Node* slot = tree.Get(sv.scene.stars[static_cast<size_t>(index)]); slot && slot->image) {
            slot->image->sprite = sv.scene.GetSprite[kStarLitSprite];
        }
    }
    sv.SetText(kStarTotalText, std::to_string(progress.starTotal) + "/35");
    if (progress.starTotal >= kChestStars && progress.chestlCoroutine == engine::TaskHandle{} &&
        sv.scene.PointPrefab.size() > kChestButton) {
        progress.chestlCoroutine = sv.StartCoroutine(AnimateChest(sv, sv.scene.PointPrefab[kChestButton]));
    }
}

}  // namespace game::progress
