// The chest: opening, the free claim, its wobble while at least 35 stars are collected, and the
// two-second notice.
#include <cmath>

#include "engine/scene/engine_context.h"
#include "engine/scene/scene_tree.h"
#include "engine/tasks/awaitables.h"
#include "game/board/game_explorer.h"
#include "game/progress/grants.h"

namespace game {

namespace {

/// Radians per second of the wobble's sine.
constexpr double kWobbleSpeed = 15.0;
/// Degrees either side of the chest's rest angle.
constexpr float kWobbleRange = 5.0f;
/// Seconds a notice stays on screen.
constexpr float kNoticeSeconds = 2.0f;

}  // namespace

void GameExplorer::Get() {
    GrantGold(*this, 50);
    ClaimChest(*this);
}

void GameExplorer::OpenTreasureChest() {
    engine::SceneTree& tree = Tree();
    // The claim gives play back; opened during a shot or after the win, it would do so too early.
    if (progress.starTotal >= kChestStars && !enabled)
        return;
    PlayAudioIfAllow(kClickSound);
    if (progress.starTotal < kChestStars) {
        if (scene.PointPrefab.size() > kChestNotice)
            StartCoroutine(ActivateAndDeactivateObject(scene.PointPrefab[kChestNotice]));
        return;
    }
    SetHandling(false);
    // The handle is kept: a star won later in this scene does not start a second wobble.
    progress.chestlCoroutine.Stop();
    if (scene.PointPrefab.size() > kChestButton) {
        if (engine::Node* chest = tree.Get(scene.PointPrefab[kChestButton]))
            chest->rotationZ -= tree.WorldRotation(scene.PointPrefab[kChestButton]);
    }
    if (scene.CanvasUI.size() > kChestPanel)
        tree.SetActive(scene.CanvasUI[kChestPanel], true);
}

engine::Task GameExplorer::AnimateChest(engine::NodeRef chest) {
    engine::SceneTree& tree = Tree();
    const engine::Node* start = tree.Get(chest);
    const float centre = start ? start->rotationZ : 0.0f;
    while (true) {
        const double t = Context().time.time;
        const float swing = static_cast<float>(std::sin(kWobbleSpeed * t));
        if (engine::Node* n = tree.Get(chest))
            n->rotationZ = centre + kWobbleRange * swing;
        co_await engine::NextFrame();
    }
}

engine::Task GameExplorer::ActivateAndDeactivateObject(engine::NodeRef obj) {
    // One notice at a time, shared with the coins notice of the prop slots.
    if (progress.coroutineRunning)
        co_return;
    progress.coroutineRunning = true;
    Tree().SetActive(obj, true);
    co_await engine::WaitSeconds(kNoticeSeconds);
    Tree().SetActive(obj, false);
    progress.coroutineRunning = false;
}

}  // namespace game
