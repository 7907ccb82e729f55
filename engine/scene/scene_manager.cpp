/*
 * Swaps the tree's content for a registered scene once a load is requested and the gate lets it
 * through. A request the gate holds back stays pending for the next call.
 */
#include "engine/scene/scene_manager.h"

#include <string>

#include "engine/core/log.h"
#include "engine/scene/engine_context.h"
#include "engine/scene/scene_tree.h"
#include "engine/tasks/task_scheduler.h"

namespace engine {

bool SceneManager::ApplyPendingLoad(SceneTree& tree) {
    if (pending_ < 0 || (gate_ && !gate_(pending_)))
        return false;
    const int number = pending_;
    // Cleared before the builder runs, so a RequestLoad made by the builder or by an Awake is kept
    // for the next call.
    pending_ = -1;
    auto it = builders_.find(number);
    if (it == builders_.end()) {
        LogWarning("no scene is registered as number " + std::to_string(number));
        return false;
    }
    tree.ClearForLoad();
    // A scene starts with time running, whatever the scene left did to it (a pause).
    tree.tasks().SetFrozen(false);
    if (tree.context())
        tree.context()->time.timeScale = 1.0f;
    current_ = number;
    ++loadCount_;
    it->second(tree);
    tree.RescanComponents();
    if (layoutHook_)
        layoutHook_(tree);
    tree.StartBehaviours(layoutHook_);
    return true;
}

}  // namespace engine
