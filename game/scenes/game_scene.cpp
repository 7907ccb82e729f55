// The game scene's layout, in canvas units (1242 x 2208, origin at the centre). The board's
// numbers (BoardArea at y -512, walls' inner faces at x -571.9 and +571.9, the ceiling's lower
// edge 45 units above row 0, the fire bubble's stop line at y 860, the launcher at y -830) are
// what make a 19-row board rest with its lowest row near y -330 and row 0 reach the ceiling.
#include "game/scenes/game_scene.h"

#include <string>

#include "engine/scene/scene_tree.h"
#include "game/art/palette.h"
#include "game/board/bubble.h"
#include "game/scenes/ui_builder.h"

namespace game::scenes {

namespace {

using engine::NodeRef;
using engine::SceneTree;
using engine::Vec2;

constexpr float kWallInnerX = 571.9f;
constexpr float kBubbleSize = 104.0f;

NodeRef MakeBox(SceneTree& tree, NodeRef parent, const std::string& name, const std::string& tag, int layer,
                Vec2 position, Vec2 boxSize) {
    const NodeRef ref = MakeNode(tree, parent, name, position);
    engine::Node& n = *tree.Get(ref);
    n.tag = tag;
    n.layer = layer;
    engine::BoxCollider box;
    box.size = boxSize;
    tree.AddCollider(ref, box);
    return ref;
}

NodeRef MakeTemplate(SceneTree& tree, NodeRef holder, const std::string& name, Vec2 size,
                     const art::SpritePtr& sprite) {
    const NodeRef ref = MakeImage(tree, holder, name, {0, 0}, size, sprite);
    engine::Node& n = *tree.Get(ref);
    n.isTemplate = true;
    n.activeSelf = false;
    return ref;
}

NodeRef MakeBubbleTemplate(SceneTree& tree, NodeRef holder, const std::string& name,
                           const art::SpritePtr& sprite, std::vector<int> colours) {
    const NodeRef ref = MakeTemplate(tree, holder, name, {kBubbleSize, kBubbleSize}, sprite);
    engine::Node& n = *tree.Get(ref);
    n.tag = "Bubble";
    n.layer = kBoardLayer;
    tree.Add<Bubble>(ref).colourIndex = std::move(colours);
    return ref;
}

NodeRef MakeEffectTemplate(SceneTree& tree, NodeRef holder, const std::string& name, const std::string& animation,
                           float length, Vec2 size) {
    const NodeRef ref = MakeTemplate(tree, holder, name, size, nullptr);
    engine::Node& n = *tree.Get(ref);
    n.image.reset();
    engine::EffectPlayer player;
    player.lengths[animation] = length;
    player.SetAnimation(0, animation, false);
    n.effect = player;
    return ref;
}

/// A settings switch row: the moving TRUE part is the button named by the switch number; the
/// FALSE part is the knob drawn over the track. Both rest at the on place (110, 0).
void MakeSwitch(SceneTree& tree, NodeRef box, const art::ArtLibrary& art, int number, const std::string& caption,
                float y, GameExplorer& gx) {
    MakeLabel(tree, box, "Label" + std::to_string(number), {-200, y}, {400, 100}, caption, 64.0f, art::kText,
              engine::HAlign::kLeft);
    const NodeRef track = MakeImage(tree, box, "Track" + std::to_string(number), {200, y}, {340, 110}, art.bar);
    const NodeRef truePart = MakeButton(tree, track, std::to_string(number), {110, 0}, {120, 100}, art.buttonAlt, "",
                                        "OFForON", nullptr);
    const NodeRef falsePart = MakeImage(tree, track, "Knob" + std::to_string(number), {110, 0}, {90, 90},
                                        art.bubbles[static_cast<size_t>(number == 0 ? 4 : number == 1 ? 3 : 5)]);
    gx.buttonsTRUE.push_back(truePart);
    gx.buttonFALSE.push_back(falsePart);
}

}  // namespace

GameExplorer& BuildGameScene(SceneTree& tree, const GameSceneOptions& options) {
    const art::ArtLibrary& art = *options.art;
    const NodeRef controllerNode = tree.Create("GameExplorer");
    GameExplorer& gx = tree.Add<GameExplorer>(controllerNode);
    gx.layoutOverride = options.layoutOverride;
    gx.GetSprite = {art.propOwned, art.propEmpty, art.starLit};

    const NodeRef canvas = tree.Create("Canvas");
    tree.Get(canvas)->canvas = engine::CanvasScaler{};

    // ---- field, walls, board, launcher ----
    MakeImage(tree, canvas, "Background", {0, 0}, {4000, 2208}, art.background);
    MakeImage(tree, canvas, "LeftWallPicture", {-kWallInnerX - 14.0f, 60}, {28, 2000}, art.wall);
    MakeImage(tree, canvas, "RightWallPicture", {kWallInnerX + 14.0f, 60}, {28, 2000}, art.wall);
    // The walls reach from the launcher's height to far above the screen (boards up to 79 rows).
    MakeBox(tree, canvas, "LeftWall", "Edge", kBoardLayer, {-kWallInnerX - 100.0f, 5585.0f}, {200, 12830});
    MakeBox(tree, canvas, "RightWall", "Edge", kBoardLayer, {kWallInnerX + 100.0f, 5585.0f}, {200, 12830});
    MakeBox(tree, canvas, "FireballEndpoint", "Fireball endpoint", 0, {0, 860}, {2 * kWallInnerX, 20});

    const NodeRef boardArea = MakeNode(tree, canvas, "BoardArea", {0, -512});
    gx.Checkerboard = MakeNode(tree, boardArea, "Checkerboard", {0, 3000});
    // The ceiling's lower edge is 45 units above row 0, so a shot that reaches it snaps into row 0.
    MakeBox(tree, gx.Checkerboard, "Top", "Top", kBoardLayer, {0, 245}, {2 * kWallInnerX, 400});

    const NodeRef shots = MakeLabel(tree, canvas, "ShotsLeft", {-330, -900}, {240, 110}, "0", 88.0f, art::kText);

    // ---- top bar ----
    const NodeRef top = MakeImage(tree, canvas, "TopBar", {0, 1004}, {1242, 200}, art.bar, engine::Color::White(), true);
    MakeButton(tree, top, "Back", {-560, 0}, {96, 96}, art.button, "<", "LoadLastScene", nullptr);
    const NodeRef level = MakeLabel(tree, top, "Level", {-390, 45}, {220, 70}, "Level 1", 52.0f);
    const NodeRef score = MakeLabel(tree, top, "Score", {-390, -40}, {220, 70}, "0", 56.0f, art::kGold);
    const NodeRef barBack = MakeImage(tree, top, "ProgressBack", {-20, 0}, {420, 44}, art.white,
                                      engine::Color::FromRgba8(12, 14, 34));
    gx.progressBar = MakeImage(tree, barBack, "ProgressFill", {0, 0}, {420, 44}, art.white, art::kButtonAlt);
    {
        engine::UiImage& fill = *tree.Get(gx.progressBar)->image;
        fill.fillMethod = engine::FillMethod::kHorizontal;
        fill.fillAmount = 0.0f;
    }
    const float marks[3] = {0.13f, 0.5f, 1.0f};
    for (int i = 0; i < 3; ++i) {
        gx.stars.push_back(MakeImage(tree, barBack, "Star" + std::to_string(i), {-210.0f + 420.0f * marks[i], 0},
                                     {72, 72}, art.starSlot));
    }
    MakeImage(tree, top, "CoinIcon", {190, 45}, {56, 56}, art.coin);
    const NodeRef coins = MakeLabel(tree, top, "Coins", {290, 45}, {150, 70}, "0", 52.0f, art::kGold);
    const NodeRef starTotal = MakeLabel(tree, top, "StarTotal", {290, -40}, {150, 70}, "0/35", 48.0f);
    MakeButton(tree, top, "Open", {560, 45}, {90, 90}, art.button, "=", "ToggleSettingsPanel", nullptr);
    MakeButton(tree, top, "Retry", {560, -52}, {90, 90}, art.button, "R", "ReloadScene", nullptr);

    // ---- bottom bar: prop slots and the store ----
    const NodeRef bottom =
        MakeImage(tree, canvas, "BottomBar", {0, -1032}, {1242, 144}, art.bar, engine::Color::White(), true);
    for (int s = 0; s < 4; ++s) {
        const NodeRef slot = MakeButton(tree, bottom, std::to_string(s), {-520.0f + 160.0f * static_cast<float>(s), 0},
                                        {128, 128}, art.specials[static_cast<size_t>(s)], "", "SpecialBubbleButton",
                                        nullptr);
        // The first child shows the slot's mark: owned or empty.
        const NodeRef mark = MakeImage(tree, slot, "Mark", {46, -46}, {44, 44}, art.propEmpty);
        (void)mark;
        gx.Buttons.push_back(slot);
    }
    MakeButton(tree, bottom, "Store", {440, 0}, {260, 112}, art.button, "Store", "StoreOpenOrCLose", nullptr);

    // The launcher comes after both bars so the next bubble and the guide dots are drawn over them.
    gx.Launchpad = MakeNode(tree, canvas, "Launchpad", {0, -830});
    MakeImage(tree, gx.Launchpad, "LauncherRing", {0, 150}, {150, 150}, art.ring, engine::Color{1, 1, 1, 0.35f});
    MakeImage(tree, gx.Launchpad, "NextPad", {106.07f, -106.07f}, {124, 124}, art.dots[6],
              engine::Color{0.1f, 0.12f, 0.3f, 0.8f});
    MakeButton(tree, gx.Launchpad, "Swap", {106.07f, -106.07f}, {150, 150}, nullptr, "", "ButtonToStartSwappingBubbles",
               nullptr);
    tree.Get(tree.Find("Canvas/Launchpad/Swap"))->image->tint = engine::Color{1, 1, 1, 0};

    // ---- chest, reminder, notices (PointPrefab 9..11 are scene objects) ----
    const NodeRef reminder = MakeButton(tree, canvas, "MoreShotsReminder", {-480, -760}, {120, 120}, art.buttonAlt,
                                        "+10", "ReopenTheGetBallPanel", nullptr);
    tree.Get(reminder)->localScale = {0, 0, 0};
    tree.SetActive(reminder, false);
    const NodeRef chest = MakeButton(tree, top, "Chest", {440, -10}, {120, 120}, art.chest, "", "OpenTreasureChest",
                                     nullptr);
    const NodeRef chestNotice = MakeImage(tree, canvas, "ChestNotice", {200, 760}, {700, 130}, art.panel);
    MakeLabel(tree, chestNotice, "Text", {0, 0}, {660, 110}, "Collect 35 stars to open the chest", 44.0f);
    tree.SetActive(chestNotice, false);

    // ---- panels (CanvasUI) ----
    const NodeRef defeat = MakePanel(tree, canvas, "DefeatPanel", {900, 700}, "Out of shots!", art.panel);
    MakeButton(tree, PanelBox(tree, defeat), "Retry", {-200, -180}, {320, 140}, art.buttonAlt, "Retry", "ReloadScene",
               nullptr);
    MakeButton(tree, PanelBox(tree, defeat), "Map", {200, -180}, {320, 140}, art.button, "Map", "LoadLastScene",
               nullptr);
    const NodeRef chestPanel = MakePanel(tree, canvas, "ChestPanel", {900, 760}, "Chest opened!", art.panel);
    MakeLabel(tree, PanelBox(tree, chestPanel), "Text", {0, 60}, {800, 100}, "50 coins, or 150 with a video", 52.0f);
    MakeButton(tree, PanelBox(tree, chestPanel), "Get", {-200, -200}, {320, 140}, art.buttonAlt, "Take 50", "Get",
               nullptr);
    MakeButton(tree, PanelBox(tree, chestPanel), "GetDouble", {200, -200}, {320, 140}, art.button, "x2 video",
               "GetDouble", nullptr);
    const NodeRef purchaseBackdrop = MakeImage(tree, canvas, "PurchaseBackdrop", {0, 0}, {4000, 4000}, art.white,
                                               art::kDim, true);
    // The coins held, below whichever purchase dialog the backdrop stands behind.
    MakeImage(tree, purchaseBackdrop, "CoinIcon", {-70, -460}, {80, 80}, art.coin);
    const NodeRef dialogCoins = MakeLabel(tree, purchaseBackdrop, "Coins", {90, -460}, {220, 90}, "0", 64.0f,
                                          art::kGold, engine::HAlign::kLeft);
    tree.SetActive(purchaseBackdrop, false);
    const NodeRef settings = MakePanel(tree, canvas, "SettingsPanel", {900, 900}, "Settings", art.panel);
    MakeSwitch(tree, PanelBox(tree, settings), art, 0, "Music", 180, gx);
    MakeSwitch(tree, PanelBox(tree, settings), art, 1, "Sound", 20, gx);
    MakeSwitch(tree, PanelBox(tree, settings), art, 2, "Vibration", -140, gx);
    MakeButton(tree, PanelBox(tree, settings), "Close", {0, -330}, {320, 130}, art.button, "Close",
               "ToggleSettingsPanel", nullptr);
    const NodeRef aiming = MakeImage(tree, canvas, "AimingOverlay", {0, 0}, {4000, 4000}, art.white,
                                     engine::Color{0, 0, 0, 0}, true);
    tree.SetActive(aiming, false);
    const NodeRef tutorial = MakePanel(tree, canvas, "TutorialScreen", {1000, 1100}, "How to play", art.panel);
    const NodeRef tutorialPlayer = MakeNode(tree, PanelBox(tree, tutorial), "TutorialAnimation", {0, 60}, {800, 700});
    {
        engine::EffectPlayer player;
        player.lengths = {{"wanfa_1", 2.0f}, {"wanfa_2", 2.0f}, {"wanfa_3", 2.0f}};
        tree.Get(tutorialPlayer)->effect = player;
    }
    MakeButton(tree, PanelBox(tree, tutorial), "Close", {0, -440}, {360, 130}, art.buttonAlt, "Play!",
               "DisableBootScreen", nullptr);
    const NodeRef moreShots = MakePanel(tree, canvas, "MoreShotsPanel", {900, 700}, "Only 10 shots left!", art.panel);
    MakeButton(tree, PanelBox(tree, moreShots), "GetTenBalls", {-200, -180}, {340, 140}, art.buttonAlt, "+10 shots",
               "GetTenBalls", nullptr);
    MakeButton(tree, PanelBox(tree, moreShots), "Close", {200, -180}, {320, 140}, art.button, "No thanks",
               "NoBallsAddedAndClosed", nullptr);
    const NodeRef store = MakePanel(tree, canvas, "StorePanel", {900, 900}, "Store", art.panel);
    MakeImage(tree, PanelBox(tree, store), "CoinIcon", {-120, 150}, {90, 90}, art.coin);
    const NodeRef storeCoins = MakeLabel(tree, PanelBox(tree, store), "Coins", {60, 150}, {300, 100}, "0", 64.0f,
                                         art::kGold, engine::HAlign::kLeft);
    MakeButton(tree, PanelBox(tree, store), "GetGold", {0, -40}, {560, 140}, art.buttonAlt, "+200 coins (video)",
               "GetGold", nullptr);
    MakeButton(tree, PanelBox(tree, store), "Close", {0, -300}, {320, 130}, art.button, "Close", "StoreOpenOrCLose",
               nullptr);
    gx.CanvasUI = {defeat, chestPanel, purchaseBackdrop, settings, aiming, tutorial, moreShots, store};

    // ---- purchase dialogs and the coins notice (Interface) ----
    static const char* kPropNames[4] = {"Bomb", "Lightning", "Universal", "Fire"};
    for (int s = 0; s < 4; ++s) {
        const NodeRef dialog = MakeImage(tree, canvas, std::string(kPropNames[s]) + "Dialog", {0, 0}, {860, 760},
                                         art.panel, engine::Color::White(), true);
        MakeLabel(tree, dialog, "Title", {0, 280}, {780, 100}, kPropNames[s], 72.0f);
        MakeImage(tree, dialog, "Picture", {0, 110}, {180, 180}, art.specials[static_cast<size_t>(s)]);
        MakeLabel(tree, dialog, "Price", {0, -40}, {600, 90}, "Price: " + std::to_string(gx.Price[static_cast<size_t>(s)]),
                  56.0f, art::kGold);
        MakeButton(tree, dialog, std::to_string(s), {-190, -260}, {320, 130}, art.buttonAlt, "Buy", "Purchase", nullptr);
        // Both buttons of a dialog are named by its slot: the handlers read the slot from the name.
        MakeButton(tree, dialog, std::to_string(s), {190, -260}, {320, 130}, art.button, "Close", "Close", nullptr);
        tree.SetActive(dialog, false);
        gx.Interface.push_back(dialog);
    }
    const NodeRef coinsNotice = MakeImage(tree, canvas, "CoinsNotice", {0, 420}, {760, 140}, art.panel);
    MakeLabel(tree, coinsNotice, "Text", {0, 0}, {720, 120}, "Not enough coins", 56.0f);
    tree.SetActive(coinsNotice, false);
    gx.Interface.push_back(coinsNotice);

    // ---- first-use guidance (PropGuidance) ----
    static const char* kGuidance[4] = {"The bomb bursts everything near where it lands.",
                                       "Lightning clears the whole row where it lands.",
                                       "The universal bubble matches every colour it touches.",
                                       "Fire burns through every bubble on its path."};
    for (int s = 0; s < 4; ++s) {
        const NodeRef guide = MakePanel(tree, canvas, std::string(kPropNames[s]) + "Guidance", {900, 600},
                                        kPropNames[s], art.panel);
        MakeLabel(tree, PanelBox(tree, guide), "Text", {0, 40}, {820, 200}, kGuidance[s], 44.0f);
        MakeButton(tree, PanelBox(tree, guide), std::to_string(s), {0, -200}, {320, 130}, art.buttonAlt, "Got it",
                   "TurnOffPropGuidance", nullptr);
        gx.PropGuidance.push_back(guide);
    }

    gx.tMP_Texts = {score, shots, coins, storeCoins, dialogCoins, starTotal, level};

    // ---- templates ----
    const NodeRef templates = MakeNode(tree, canvas, "Templates", {0, 0});
    for (int code = 1; code <= 21; ++code) {
        gx.BubblePrefab.push_back(MakeBubbleTemplate(tree, templates, "Bubble" + std::to_string(code),
                                                     art.bubbles[static_cast<size_t>(code)],
                                                     Bubble::ColourSetOfCode(code)));
    }
    for (int s = 0; s < 4; ++s) {
        gx.SpecialBubble.push_back(
            MakeBubbleTemplate(tree, templates, std::string(kPropNames[s]) + "Bubble", art.specials[static_cast<size_t>(s)], {}));
        // A loaded special bubble takes its template's place, which must be the launcher's rest place.
        tree.Get(gx.SpecialBubble.back())->localPosition = {0.0f, 150.0f, 0.0f};
    }
    for (int c = 0; c < 7; ++c) {
        gx.PointPrefab.push_back(MakeTemplate(tree, templates, "Dot" + std::to_string(c + 1), {32, 32},
                                              art.dots[static_cast<size_t>(c)]));
    }
    gx.PointPrefab.push_back(MakeTemplate(tree, templates, "StarTrail", {60, 60}, art.dots[1]));
    gx.PointPrefab.push_back(MakeTemplate(tree, templates, "LandingMarker", {kBubbleSize, kBubbleSize}, art.ring));
    gx.PointPrefab.push_back(reminder);
    gx.PointPrefab.push_back(chest);
    gx.PointPrefab.push_back(chestNotice);

    gx.graphic = {MakeEffectTemplate(tree, templates, "BurstEffect", "burst", 0.5f, {160, 160}),
                  MakeEffectTemplate(tree, templates, "LandingEffect", "landing", 0.3f, {140, 140}),
                  MakeEffectTemplate(tree, templates, "LoadEffect", "load", 0.5f, {180, 180}),
                  MakeEffectTemplate(tree, templates, "BombEffect", "bomb", 0.6f, {400, 400}),
                  MakeEffectTemplate(tree, templates, "LightningEffect", "lightning", 0.6f, {1200, 140}),
                  tutorialPlayer,
                  MakeEffectTemplate(tree, templates, "StarEffect", "star", 0.5f, {120, 120})};

    // ---- sounds ----
    static const char* kSounds[12] = {"Bomb",  "Burst", "Fire",  "Star",     "Lightning", "OutOfShots",
                                      "Coins", "Universal", "Thud", "Cleared", "Store",     "Click"};
    const NodeRef sounds = tree.Create("Sounds");
    for (size_t i = 0; i < 12; ++i) {
        const NodeRef s = tree.Create(kSounds[i], sounds);
        engine::AudioSource source;
        source.clip = art.effects[i];
        tree.Get(s)->audio = source;
        gx.AS.push_back(s);
    }

    BindGameButtons(tree, gx);
    return gx;
}

}  // namespace game::scenes
