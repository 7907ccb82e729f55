// Binds the game scene's buttons to GameExplorer's operations by handler name.
#include <functional>
#include <map>
#include <string>

#include "engine/scene/scene_tree.h"
#include "game/scenes/game_scene.h"

namespace game::scenes {

// Runs once the buttons exist, since it looks them up in the tree, and works in two passes. The
// first gives four named buttons an onClick that asks before leaving; the second fills the rest
// from a table keyed by handlerName. The order matters, because the second pass skips a button
// that already has an onClick. A handler name missing from the table leaves its button unbound,
// without an error.
void BindGameButtons(engine::SceneTree& tree, GameExplorer& gx) {
    using Handler = std::function<void(engine::NodeRef)>;
    // The handlers copy this pointer and stay in the buttons after the function returns, so the
    // controller must outlive them.
    GameExplorer* g = &gx;
    const std::map<std::string, Handler> handlers = {
        {"ToggleSettingsPanel", [g](engine::NodeRef b) { g->ToggleSettingsPanel(b); }},
        {"OFForON", [g](engine::NodeRef b) { g->OFForON(b); }},
        {"ButtonToStartSwappingBubbles", [g](engine::NodeRef) { g->ButtonToStartSwappingBubbles(); }},
        {"SpecialBubbleButton", [g](engine::NodeRef b) { g->SpecialBubbleButton(b); }},
        {"Purchase", [g](engine::NodeRef b) { g->Purchase(b); }},
        {"Close", [g](engine::NodeRef b) { g->Close(b); }},
        {"TurnOffPropGuidance", [g](engine::NodeRef b) { g->TurnOffPropGuidance(b); }},
        {"AnswerLeave", [g](engine::NodeRef b) { g->AnswerLeave(b); }},
        {"ReloadScene", [g](engine::NodeRef) { g->ReloadScene(); }},
        {"LoadLastScene", [g](engine::NodeRef) { g->LoadLastScene(); }},
        {"NoBallsAddedAndClosed", [g](engine::NodeRef) { g->NoBallsAddedAndClosed(); }},
        {"ReopenTheGetBallPanel", [g](engine::NodeRef) { g->ReopenTheGetBallPanel(); }},
        {"DisableBootScreen", [g](engine::NodeRef) { g->DisableBootScreen(); }},
        {"GetGold", [g](engine::NodeRef) { g->GetGold(); }},
        {"GetDouble", [g](engine::NodeRef) { g->GetDouble(); }},
        {"GetTenBalls", [g](engine::NodeRef) { g->GetTenBalls(); }},
        {"Get", [g](engine::NodeRef) { g->Get(); }},
        {"OpenTreasureChest", [g](engine::NodeRef) { g->OpenTreasureChest(); }},
        // The store's open button is named "Store", its close button "Close".
        {"StoreOpenOrCLose",
         [g, &tree](engine::NodeRef b) {
             // The node's own name picks the direction: "Store" passes true, while another name or
             // a node that no longer resolves passes false.
             const engine::Node* n = tree.Get(b);
             g->StoreOpenOrCLose(n && n->name == "Store");
         }},
    };
    // Retry and the way back from the top bar and the pause panel ask first while the level is in
    // progress; the defeat panel's act at once.
    for (const char* path : {"Canvas/TopBar/Retry", "Canvas/SettingsPanel/Box/Retry"}) {
        // A path that finds no node, or a node without a button, is passed over, so renaming a
        // node here drops its question silently.
        if (engine::Node* n = tree.Get(tree.FindIncludingInactive(path)); n && n->button) {
            n->button->onClick = [g](engine::NodeRef) { g->AskBeforeLeaving(true); };
        }
    }
    for (const char* path : {"Canvas/TopBar/Back", "Canvas/SettingsPanel/Box/Map"}) {
        if (engine::Node* n = tree.Get(tree.FindIncludingInactive(path)); n && n->button) {
            n->button->onClick = [g](engine::NodeRef) { g->AskBeforeLeaving(false); };
        }
    }
    tree.WalkAll([&](engine::NodeRef, engine::Node& n) {
        // Without this test the top bar's Retry, whose handler name is ReloadScene, would lose its
        // question and reload at once.
        if (!n.button || n.button->onClick)
            return;
        auto it = handlers.find(n.button->handlerName);
        if (it != handlers.end())
            n.button->onClick = it->second;
    });
}

}  // namespace game::scenes
