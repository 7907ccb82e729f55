#include "engine/scene/scene_manager.h"

#include <string>

#include "engine/core/log.h"
#include "engine/scene/scene_tree.h"

namespace engine {

bool SceneManager::ApplyPendingLoad(SceneTree& tree) {
    if (pending_ < 0) return false;
    const int number = pending_;
    pending_ = -1;
    auto it = builders_.find(number);
    if (it == builders_.end()) {
        LogWarning("no scene is registered as number " + std::to_string(number));
        return false;
    }
    tree.ClearForLoad();
    current_ = number;
    ++loadCount_;
    it->second(tree);
    tree.RescanComponents();
    if (layoutHook_) layoutHook_(tree);
    tree.StartBehaviours(layoutHook_);
    return true;
}

}  // namespace engine
