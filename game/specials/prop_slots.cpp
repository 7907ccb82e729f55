// The four prop slots: load, unload, purchase dialogs, coins notice and guidance.
#include "game/specials/prop_slots.h"

#include "engine/scene/engine_context.h"
#include "engine/scene/scene_tree.h"
#include "engine/tasks/awaitables.h"
#include "game/board/launcher.h"
#include "game/board/launcher_buttons.h"
#include "game/progress/chest.h"
#include "game/progress/grants.h"
#include "game/specials/prop_slot_parts.h"

namespace game::specials {

namespace {

/// Seconds a newly loaded bubble takes to grow to full size.
constexpr float kGrowSeconds = 0.25f;

void SetShown(engine::SceneTree& tree, const std::vector<engine::NodeRef>& nodes, size_t index, bool shown) {
    if (index < nodes.size())
        tree.SetActive(nodes[index], shown);
}

}  // namespace

void SpecialBubbleButton(LauncherPart& launcher, PropsPart& props, const Services& sv,
                         engine::NodeRef button) {
    // A slot pressed during a shot or a swap would replace the bubble in flight or on its way.
    if (!board::LauncherButtonsUsable(sv))
        return;
    const int s = PropSlotOfButton(sv, button);
    if (s < 0)
        return;
    engine::SceneTree& tree = sv.Tree();
    sv.SetHandling(false);
    sv.PlayAudioIfAllow(kClickSound);
    const size_t slot = static_cast<size_t>(s);

    // The store only ever holds 0 or 1; a larger count still holds a prop, so that the slot is
    // never left without a way back to play.
    if (props.indexSpecial[slot] <= 0) {
        SetShown(tree, sv.scene.CanvasUI, kPurchaseBackdrop, true);
        SetShown(tree, sv.scene.Interface, slot, true);
        return;
    }

    // The slot's own special bubble, pressed again, gives the plain bubble back.
    const std::vector<int>* loaded = sv.ColoursOf(launcher.StringBubble);
    const bool plainLoaded = loaded && !loaded->empty();
    if (plainLoaded)
        board::RecordLoadedColour(launcher, sv);
    const bool unload = !plainLoaded && launcher.specialIndex == s;
    if (!unload || !board::RestorePlainBubble(launcher, sv))
        board::LoadSpecialBubble(launcher, sv, s);
    sv.StartCoroutine(ScaleOverTime(launcher, props, sv, s));
}

engine::Task ScaleOverTime(const LauncherPart& launcher, PropsPart& props, const Services& sv, int index) {
    engine::SceneTree& tree = sv.Tree();
    float currentTime = 0.0f;
    while (currentTime <= kGrowSeconds) {
        // Read afresh: another slot pressed meanwhile may have replaced the loaded bubble.
        const float f = engine::Clamp01(currentTime / kGrowSeconds);
        if (engine::Node* n = tree.Get(launcher.StringBubble))
            n->localScale = {f, f, f};
        currentTime += sv.Context().time.deltaTime;
        co_await engine::NextFrame();
    }
    if (engine::Node* n = tree.Get(launcher.StringBubble))
        n->localScale = {1.0f, 1.0f, 1.0f};

    if (index < 0 || index >= kPropSlotCount)
        co_return;
    const size_t slot = static_cast<size_t>(index);
    if (props.vs[slot]) {
        sv.SetHandling(true);
        co_return;
    }
    progress::RecordGuidanceShown(props, sv, index);
    SetShown(tree, sv.scene.PropGuidance, slot, true);
}

void Purchase(LauncherPart& launcher, PropsPart& props, ProgressPart& progress, const Services& sv,
              engine::NodeRef button) {
    sv.PlayAudioIfAllow(kClickSound);
    const int s = PropSlotOfButton(sv, button);
    if (s < 0)
        return;
    const size_t slot = static_cast<size_t>(s);
    if (progress.goldCounter < props.Price[slot]) {
        sv.StartCoroutine(InsufficientCoinsCoroutine(progress, sv));
        return;
    }
    engine::SceneTree& tree = sv.Tree();
    progress::SpendGold(progress, sv, props.Price[slot]);
    progress::AddProps(props, sv, s, 1);
    ShowPropSlotMark(sv, s, true);

    // With another slot's special bubble loaded, the plain bubble it replaced is the one to keep.
    if (launcher.recordedColors == -1)
        board::RecordLoadedColour(launcher, sv);
    board::LoadSpecialBubble(launcher, sv, s);
    SetShown(tree, sv.scene.CanvasUI, kPurchaseBackdrop, false);
    SetShown(tree, sv.scene.Interface, slot, false);
    sv.StartCoroutine(ScaleOverTime(launcher, props, sv, s));
}

engine::Task InsufficientCoinsCoroutine(ProgressPart& progress, const Services& sv) {
    // The notices take turns: one already on screen is neither restarted nor stretched.
    return progress::ActivateAndDeactivateObject(
        progress, sv,
        sv.scene.Interface.size() > kCoinsNotice ? sv.scene.Interface[kCoinsNotice] : engine::NodeRef{});
}

void Close(const Services& sv, engine::NodeRef button) {
    sv.PlayAudioIfAllow(kClickSound);
    const int s = PropSlotOfButton(sv, button);
    if (s < 0)
        return;
    SetShown(sv.Tree(), sv.scene.Interface, static_cast<size_t>(s), false);
    SetShown(sv.Tree(), sv.scene.CanvasUI, kPurchaseBackdrop, false);
    sv.SetHandling(true);
}

void TurnOffPropGuidance(const Services& sv, engine::NodeRef button) {
    sv.PlayAudioIfAllow(kClickSound);
    const int s = PropSlotOfButton(sv, button);
    if (s < 0)
        return;
    SetShown(sv.Tree(), sv.scene.PropGuidance, static_cast<size_t>(s), false);
    sv.SetHandling(true);
}

}  // namespace game::specials
