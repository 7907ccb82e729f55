/*
 * Reaches the engine through the controller's tree, which leads to the context, the store and the
 * task runner. Labels, sounds and colour sets are looked up by node at each call, and a missing
 * node or component makes the call do nothing or return null.
 */
#include "game/board/services.h"

#include "engine/scene/engine_context.h"
#include "engine/scene/scene_tree.h"
#include "engine/store/preference_store.h"
#include "game/board/bubble.h"
#include "game/frontend/loading.h"

namespace game {

engine::EngineContext& Services::Context() const {
    return *Tree().context();
}

engine::PreferenceStore& Services::Store() const {
    return *Context().store;
}

engine::TaskHandle Services::StartCoroutine(engine::Task task) const {
    return Tree().tasks().Start(std::move(task));
}

void Services::SetText(TextSlot index, const std::string& text) const {
    if (index >= scene.tMP_Texts.size())
        return;
    if (engine::Node* n = Tree().Get(scene.tMP_Texts[index]); n && n->label)
        n->label->text = text;
}

// A true state[1] means sound is off.
void Services::PlayAudioIfAllow(SoundSlot index) const {
    if (Loading::state[1] || index < 0 || static_cast<size_t>(index) >= scene.AS.size())
        return;
    if (engine::Node* n = Tree().Get(scene.AS[static_cast<size_t>(index)]); n && n->audio)
        n->audio->Play();
}

void Services::VibrateIfAllow() const {
    if (Loading::state[2])
        return;
    // Only leaves a request in the context and counts it; a true state[2] stops both.
    Context().vibrateRequested = true;
    ++Context().vibrationCount;
}

// Points into the live Bubble record, so use it before the node is destroyed.
const std::vector<int>* Services::ColoursOf(engine::NodeRef bubble) const {
    const engine::Node* n = Tree().Get(bubble);
    if (!n)
        return nullptr;
    const Bubble* b = n->Get<Bubble>();
    return b ? &b->colourIndex : nullptr;
}

}  // namespace game
