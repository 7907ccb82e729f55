// The launcher swap: the swap button, the exchange and the arc move.
#include <cmath>

#include "engine/scene/engine_context.h"
#include "engine/scene/scene_tree.h"
#include "engine/tasks/awaitables.h"
#include "game/board/launcher.h"
#include "game/board/launcher_buttons.h"
#include "game/rules/progress_rules.h"

namespace game::board {

namespace {

void SetImageEnabled(engine::SceneTree& tree, engine::NodeRef node, bool on) {
    if (engine::Node* n = tree.Get(node); n && n->image)
        n->image->enabled = on;
}

}  // namespace

void ButtonToStartSwappingBubbles(LauncherPart& launcher, const GridPart& grid, const Services& sv) {
    // A swap during a shot's flight would move the fired bubble.
    if (!LauncherButtonsUsable(sv))
        return;
    sv.PlayAudioIfAllow(kClickSound);
    // Put back the plain bubble the special one displaced; the prop itself stays owned.
    if (launcher.specialIndex != -1)
        RestorePlainBubble(launcher, sv);
    sv.StartCoroutine(ExchangeBubble(launcher, grid, sv));
}

engine::Task ExchangeBubble(LauncherPart& launcher, const GridPart& grid, const Services& sv) {
    engine::SceneTree& tree = sv.Tree();
    sv.SetHandling(false);
    tree.SetActive(sv.scene.CanvasUI[kAimingOverlay], true);
    // The loaded bubble waits, hidden, at the next place while the next bubble travels up.
    SetImageEnabled(tree, launcher.StringBubble, false);
    if (engine::Node* loaded = tree.Get(launcher.StringBubble))
        loaded->localPosition = rules::kNextPlace;
    const engine::NodeRef temp = launcher.StringBubble;
    co_await sv.StartCoroutine(MoveInCircularArc(launcher, grid, sv, false));

    launcher.ReadyBubble = temp;
    SetImageEnabled(tree, launcher.ReadyBubble, true);
    tree.SetActive(sv.scene.CanvasUI[kAimingOverlay], false);
    sv.SetHandling(true);
}

engine::Task MoveInCircularArc(LauncherPart& launcher, const GridPart& grid, const Services& sv,
                               bool create) {
    engine::SceneTree& tree = sv.Tree();
    float elapsedTime = 0.0f;
    const float duration = rules::kArcSeconds;
    float angle = 0.0f;  // the arc's angle in degrees, not the aim angle
    const float radius = 150.0f;
    const float angularSpeed = 360.0f;
    // The bubble is taken once: a swap that changes ReadyBubble meanwhile does not redirect the arc.
    const engine::NodeRef moving = launcher.ReadyBubble;

    while (elapsedTime < duration) {
        const float x = radius * std::cos(angle * engine::kDegToRad);
        const float y = radius * std::sin(angle * engine::kDegToRad);
        if (engine::Node* n = tree.Get(moving))
            n->localPosition = {x, y, n->localPosition.z};
        const float dt = sv.Context().time.deltaTime;
        angle += angularSpeed * dt;
        elapsedTime += dt;
        co_await engine::NextFrame();
    }
    if (engine::Node* n = tree.Get(moving))
        n->localPosition = {rules::kLoadedPlace.x, rules::kLoadedPlace.y, n->localPosition.z};
    launcher.StringBubble = launcher.ReadyBubble;
    if (create)
        sv.StartCoroutine(CreateBubbles(launcher, grid, sv, rules::kArcSeconds));
}

}  // namespace game::board
