// The settings switches shared by every scene: restore from the store, a press on a switch and
// the switch glide.
#include <charconv>
#include <string>

#include "engine/scene/scene_tree.h"
#include "engine/store/preference_store.h"
#include "engine/tasks/awaitables.h"
#include "game/frontend/loading.h"

namespace game {

// A true entry means the switch is off: "state_N" holds 1 for off, and a true state[1] keeps
// PlayAudioIfAllow silent. The array is static, so it outlives the controller of a single scene.
std::array<bool, 3> Loading::state{false, false, false};
std::array<bool, 4> Loading::tutorialShown{false, false, false, false};
// Entry 0 is the off place and entry 1 the on place, shared by all three switches.
std::array<engine::Vec3, 2> Loading::positions = Loading::kStartPositions;

// Awake gives its copy this same name and creates one only when the result here is null. Inactive
// nodes count too, so a deactivated music node does not lead to a second copy.
engine::NodeRef Loading::FindMusic(const engine::SceneTree& tree) {
    return tree.FindIncludingInactive("BGM(Clone)");
}

// Moves only the switches stored as off; the others stay where the scene placed them.
void Loading::RestoreGameToPreviousState(engine::SceneTree& tree, const std::vector<engine::NodeRef>& TRUE,
                                         const std::vector<engine::NodeRef>& FALSE) {
    engine::PreferenceStore* store = tree.context() ? tree.context()->store : nullptr;
    for (int n = 0; n < 3; ++n) {
        // With no store, or no saved key, the switch counts as on.
        state[static_cast<size_t>(n)] = store && store->GetInt("state_" + std::to_string(n), 0) == 1;
        if (!state[static_cast<size_t>(n)])
            continue;
        if (n == 0) {
            // Started straight into the game scene (headless runs) there is no music to pause.
            if (engine::Node* music = tree.Get(FindMusic(tree)); music && music->audio)
                music->audio->Pause();
        }
        const engine::Vec3 off = positions[0];
        if (static_cast<size_t>(n) < TRUE.size()) {
            if (engine::Node* t = tree.Get(TRUE[static_cast<size_t>(n)]))
                t->localPosition = off;
        }
        if (static_cast<size_t>(n) < FALSE.size()) {
            if (engine::Node* f = tree.Get(FALSE[static_cast<size_t>(n)]))
                f->localPosition = off;
        }
    }
}

// Acts only where the store differs from the state in memory, so an unchanged switch keeps its
// place and its music is not restarted. Changed parts jump to their place without a glide.
void Loading::FollowStoredSwitches(engine::SceneTree& tree, const std::vector<engine::NodeRef>& TRUE,
                                   const std::vector<engine::NodeRef>& FALSE) {
    engine::PreferenceStore* store = tree.context() ? tree.context()->store : nullptr;
    if (!store)
        return;
    for (size_t n = 0; n < state.size(); ++n) {
        const bool off = store->GetInt("state_" + std::to_string(n), 0) == 1;
        if (off == state[n])
            continue;
        state[n] = off;
        const engine::Vec3 place = positions[off ? 0 : 1];
        for (const std::vector<engine::NodeRef>* parts : {&TRUE, &FALSE}) {
            if (n < parts->size()) {
                if (engine::Node* part = tree.Get((*parts)[n]))
                    part->localPosition = place;
            }
        }
        if (n == 0) {
            if (engine::Node* music = tree.Get(FindMusic(tree)); music && music->audio) {
                if (off)
                    music->audio->Pause();
                else
                    music->audio->Play();
            }
        }
    }
}

// The pressed node jumps to its new place while the matching FALSE node glides there. Pressing "1"
// while state[1] is false targets positions[0], then sets state[1] to true and stores "state_1" as
// 1.
void Loading::FlipSwitch(engine::SceneTree& tree, engine::NodeRef button,
                         const std::vector<engine::NodeRef>& FALSE) {
    const engine::Node* pressed = tree.Get(button);
    if (!pressed)
        return;
    int number = -1;
    const std::string& name = pressed->name;
    // The node's whole name must be a number from 0 to 2. "1" passes; an empty name, "1a" and "3"
    // return before anything changes.
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), number);
    if (ec != std::errc() || end != name.data() + name.size() || number < 0 || number > 2)
        return;
    const size_t n = static_cast<size_t>(number);
    const bool wasOff = state[n];
    const engine::Vec3 target = positions[wasOff ? 1 : 0];
    tree.Get(button)->localPosition = target;
    if (n < FALSE.size()) {
        if (tree.tasks().frozen()) {
            // Under a pause no task moves: the knob goes straight to its place.
            if (engine::Node* knob = tree.Get(FALSE[n]))
                knob->localPosition = target;
        } else {
            tree.tasks().Start(MoveToPosition(&tree, FALSE[n], target));
        }
    }
    if (n == 0) {
        if (engine::Node* music = tree.Get(FindMusic(tree)); music && music->audio) {
            if (wasOff) {
                music->audio->Play();
            } else {
                music->audio->Pause();
            }
        }
    }
    state[n] = !wasOff;
    if (engine::PreferenceStore* store = tree.context() ? tree.context()->store : nullptr) {
        store->SetInt("state_" + std::to_string(number), state[n] ? 1 : 0);
    }
}

// The glide covers the distance in a quarter of a second of summed deltaTime. With frames of 0.1 s
// the node stands at 0, 0.4 and 0.8 of the way, then at the target once t reaches 0.3.
engine::Task Loading::MoveToPosition(engine::SceneTree* tree, engine::NodeRef button,
                                     engine::Vec3 targetPosition) {
    engine::Node* node = tree->Get(button);
    if (!node)
        co_return;
    const engine::Vec3 start = node->localPosition;
    float t = 0.0f;
    while (true) {
        // Looked up again after each wait, since the node may be gone by the next frame.
        node = tree->Get(button);
        if (!node)
            co_return;
        // Sets the exact target, because a frame seldom ends right at 0.25.
        if (t >= 0.25f) {
            node->localPosition = targetPosition;
            co_return;
        }
        const float f = engine::Clamp01(4.0f * t);
        node->localPosition = start + (targetPosition - start) * f;
        t += tree->context()->time.deltaTime;
        co_await engine::NextFrame();
    }
}

}  // namespace game
