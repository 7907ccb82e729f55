// The parts of the game scene's layout that BuildGameScene puts together: the bars, the
// counters, the panels and the win banner. Positions and sizes are canvas units. Each part is
// made where BuildGameScene calls it, and the order of the calls is the drawing order.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/scene/node_ref.h"
#include "game/art/art_library.h"
#include "game/scenes/game_explorer.h"
#include "game/scenes/game_scene_looks.h"

namespace engine {
class SceneTree;
}

namespace game::scenes {

/// A button of the game scene: its look's sprite made at the button's size, a shadowed caption
/// and, when given, an icon left of the caption (or alone in the middle without one).
engine::NodeRef MakeGameButton(engine::SceneTree& tree, engine::NodeRef parent, const std::string& name,
                               engine::Vec2 position, engine::Vec2 size, const art::ArtLibrary& art,
                               art::ui::ButtonLook look, const std::string& caption,
                               const std::string& handlerName, const art::SpritePtr& icon = nullptr);

// ---- the bars and counters (game_scene_hud.cpp) ----

/// Plain strips beyond the top and bottom bars in the field's colours: on a window narrower than
/// the canvas they hide what the board or falling bubbles would show above and below it.
void MakeFieldEnds(engine::SceneTree& tree, engine::NodeRef canvas, const art::ArtLibrary& art);
/// The shots left on a plate left of the launcher; returns the label.
engine::NodeRef MakeShotsCounter(engine::SceneTree& tree, engine::NodeRef canvas, const art::ArtLibrary& art);
/// The "Hint" button right of the launcher, with its price in coins under it; returns the button.
engine::NodeRef MakeHintButton(engine::SceneTree& tree, engine::NodeRef canvas, const art::ArtLibrary& art,
                               int price);

struct TopBarLabels {
    engine::NodeRef bar, level, score, coins, starTotal;
};
/// The top bar: back, level, score, progress bar with its star slots (into `gx`), coins, star
/// total, settings and retry. The chest comes later (MakeChestButton), drawn over the bar.
TopBarLabels MakeTopBar(engine::SceneTree& tree, engine::NodeRef canvas, const art::ArtLibrary& art,
                        GameExplorer& gx);
/// The bottom bar: the four prop slots (into `gx`) and the store button.
void MakeBottomBar(engine::SceneTree& tree, engine::NodeRef canvas, const art::ArtLibrary& art,
                   GameExplorer& gx);
/// The chest button in the top bar.
engine::NodeRef MakeChestButton(engine::SceneTree& tree, engine::NodeRef topBar, const art::ArtLibrary& art);
/// The more-shots reminder, hidden and at scale 0 until the offer is declined.
engine::NodeRef MakeMoreShotsReminder(engine::SceneTree& tree, engine::NodeRef canvas,
                                      const art::ArtLibrary& art);

// ---- panels, dialogs, notices (game_scene_panels.cpp) ----

engine::NodeRef MakeChestNotice(engine::SceneTree& tree, engine::NodeRef canvas, const art::ArtLibrary& art);
/// The defeat panel; its level line repeats the top bar's level label through `looks`.
engine::NodeRef MakeDefeatPanel(engine::SceneTree& tree, engine::NodeRef canvas, const art::ArtLibrary& art,
                                GameSceneLooks& looks, engine::NodeRef levelLabel);
/// The chest panel: the free claim and the larger one. Without `adverts` (a host with no advert
/// provider) the larger claim shows no video: it comes at once.
engine::NodeRef MakeChestPanel(engine::SceneTree& tree, engine::NodeRef canvas, const art::ArtLibrary& art,
                               bool adverts);

struct WithCoins {
    engine::NodeRef node, coins;  ///< the panel, and its label of the coins held
};
/// The dim backdrop behind a purchase dialog, with the coins held below the dialog.
WithCoins MakePurchaseBackdrop(engine::SceneTree& tree, engine::NodeRef canvas, const art::ArtLibrary& art);
struct Question {
    engine::NodeRef panel, text;  ///< the "are you sure?" panel, and its line saying what is lost
};
/// The question asked before a level in progress is left, hidden; its buttons are bound to
/// "AnswerLeave" and named "Yes" and "Close" (no).
Question MakeQuestionPanel(engine::SceneTree& tree, engine::NodeRef canvas, const art::ArtLibrary& art);

struct Tutorial {
    engine::NodeRef panel, player;  ///< the screen, and its animation player
};
Tutorial MakeTutorialScreen(engine::SceneTree& tree, engine::NodeRef canvas, const art::ArtLibrary& art);
/// The more-shots offer; without `adverts` the shots are offered without a video.
engine::NodeRef MakeMoreShotsPanel(engine::SceneTree& tree, engine::NodeRef canvas,
                                   const art::ArtLibrary& art, bool adverts);
/// The store: its coins and the +200 coins button. Without `adverts` the button shows no video: the
/// coins come at once.
WithCoins MakeStorePanel(engine::SceneTree& tree, engine::NodeRef canvas, const art::ArtLibrary& art,
                         bool adverts);
/// The purchase dialog of prop slot `slot`, hidden.
engine::NodeRef MakePurchaseDialog(engine::SceneTree& tree, engine::NodeRef canvas,
                                   const art::ArtLibrary& art, int slot, int price);
engine::NodeRef MakeCoinsNotice(engine::SceneTree& tree, engine::NodeRef canvas, const art::ArtLibrary& art);
/// The first-use guidance of prop slot `slot`.
engine::NodeRef MakePropGuidance(engine::SceneTree& tree, engine::NodeRef canvas, const art::ArtLibrary& art,
                                 int slot);
/// The win banner, hidden until `looks` shows it; it takes no presses.
void MakeWinBanner(engine::SceneTree& tree, engine::NodeRef canvas, const art::ArtLibrary& art,
                   GameSceneLooks& looks);

/// The props' names by slot: bomb, lightning, universal, fire.
inline constexpr const char* kPropNames[4] = {"Bomb", "Lightning", "Universal", "Fire"};

}  // namespace game::scenes
