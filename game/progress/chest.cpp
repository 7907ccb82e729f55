// The chest: opening, the free claim, its wobble while at least 35 stars are collected, and the
// two-second notice.
#include "game/progress/chest.h"

#include <cmath>

#include "engine/scene/engine_context.h"
#include "engine/scene/scene_tree.h"
#include "engine/tasks/awaitables.h"
#include "game/progress/grants.h"

namespace game::progress {

namespace {

/// Radians per second of the wobble's sine.
constexpr double kWobbleSpeed = 15.0;
/// Degrees either side of the chest's rest angle.
constexpr float kWobbleRange = 5.0f;
/// Seconds a notice stays on screen.
constexpr float kNoticeSeconds = 2.0f;

}  // namespace

void Get(ProgressPart& progress, LevelTally& tally, const Services& sv) {
    GrantGold(progress, tally, sv, 50);
    ClaimChest(progress, sv);
}

void OpenTreasureChest(ProgressPart& progress, const Services& sv) {
    engine::SceneTree& tree = sv.Tree();
    // The claim gives play back; opened during a shot or after the win, it would do so too early.
    if (progress.starTotal >= kChestStars && !sv.Handling())
        return;
    sv.PlayAudioIfAllow(kClickSound);
    if (progress.starTotal < kChestStars) {
        if (sv.scene.PointPrefab.size() > kChestNotice)
            sv.StartCoroutine(ActivateAndDeactivateObject(progress, sv, sv.scene.PointPrefab[kChestNotice]));
        return;
    }
    sv.SetHandling(false);
    // The handle is kept: a star won later in this scene does not start a second wobble.
    progress.chestlCoroutine.Stop();
    if (sv.scene.PointPrefab.size() > kChestButton) {
        if (engine::Node* chest = tree.Get(sv.scene.PointPrefab[kChestButton]))
            chest->rotationZ -= tree.WorldRotation(sv.scene.PointPrefab[kChestButton]);
    }
    if (sv.scene.CanvasUI.size() > kChestPanel)
        tree.SetActive(sv.scene.CanvasUI[kChestPanel], true);
}

engine::Task AnimateChest(const Services& sv, engine::NodeRef chest) {
    engine::SceneTree& tree = sv.Tree();
    const engine::Node* start = tree.Get(chest);
    const float centre = start ? start->rotationZ : 0.0f;
    while (true) {
        const double t = sv.Context().time.time;
        const float swing = static_cast<float>(std::sin(kWobbleSpeed * t));
        if (engine::Node* n = tree.Get(chest))
            n->rotationZ = centre + kWobbleRange * swing;
        co_await engine::NextFrame();
    }
}

engine::Task ActivateAndDeactivateObject(ProgressPart& progress, const Services& sv, engine::NodeRef obj) {
    // One notice at a time, shared with the coins notice of the prop slots.
    if (progress.coroutineRunning)
        co_return;
    progress.coroutineRunning = true;
    sv.Tree().SetActive(obj, true);
    co_await engine::WaitSeconds(kNoticeSeconds);
    sv.Tree().SetActive(obj, false);
    progress.coroutineRunning = false;
}

}  // namespace game::progress
