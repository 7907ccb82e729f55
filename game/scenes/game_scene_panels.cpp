// The game scene's panels, purchase dialogs, notices and the win banner. Each panel box has a
// title band; the buttons keep the places and sizes that scripts and players press.
#include <string>

#include "engine/scene/scene_tree.h"
#include "game/art/palette.h"
#include "game/scenes/game_scene_parts.h"
#include "game/scenes/ui_builder.h"

namespace game::scenes {

namespace {

using art::ui::ButtonLook;
using art::ui::kTitleBand;
using engine::NodeRef;
using engine::SceneTree;
using engine::Vec2;

/// A hidden panel whose box is painted at `size` with a title band in `band`.
NodeRef MakeGamePanel(SceneTree& tree, NodeRef canvas, const art::ArtLibrary& art, const std::string& name,
                      Vec2 size, const std::string& title, engine::Color band) {
    // The same `size` goes to the painter and to the panel, so the band in the picture and the
    // title set by kTitleBand line up; a sprite painted at another size would be stretched under
    // its title.
    return MakeBandedPanel(tree, canvas, name, size, title, art.ui.Panel(size, band), kTitleBand);
}

/// A line of soft text on a panel's body.
NodeRef MakeBodyText(SceneTree& tree, NodeRef box, const std::string& name, Vec2 position, Vec2 size,
                     const std::string& text, float fontSize) {
    return MakeLabel(tree, box, name, position, size, text, fontSize, art::ui::kTextSoft);
}

/// A picture in a round dark socket.
void MakeSocketedPicture(SceneTree& tree, NodeRef parent, const art::ArtLibrary& art, Vec2 position,
                         float socket, float picture, const art::SpritePtr& sprite) {
    // The corner radius is half the side, which turns the square inset into a circle: a side of
    // 200 gets a radius of 100. The socket is made before the picture because later images are
    // drawn over earlier ones.
    MakeImage(tree, parent, "PictureSocket", position, {socket, socket},
              art.ui.Inset({socket, socket}, socket * 0.5f));
    MakeImage(tree, parent, "Picture", position, {picture, picture}, sprite);
}

/// What each prop does, in one line.
constexpr const char* kPropLines[4] = {"Bursts all the bubbles around it.",
                                       "Clears the whole row it lands in.", "Matches any colour it touches.",
                                       "Burns straight through bubbles."};

}  // namespace

// Built hidden; the caller keeps the returned ref to show it. The star spans -328 to -252 and the
// text box starts at -240, so widening either one closes the 12-unit gap between them.
NodeRef MakeChestNotice(SceneTree& tree, NodeRef canvas, const art::ArtLibrary& art) {
    const NodeRef notice = MakeImage(tree, canvas, "ChestNotice", {200, 760}, {700, 130},
                                     art.ui.Notice({700, 130}, art::ui::kBandGold));
    tree.Get(notice)->popIn = true;
    MakeImage(tree, notice, "StarIcon", {-290, 0}, {76, 76}, art.ui.icons.starLit);
    MakeLabel(tree, notice, "Text", {40, 0}, {560, 110}, "Collect 35 stars\nto open the chest", 40.0f);
    tree.SetActive(notice, false);
    return notice;
}

// Besides building the panel, this hands `looks` the refs it follows each frame. The top bar has
// to be built first, since `levelLabel` is the label whose text the level line repeats. Contents
// are placed on the panel's box, so their positions count from the box's centre.
NodeRef MakeDefeatPanel(SceneTree& tree, NodeRef canvas, const art::ArtLibrary& art, GameSceneLooks& looks,
                        NodeRef levelLabel) {
    const NodeRef panel =
        MakeGamePanel(tree, canvas, art, "DefeatPanel", {900, 800}, "Out of shots!", art::ui::kBandRed);
    const NodeRef box = PanelBox(tree, panel);
    MakeImage(tree, box, "SadBubble", {0, 116}, {190, 190}, art.ui.icons.sadBubble);
    // "Level 1" only holds the place until the looks copy the top bar's text over it.
    looks.mirror = MakeBodyText(tree, box, "LevelLine", {0, -14}, {700, 60}, "Level 1", 46.0f);
    looks.mirrored = levelLabel;
    // Starts empty because the score and the bubbles left are known only when the level is lost.
    looks.defeatLine = MakeLabel(tree, box, "ScoreLine", {0, -84}, {800, 60}, "", 44.0f, art::kGold);
    // Handlers are given as plain strings, so the compiler does not catch a name that differs from
    // the one the handler is bound under. At 320 wide and 200 off centre, the two buttons run from
    // 40 to 360 on each side, which leaves 80 units between them.
    MakeGameButton(tree, box, "Retry", {-200, -230}, {320, 140}, art, ButtonLook::kGo, "Retry", "ReloadScene",
                   art.ui.icons.retry);
    MakeGameButton(tree, box, "Map", {200, -230}, {320, 140}, art, ButtonLook::kCool, "Map", "LoadLastScene",
                   art.ui.icons.back);
    return panel;
}

// `adverts` changes only wording and icons. Both claims keep their names, places and handlers, so
// the code that answers "Get" and "GetDouble" has to decide for itself whether a video comes
// first.
NodeRef MakeChestPanel(SceneTree& tree, NodeRef canvas, const art::ArtLibrary& art, bool adverts) {
    const NodeRef panel =
        MakeGamePanel(tree, canvas, art, "ChestPanel", {900, 760}, "Chest opened!", art::ui::kBandGold);
    const NodeRef box = PanelBox(tree, panel);
    // Made before the chest so that they lie behind it; at 290 against the chest's 240 they show
    // 25 units beyond it on each side.
    MakeImage(tree, box, "Rays", {0, 96}, {290, 290}, art.ui.rays);
    MakeImage(tree, box, "ChestPicture", {0, 96}, {240, 240}, art.ui.icons.chestOpen);
    MakeBodyText(tree, box, "Text", {0, -70}, {820, 56},
                 adverts ? "50 coins free, or 100 for a video" : "Your stars open the chest", 40.0f);
    MakeGameButton(tree, box, "Get", {-200, -200}, {320, 140}, art, ButtonLook::kGo, "Take 50", "Get",
                   art.ui.icons.coin);
    // Without adverts the larger claim comes at once, so it says only what it gives.
    MakeGameButton(tree, box, "GetDouble", {200, -200}, {320, 140}, art, ButtonLook::kWarm,
                   adverts ? "Get 100" : "Take 100", "GetDouble",
                   adverts ? art.ui.icons.video : art.ui.icons.coin);
    return panel;
}

// Has to be made before the purchase dialogs, or its dim would be drawn over them. The counter,
// icon and label are children of the backdrop, so they appear and vanish with it. The counter's
// top edge is at -408 and a 760-high dialog ends at -380, so 28 units stay clear between them.
WithCoins MakePurchaseBackdrop(SceneTree& tree, NodeRef canvas, const art::ArtLibrary& art) {
    WithCoins out;
    out.node = MakeImage(tree, canvas, "PurchaseBackdrop", {0, 0}, {4000, 4000}, art.white, art::kDim, true);
    // The coins held, below whichever purchase dialog the backdrop stands behind.
    MakeImage(tree, out.node, "CoinsCounter", {40, -460}, {380, 104}, art.ui.Inset({380, 104}, 52));
    MakeImage(tree, out.node, "CoinIcon", {-90, -460}, {78, 78}, art.ui.icons.coin);
    // Left-aligned so that a longer number grows away from the coin icon. The "0" stands until the
    // caller writes the balance through `out.coins`.
    out.coins = MakeLabel(tree, out.node, "Coins", {100, -460}, {260, 90}, "0", 60.0f, art::kGold,
                          engine::HAlign::kLeft);
    tree.SetActive(out.node, false);
    return out;
}

// The text is left empty and its ref returned, because what is lost by leaving depends on the
// moment: whoever asks writes the line before showing the panel. Both answers share one handler,
// so the button's name is what tells yes from no.
Question MakeQuestionPanel(SceneTree& tree, NodeRef canvas, const art::ArtLibrary& art) {
    Question out;
    out.panel =
        MakeGamePanel(tree, canvas, art, "QuestionPanel", {860, 620}, "Are you sure?", art::ui::kBandRed);
    const NodeRef box = PanelBox(tree, out.panel);
    out.text = MakeBodyText(tree, box, "Text", {0, 40}, {780, 160}, "", 46.0f);
    MakeGameButton(tree, box, "Yes", {-190, -170}, {320, 140}, art, ButtonLook::kWarm, "Yes", "AnswerLeave");
    // Named "Close" so the keys that close a panel answer no.
    MakeGameButton(tree, box, "Close", {190, -170}, {320, 140}, art, ButtonLook::kCool, "No", "AnswerLeave");
    return out;
}

// Returns the player's node next to the panel so that the animation can be driven separately from
// showing the screen.
Tutorial MakeTutorialScreen(SceneTree& tree, NodeRef canvas, const art::ArtLibrary& art) {
    Tutorial out;
    out.panel =
        MakeGamePanel(tree, canvas, art, "TutorialScreen", {1000, 1100}, "How to play", art::ui::kBandTeal);
    const NodeRef box = PanelBox(tree, out.panel);
    // The animation draws its own little field inside this frame.
    MakeImage(tree, box, "AnimationFrame", {0, 36}, {840, 720}, art.ui.Inset({840, 720}, 36));
    // Kept a little smaller than its frame: 800 against 840 leaves 20 units at each side, and the
    // 4-unit lift leaves 6 above and 14 below. Made after the frame, so it draws on top of it.
    out.player = MakeNode(tree, box, "TutorialAnimation", {0, 40}, {800, 700});
    {
        engine::EffectPlayer player;
        // Lengths are keyed by clip name, so a renamed clip needs its entry here renamed too.
        player.lengths = {{"wanfa_1", 2.0f}, {"wanfa_2", 2.0f}, {"wanfa_3", 2.0f}};
        tree.Get(out.player)->effect = player;
    }
    MakeGameButton(tree, box, "Close", {0, -440}, {360, 130}, art, ButtonLook::kGo, "Play!",
                   "DisableBootScreen");
    return out;
}

// With or without adverts the same button and handler bring the shots; only the text, the button's
// look and the icon differ. The bubble pictures' refs are not returned, so code that repaints them
// has to reach them through the panel.
NodeRef MakeMoreShotsPanel(SceneTree& tree, NodeRef canvas, const art::ArtLibrary& art, bool adverts) {
    const NodeRef panel = MakeGamePanel(tree, canvas, art, "MoreShotsPanel", {900, 700},
                                        "Only 10 shots left!", art::ui::kBandPurple);
    const NodeRef box = PanelBox(tree, panel);
    // Three bubbles and "+10": what the offer brings (the scene's looks paint the bubbles in the
    // board's colours when it opens).
    const int colours[3] = {1, 3, 5};
    // The centres fall at -200, -116 and -32. At 100 wide and 84 apart, each bubble overlaps the
    // one before it by 16 units.
    for (int i = 0; i < 3; ++i) {
        MakeImage(tree, box, "Bubble" + std::to_string(i), {-200.0f + 84.0f * static_cast<float>(i), 100},
                  {100, 100}, art.bubbles[static_cast<size_t>(colours[i])]);
    }
    MakeShadowedLabel(tree, box, "Offer", {110, 100}, {260, 120}, "+10", 96.0f, art::kGold,
                      engine::HAlign::kCentre, {4, -6});
    MakeBodyText(tree, box, "Text", {0, -2}, {800, 100},
                 adverts ? "Watch a short video for 10 more shots" : "Take 10 more shots, once a level",
                 40.0f);
    // Without adverts a null icon is passed, which leaves the caption alone on the button.
    MakeGameButton(tree, box, "GetTenBalls", {-200, -180}, {340, 140}, art,
                   adverts ? ButtonLook::kWarm : ButtonLook::kGo, "+10 shots", "GetTenBalls",
                   adverts ? art.ui.icons.video : nullptr);
    MakeGameButton(tree, box, "Close", {200, -180}, {320, 140}, art, ButtonLook::kCool, "No thanks",
                   "NoBallsAddedAndClosed");
    return panel;
}

// Returns the panel together with its coins label, since the balance shown has to be rewritten
// whenever it changes. `adverts` picks the offer's words and the button's icon; the handler is the
// same both ways.
WithCoins MakeStorePanel(SceneTree& tree, NodeRef canvas, const art::ArtLibrary& art, bool adverts) {
    WithCoins out;
    out.node = MakeGamePanel(tree, canvas, art, "StorePanel", {900, 900}, "Store", art::ui::kBandGreen);
    const NodeRef box = PanelBox(tree, out.node);
    MakeBodyText(tree, box, "CoinsCaption", {0, 236}, {600, 52}, "Your coins", 40.0f);
    // The radius is half the height, 58 of 116, which gives the plate fully round ends; change
    // both together.
    MakeImage(tree, box, "CoinsCounter", {0, 150}, {400, 116}, art.ui.Inset({400, 116}, 58));
    MakeImage(tree, box, "CoinIcon", {-130, 150}, {84, 84}, art.ui.icons.coin);
    out.coins =
        MakeLabel(tree, box, "Coins", {90, 150}, {300, 100}, "0", 64.0f, art::kGold, engine::HAlign::kLeft);
    // Without adverts the coins come at once, as often as the player asks.
    MakeBodyText(tree, box, "Offer", {0, 60}, {800, 56},
                 adverts ? "Watch a video for free coins" : "Free coins whenever you need them", 40.0f);
    MakeGameButton(tree, box, "GetGold", {0, -40}, {560, 140}, art, ButtonLook::kWarm, "+200 coins",
                   "GetGold", adverts ? art.ui.icons.video : art.ui.icons.coin);
    MakeBodyText(tree, box, "Hint", {0, -172}, {800, 56}, "Coins buy the props in the bar below", 40.0f);
    MakeGameButton(tree, box, "Close", {0, -300}, {320, 130}, art, ButtonLook::kCool, "Close",
                   "StoreOpenOrCLose");
    return out;
}

// `slot` must be 0 to 3, because it indexes the name, line and picture tables directly. The
// dialog's root is itself the painted box, unlike the panels made by MakeGamePanel, so contents
// hang straight from it and it is hidden explicitly at the end.
NodeRef MakePurchaseDialog(SceneTree& tree, NodeRef canvas, const art::ArtLibrary& art, int slot, int price) {
    const Vec2 size{860, 760};
    const std::string name = kPropNames[slot];
    const NodeRef dialog = MakeImage(tree, canvas, name + "Dialog", {0, 0}, size,
                                     art.ui.Panel(size, art::ui::kBandBlue), engine::Color::White(), true);
    tree.Get(dialog)->popIn = true;
    // Centres the title in the band and then lowers it by 6 units: with a height of 760 it sits at
    // 374 minus half the band.
    MakeShadowedLabel(tree, dialog, "Title", {0, size.y * 0.5f - kTitleBand * 0.5f - 6.0f}, {780, 100}, name,
                      66.0f);
    MakeSocketedPicture(tree, dialog, art, {0, 120}, 200, 170, art.specials[static_cast<size_t>(slot)]);
    MakeBodyText(tree, dialog, "Line", {0, -22}, {780, 56}, kPropLines[slot], 40.0f);
    MakeImage(tree, dialog, "PriceBack", {0, -110}, {300, 90}, art.ui.Inset({300, 90}, 45));
    MakeImage(tree, dialog, "CoinIcon", {-70, -110}, {66, 66}, art.ui.icons.coin);
    MakeLabel(tree, dialog, "Price", {70, -110}, {180, 80}, std::to_string(price), 56.0f, art::kGold,
              engine::HAlign::kLeft);
    // Both buttons of a dialog are named by its slot: the handlers read the slot from the name.
    const std::string n = std::to_string(slot);
    // The two buttons differ only in their handlers: in the "UniversalDialog" of slot 2 both are
    // named "2", so a search by name cannot tell Buy from Close.
    MakeGameButton(tree, dialog, n, {-190, -260}, {320, 130}, art, ButtonLook::kGo, "Buy", "Purchase");
    MakeGameButton(tree, dialog, n, {190, -260}, {320, 130}, art, ButtonLook::kCool, "Close", "Close");
    tree.SetActive(dialog, false);
    return dialog;
}

// Has to be made after the backdrop, which would otherwise dim it. Its bottom edge is at 400 and
// the 760-high dialog's top at 380, so 20 units separate them.
NodeRef MakeCoinsNotice(SceneTree& tree, NodeRef canvas, const art::ArtLibrary& art) {
    // Above the purchase dialog it answers, clear of the dialog's title.
    const NodeRef notice = MakeImage(tree, canvas, "CoinsNotice", {0, 470}, {760, 140},
                                     art.ui.Notice({760, 140}, art::ui::kBandRed));
    tree.Get(notice)->popIn = true;
    MakeImage(tree, notice, "CoinIcon", {-290, 0}, {84, 84}, art.ui.icons.coin);
    MakeLabel(tree, notice, "Text", {40, 0}, {600, 120}, "Not enough coins", 52.0f);
    tree.SetActive(notice, false);
    return notice;
}

// Takes the same line and picture as the slot's purchase dialog, so a change to kPropLines shows
// in both. `slot` must be 0 to 3. The button carries the slot number as its name, which is how its
// handler can know the prop.
NodeRef MakePropGuidance(SceneTree& tree, NodeRef canvas, const art::ArtLibrary& art, int slot) {
    const std::string name = kPropNames[slot];
    const NodeRef guide =
        MakeGamePanel(tree, canvas, art, name + "Guidance", {900, 600}, name, art::ui::kBandTeal);
    const NodeRef box = PanelBox(tree, guide);
    MakeSocketedPicture(tree, box, art, {0, 52}, 170, 140, art.specials[static_cast<size_t>(slot)]);
    MakeBodyText(tree, box, "Text", {0, -72}, {820, 60}, kPropLines[slot], 42.0f);
    MakeGameButton(tree, box, std::to_string(slot), {0, -200}, {320, 130}, art, ButtonLook::kGo, "Got it",
                   "TurnOffPropGuidance");
    return guide;
}

// Builds the banner in its start state and leaves its refs in `looks`, which animates it from
// there. Everything hangs from one plain node, so a single switch shows or hides it all. The order
// of the calls puts the rays at the back, then the ribbon, the stars and the tally plate.
void MakeWinBanner(SceneTree& tree, NodeRef canvas, const art::ArtLibrary& art, GameSceneLooks& looks) {
    looks.banner = MakeNode(tree, canvas, "WinBanner", {0, 160});
    // A node of its own under the banner, so turning it leaves the ribbon, the stars and the text
    // still.
    looks.bannerRays = MakeImage(tree, looks.banner, "Rays", {0, 60}, {1200, 1200}, art.ui.rays);
    const NodeRef ribbon =
        MakeImage(tree, looks.banner, "Ribbon", {0, 0}, {1000, 230}, art.ui.Ribbon({1000, 230}));
    tree.Get(ribbon)->popIn = true;
    MakeShadowedLabel(tree, ribbon, "Text", {0, 22}, {760, 130}, "Level complete!", 80.0f,
                      engine::Color::White(), engine::HAlign::kCentre, {4, -6});
    const Vec2 places[3] = {{-180, 190}, {0, 230}, {180, 190}};
    const float sides[3] = {140, 180, 140};
    for (size_t i = 0; i < 3; ++i) {
        // Stored left, middle, right, the order in which the looks grow them in. Each starts with
        // the empty slot picture and becomes lit only if it was won.
        looks.bannerStars[i] = MakeImage(tree, looks.banner, "Star" + std::to_string(i), places[i],
                                         {sides[i], sides[i]}, art.ui.icons.bigStarSlot);
        // Zero width and height keep the star unseen while its node stays active, so growing it in
        // needs only a change of scale.
        tree.Get(looks.bannerStars[i])->localScale = {0, 0, 1};
    }
    // The tally under the ribbon, on a plate so it reads over the board.
    const NodeRef plate =
        MakeImage(tree, looks.banner, "TallyPlate", {0, -250}, {720, 300}, art.ui.Inset({720, 300}, 48));
    // The three tally lines are children of the plate, so their heights count from its centre at
    // -250. Their texts are rewritten by the looks once the win starts.
    looks.tallyScore =
        MakeShadowedLabel(tree, plate, "Score", {0, 80}, {680, 100}, "Score 0", 72.0f, art::kGold);
    looks.tallyBest = MakeLabel(tree, plate, "Best", {0, -10}, {680, 70}, "", 48.0f, art::ui::kTextSoft);
    looks.tallyCoins = MakeLabel(tree, plate, "Coins", {0, -90}, {680, 70}, "", 48.0f, art::kGold);
    // The looks get both pictures here, so they can switch a star without the art library.
    looks.starLit = art.ui.icons.bigStarLit;
    looks.starUnlit = art.ui.icons.bigStarSlot;
    // Hidden last, once all the refs are stored; the looks switch it on when the board is cleared.
    tree.SetActive(looks.banner, false);
}

}  // namespace game::scenes
