// The four prop slots: load, unload, purchase dialogs, coins notice and guidance.
#include "engine/scene/engine_context.h"
#include "engine/scene/scene_tree.h"
#include "engine/tasks/awaitables.h"
#include "game/board/game_explorer.h"
#include "game/board/launcher.h"
#include "game/board/launcher_buttons.h"
#include "game/progress/chest.h"
#include "game/progress/grants.h"
#include "game/specials/prop_slot_parts.h"

namespace game {

namespace {

/// Seconds a newly loaded bubble takes to grow to full size.
constexpr float kGrowSeconds = 0.25f;

void SetShown(engine::SceneTree& tree, const std::vector<engine::NodeRef>& nodes, size_t index, bool shown) {
    if (index < nodes.size())
        tree.SetActive(nodes[index], shown);
}

}  // namespace

void GameExplorer::SpecialBubbleButton(engine::NodeRef button) {
    // A slot pressed during a shot or a swap would replace the bubble in flight or on its way.
    if (!board::LauncherButtonsUsable(services))
        return;
    const int s = PropSlotOfButton(*this, button);
    if (s < 0)
        return;
    engine::SceneTree& tree = Tree();
    SetHandling(false);
    PlayAudioIfAllow(kClickSound);
    const size_t slot = static_cast<size_t>(s);

    // The store only ever holds 0 or 1; a larger count still holds a prop, so that the slot is
    // never left without a way back to play.
    if (props.indexSpecial[slot] <= 0) {
        SetShown(tree, scene.CanvasUI, kPurchaseBackdrop, true);
        SetShown(tree, scene.Interface, slot, true);
        return;
    }

    // The slot's own special bubble, pressed again, gives the plain bubble back.
    const std::vector<int>* loaded = ColoursOf(launcher.StringBubble);
    const bool plainLoaded = loaded && !loaded->empty();
    if (plainLoaded)
        board::RecordLoadedColour(launcher, services);
    const bool unload = !plainLoaded && launcher.specialIndex == s;
    if (!unload || !board::RestorePlainBubble(launcher, services))
        board::LoadSpecialBubble(launcher, services, s);
    StartCoroutine(ScaleOverTime(s));
}

engine::Task GameExplorer::ScaleOverTime(int index) {
    engine::SceneTree& tree = Tree();
    float currentTime = 0.0f;
    while (currentTime <= kGrowSeconds) {
        // Read afresh: another slot pressed meanwhile may have replaced the loaded bubble.
        const float f = engine::Clamp01(currentTime / kGrowSeconds);
        if (engine::Node* n = tree.Get(launcher.StringBubble))
            n->localScale = {f, f, f};
        currentTime += Context().time.deltaTime;
        co_await engine::NextFrame();
    }
    if (engine::Node* n = tree.Get(launcher.StringBubble))
        n->localScale = {1.0f, 1.0f, 1.0f};

    if (index < 0 || index >= kPropSlotCount)
        co_return;
    const size_t slot = static_cast<size_t>(index);
    if (props.vs[slot]) {
        SetHandling(true);
        co_return;
    }
    progress::RecordGuidanceShown(props, services, index);
    SetShown(tree, scene.PropGuidance, slot, true);
}

void GameExplorer::Purchase(engine::NodeRef button) {
    PlayAudioIfAllow(kClickSound);
    const int s = PropSlotOfButton(*this, button);
    if (s < 0)
        return;
    const size_t slot = static_cast<size_t>(s);
    if (progress.goldCounter < props.Price[slot]) {
        StartCoroutine(InsufficientCoinsCoroutine());
        return;
    }
    engine::SceneTree& tree = Tree();
    progress::SpendGold(progress, services, props.Price[slot]);
    progress::AddProps(props, services, s, 1);
    ShowPropSlotMark(*this, s, true);

    // With another slot's special bubble loaded, the plain bubble it replaced is the one to keep.
    if (launcher.recordedColors == -1)
        board::RecordLoadedColour(launcher, services);
    board::LoadSpecialBubble(launcher, services, s);
    SetShown(tree, scene.CanvasUI, kPurchaseBackdrop, false);
    SetShown(tree, scene.Interface, slot, false);
    StartCoroutine(ScaleOverTime(s));
}

engine::Task GameExplorer::InsufficientCoinsCoroutine() {
    // The notices take turns: one already on screen is neither restarted nor stretched.
    return progress::ActivateAndDeactivateObject(
        progress, services,
        scene.Interface.size() > kCoinsNotice ? scene.Interface[kCoinsNotice] : engine::NodeRef{});
}

void GameExplorer::Close(engine::NodeRef button) {
    PlayAudioIfAllow(kClickSound);
    const int s = PropSlotOfButton(*this, button);
    if (s < 0)
        return;
    SetShown(Tree(), scene.Interface, static_cast<size_t>(s), false);
    SetShown(Tree(), scene.CanvasUI, kPurchaseBackdrop, false);
    SetHandling(true);
}

void GameExplorer::TurnOffPropGuidance(engine::NodeRef button) {
    PlayAudioIfAllow(kClickSound);
    const int s = PropSlotOfButton(*this, button);
    if (s < 0)
        return;
    SetShown(Tree(), scene.PropGuidance, static_cast<size_t>(s), false);
    SetHandling(true);
}

}  // namespace game
