// GameExplorer's access to the engine services and small shared helpers.
#include "engine/scene/engine_context.h"
#include "engine/scene/scene_tree.h"
#include "engine/store/preference_store.h"
#include "game/board/game_explorer.h"

namespace game {

// Gives the controller its way to the engine context, the preference store, the task runner and
// the text labels. Context and Store dereference their pointers directly, so both pointers must be
// set before a call.
engine::HostActivity* GameExplorer::javaClass = nullptr;

engine::EngineContext& GameExplorer::Context() const {
    return *Tree().context();
}

engine::PreferenceStore& GameExplorer::Store() const {
    return *Context().store;
}

engine::TaskHandle GameExplorer::StartCoroutine(engine::Task task) {
    return Tree().tasks().Start(std::move(task));
}

void GameExplorer::SetText(TextSlot index, const std::string& text) {
    // An index past the wired labels changes nothing.
    if (index >= scene.tMP_Texts.size())
        return;
    if (engine::Node* n = Tree().Get(scene.tMP_Texts[index]); n && n->label)
        n->label->text = text;
}

}  // namespace game
