// Binds the game scene's buttons to GameExplorer's operations by handler name.
#include <functional>
#include <map>
#include <string>

#include "engine/scene/scene_tree.h"
#include "game/scenes/game_scene.h"

namespace game::scenes {

void BindGameButtons(engine::SceneTree& tree, GameExplorer& gx) {
    using Handler = std::function<void(engine::NodeRef)>;
    GameExplorer* g = &gx;
    const std::map<std::string, Handler> handlers = {
        {"ToggleSettingsPanel", [g](engine::NodeRef b) { g->ToggleSettingsPanel(b); }},
        {"OFForON", [g](engine::NodeRef b) { g->OFForON(b); }},
    };
    tree.WalkAll([&](engine::NodeRef, engine::Node& n) {
        if (!n.button || n.button->onClick) return;
        auto it = handlers.find(n.button->handlerName);
        if (it != handlers.end()) n.button->onClick = it->second;
    });
}

}  // namespace game::scenes
