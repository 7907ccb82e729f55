// The game scene's layout, in canvas units (1242 x 2208, origin at the centre). The board's
// numbers (game/rules/field.h: BoardArea, the walls, the ceiling, the fire bubble's stop line, the
// launcher) are what make a 19-row board rest with its lowest row near y -330 and row 0 reach the
// ceiling; the rules' board stands on the same ones.
#include "game/scenes/game_scene.h"

#include <string>

#include "engine/host/host_activity.h"
#include "engine/scene/engine_context.h"
#include "engine/scene/scene_tree.h"
#include "engine/store/preference_store.h"
#include "game/art/palette.h"
#include "game/board/bubble.h"
#include "game/data/saved_values.h"
#include "game/rules/field.h"
#include "game/scenes/episode_scenery.h"
#include "game/scenes/game_scene_looks.h"
#include "game/scenes/game_scene_parts.h"
#include "game/scenes/hint_guide.h"
#include "game/scenes/idle_motion.h"
#include "game/scenes/screen_fit.h"
#include "game/scenes/settings_panel.h"
#include "game/scenes/ui_builder.h"

namespace game::scenes {

namespace {

using engine::NodeRef;
using engine::SceneTree;
using engine::Vec2;

constexpr float kWallInnerX = rules::kWallInnerX;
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
    n.layer = rules::kBoardLayer;
    tree.Add<Bubble>(ref).colourIndex = std::move(colours);
    return ref;
}

NodeRef MakeEffectTemplate(SceneTree& tree, NodeRef holder, const std::string& name,
                           const std::string& animation, float length, Vec2 size) {
    const NodeRef ref = MakeTemplate(tree, holder, name, size, nullptr);
    engine::Node& n = *tree.Get(ref);
    n.image.reset();
    engine::EffectPlayer player;
    player.lengths[animation] = length;
    player.SetAnimation(0, animation, false);
    n.effect = player;
    return ref;
}

}  // namespace

GameExplorer& BuildGameScene(SceneTree& tree, const GameSceneOptions& options) {
    const art::ArtLibrary& art = *options.art;
    const NodeRef controllerNode = tree.Create("GameExplorer");
    GameExplorer& gx = tree.Add<GameExplorer>(controllerNode);
    gx.layoutOverride = options.layoutOverride;
    gx.scene.GetSprite.resize(kSpriteSlotCount);
    gx.scene.GetSprite[kSlotOwnedSprite] = art.ui.icons.slotOwned;
    gx.scene.GetSprite[kSlotEmptySprite] = art.ui.icons.slotEmpty;
    gx.scene.GetSprite[kStarLitSprite] = art.ui.icons.starLit;
    GameSceneLooks& looks = tree.Add<GameSceneLooks>(tree.Create("SceneLooks"));
    looks.game = &gx;

    const NodeRef canvas = tree.Create("Canvas");
    engine::CanvasScaler scaler;
    scaler.fitWhole = true;  // a window may change shape at any time
    tree.Get(canvas)->canvas = scaler;
    gx.scene.Canvas = canvas;
    looks.canvas = canvas;
    ScreenFit& fit = tree.Add<ScreenFit>(tree.Create("ScreenFit"));
    fit.game = &gx;
    fit.canvas = canvas;

    // ---- field, walls, board, launcher ----
    const NodeRef background = MakeImage(tree, canvas, "Background", {0, 0}, {4000, 2208}, art.background);
    // The level in play, as the board's build takes it: the one chosen on the map, else the record's.
    MakeEpisodeScenery(tree, canvas, background, art.episodes, [gxp = &gx] {
        const int chosen = ClampSavedLevel(gxp->services.Store().GetInt("SavedLevelIndex", 0));
        return chosen != 0 ? chosen : gxp->progress.LevelIndex;
    });
    const engine::Vec2 wallSize{28, 2000};
    MakeImage(tree, canvas, "LeftWallPicture", {-kWallInnerX - 14.0f, 60}, wallSize, art.ui.Wall(wallSize));
    MakeImage(tree, canvas, "RightWallPicture", {kWallInnerX + 14.0f, 60}, wallSize, art.ui.Wall(wallSize));
    // The walls reach from the launcher's height to far above the screen (boards up to 79 rows).
    gx.scene.LeftWall = MakeBox(tree, canvas, "LeftWall", "Edge", rules::kBoardLayer,
                                {-kWallInnerX - 100.0f, rules::kWallCentreY}, rules::kWallSize);
    gx.scene.RightWall = MakeBox(tree, canvas, "RightWall", "Edge", rules::kBoardLayer,
                                 {kWallInnerX + 100.0f, rules::kWallCentreY}, rules::kWallSize);
    MakeBox(tree, canvas, "FireballEndpoint", "Fireball endpoint", 0, rules::kFireStopPosition,
            rules::kFireStopSize);

    const NodeRef boardArea = MakeNode(tree, canvas, "BoardArea", rules::kBoardAreaPosition);
    tree.Get(boardArea)->shakes = true;  // a jolt moves the wall, not the bars around it
    gx.scene.Checkerboard = MakeNode(tree, boardArea, "Checkerboard", {0, rules::kBoardStartY});
    // The ceiling's lower edge is 45 units above row 0, so a shot that reaches it snaps into row 0.
    const NodeRef ceilingBox = MakeBox(tree, gx.scene.Checkerboard, "Top", "Top", rules::kBoardLayer,
                                       rules::kCeilingCentre, rules::kCeilingSize);
    gx.scene.Ceiling = ceilingBox;
    // The ceiling the wall hangs from, drawn behind the bubbles: its knobs end at the box's lower
    // edge, and it reaches far enough up to meet the top bar however low the board comes.
    const engine::Vec2 ceilingSize{2 * kWallInnerX, 1600};
    MakeImage(tree, ceilingBox, "Ceiling", {0, -200 + ceilingSize.y * 0.5f}, ceilingSize,
              art.ui.Ceiling(ceilingSize, 11, gx.grid.board.gridWidth));

    MakeFieldEnds(tree, canvas, art);
    const NodeRef shots = MakeShotsCounter(tree, canvas, art);
    const TopBarLabels top = MakeTopBar(tree, canvas, art, gx);
    MakeBottomBar(tree, canvas, art, gx);
    // On a phone taller than 9:16 the bars go to the screen's edges and the field grows between
    // them; the board and the launcher keep their places.
    AnchorToCanvasEdges(tree, canvas, {"Background", "LeftWallPicture", "RightWallPicture"},
                        {"TopBar", "FieldAbove"}, {"BottomBar", "FieldBelow"});

    // The launcher comes after both bars so the next bubble and the guide dots are drawn over them.
    gx.scene.Launchpad = MakeNode(tree, canvas, "Launchpad", rules::kLauncherPosition);
    IdleMotion& idle = tree.Add<IdleMotion>(tree.Create("IdleMotion"));
    // The ring round the loaded bubble breathes (the bubble itself keeps its scale: its collider
    // goes with it into the grid).
    idle.Add(tree,
             MakeImage(tree, gx.scene.Launchpad, "LauncherRing", {0, 150}, {150, 150}, art.ring,
                       engine::Color{1, 1, 1, 0.35f}),
             IdleMotion::Kind::kBreathe, 0.06f, 2.4f, 0.0f);
    MakeImage(tree, gx.scene.Launchpad, "NextPad", rules::kNextPlace.xy(), {124, 124}, art.dots[6],
              engine::Color{0.1f, 0.12f, 0.3f, 0.8f});
    MakeButton(tree, gx.scene.Launchpad, "Swap", rules::kNextPlace.xy(), {150, 150}, nullptr, "",
               "ButtonToStartSwappingBubbles", nullptr);
    tree.Get(tree.Find("Canvas/Launchpad/Swap"))->image->tint = engine::Color{1, 1, 1, 0};

    // ---- the hint: its button, and the ghost line's templates (made below, with the others) ----
    HintGuide& hint = tree.Add<HintGuide>(tree.Create("HintGuide"));
    hint.game = &gx;
    HintGuide* hintGuide = &hint;
    const NodeRef hintButton = MakeHintButton(tree, canvas, art, kHintPrice);
    tree.Get(hintButton)->button->onClick = [hintGuide](NodeRef) { hintGuide->Ask(); };

    // ---- chest, reminder, notices (scene objects in PointPrefab) ----
    const NodeRef reminder = MakeMoreShotsReminder(tree, canvas, art);
    const NodeRef chest = MakeChestButton(tree, top.bar, art);
    idle.Add(tree,
             MakeImage(tree, chest, "Glint", {30, 28}, {60, 60}, art.ui.icons.starLit,
                       engine::Color{1, 1, 0.9f, 0.9f}),
             IdleMotion::Kind::kGlint, 0.0f, 1.0f, 1.0f);
    const NodeRef chestNotice = MakeChestNotice(tree, canvas, art);

    // ---- panels (CanvasUI) ----
    const NodeRef defeat = MakeDefeatPanel(tree, canvas, art, looks, top.level);
    // Videos are offered only where the host shows adverts (the Android host).
    const bool adverts = tree.context() && tree.context()->host && tree.context()->host->IsAndroid();
    const NodeRef chestPanel = MakeChestPanel(tree, canvas, art, adverts);
    const WithCoins purchaseBackdrop = MakePurchaseBackdrop(tree, canvas, art);
    const SettingsPanel pausePanel = MakeSettingsPanel(tree, canvas, art, SettingsPanelKind::kPause);
    const NodeRef settings = pausePanel.panel;
    gx.scene.buttonsTRUE = pausePanel.trueParts;
    gx.scene.buttonFALSE = pausePanel.falseParts;
    const Question question = MakeQuestionPanel(tree, canvas, art);
    gx.pauseMenu.question = question.panel;
    gx.pauseMenu.questionText = question.text;
    const NodeRef aiming = MakeImage(tree, canvas, "AimingOverlay", {0, 0}, {4000, 4000}, art.white,
                                     engine::Color{0, 0, 0, 0}, true);
    tree.SetActive(aiming, false);
    const Tutorial tutorial = MakeTutorialScreen(tree, canvas, art);
    const NodeRef moreShots = MakeMoreShotsPanel(tree, canvas, art, adverts);
    looks.offerPanel = moreShots;
    for (size_t i = 0; i < looks.offerBubbles.size(); ++i)
        looks.offerBubbles[i] = tree.FindIncludingInactive("MoreShotsPanel/Box/Bubble" + std::to_string(i));
    for (size_t c = 1; c < looks.plainBubbles.size(); ++c) looks.plainBubbles[c] = art.bubbles[c];
    const WithCoins store = MakeStorePanel(tree, canvas, art, adverts);
    gx.scene.CanvasUI.resize(kCanvasSlotCount);
    gx.scene.CanvasUI[kDefeatPanel] = defeat;
    gx.scene.CanvasUI[kChestPanel] = chestPanel;
    gx.scene.CanvasUI[kPurchaseBackdrop] = purchaseBackdrop.node;
    gx.scene.CanvasUI[kSettingsPanel] = settings;
    gx.scene.CanvasUI[kAimingOverlay] = aiming;
    gx.scene.CanvasUI[kTutorialPanel] = tutorial.panel;
    gx.scene.CanvasUI[kMoreShotsPanel] = moreShots;
    gx.scene.CanvasUI[kStorePanel] = store.node;

    // ---- purchase dialogs and the coins notice (Interface) ----
    for (int s = 0; s < kPropSlotCount; ++s) {
        gx.scene.Interface.push_back(
            MakePurchaseDialog(tree, canvas, art, s, gx.props.Price[static_cast<size_t>(s)]));
    }
    gx.scene.Interface.push_back(MakeCoinsNotice(tree, canvas, art));

    // ---- first-use guidance (PropGuidance) ----
    for (int s = 0; s < kPropSlotCount; ++s)
        gx.scene.PropGuidance.push_back(MakePropGuidance(tree, canvas, art, s));

    MakeWinBanner(tree, canvas, art, looks);

    gx.scene.tMP_Texts.resize(kTextSlotCount);
    gx.scene.tMP_Texts[kScoreText] = top.score;
    gx.scene.tMP_Texts[kShotsText] = shots;
    gx.scene.tMP_Texts[kCoinsText] = top.coins;
    gx.scene.tMP_Texts[kStoreCoinsText] = store.coins;
    gx.scene.tMP_Texts[kPurchaseCoinsText] = purchaseBackdrop.coins;
    gx.scene.tMP_Texts[kStarTotalText] = top.starTotal;
    gx.scene.tMP_Texts[kLevelText] = top.level;

    // ---- templates ----
    const NodeRef templates = MakeNode(tree, canvas, "Templates", {0, 0});
    for (int code = 1; code <= 21; ++code) {
        gx.scene.BubblePrefab.push_back(MakeBubbleTemplate(tree, templates, "Bubble" + std::to_string(code),
                                                           art.bubbles[static_cast<size_t>(code)],
                                                           Bubble::ColourSetOfCode(code)));
    }
    for (int s = 0; s < kPropSlotCount; ++s) {
        gx.scene.SpecialBubble.push_back(MakeBubbleTemplate(tree, templates,
                                                            std::string(kPropNames[s]) + "Bubble",
                                                            art.specials[static_cast<size_t>(s)], {}));
        // A loaded special bubble takes its template's place, which must be the launcher's rest place.
        tree.Get(gx.scene.SpecialBubble.back())->localPosition = rules::kLoadedPlace;
    }
    gx.scene.PointPrefab.resize(kPointSlotCount);
    for (size_t c = 0; c < kStarTrail - kFirstGuideDot; ++c) {
        gx.scene.PointPrefab[kFirstGuideDot + c] =
            MakeTemplate(tree, templates, "Dot" + std::to_string(c + 1), {32, 32}, art.dots[c]);
    }
    // The star effect draws its own sparkle tail once it flies; the trail object it carries stays a
    // faint glow, so it does not show as a plain disc while the star pops in.
    gx.scene.PointPrefab[kStarTrail] = MakeTemplate(tree, templates, "StarTrail", {60, 60}, art.dots[1]);
    tree.Get(gx.scene.PointPrefab[kStarTrail])->image->tint = engine::Color{1.0f, 0.95f, 0.6f, 0.25f};
    gx.scene.PointPrefab[kLandingMarker] =
        MakeTemplate(tree, templates, "LandingMarker", {kBubbleSize, kBubbleSize}, art.ring);
    // The ghost line is white and faint over any bubble, the guide line's dots are the bubble's colour.
    hint.dotTemplate = MakeTemplate(tree, templates, "HintDot", {36, 36}, art.dots[6]);
    tree.Get(hint.dotTemplate)->image->tint = engine::Color{1.0f, 1.0f, 1.0f, 0.55f};
    hint.markerTemplate = MakeTemplate(tree, templates, "HintMarker", {kBubbleSize, kBubbleSize}, art.ring);
    tree.Get(hint.markerTemplate)->image->tint = engine::Color{1.0f, 1.0f, 0.85f, 0.9f};
    gx.scene.PointPrefab[kMoreShotsReminder] = reminder;
    gx.scene.PointPrefab[kChestButton] = chest;
    gx.scene.PointPrefab[kChestNotice] = chestNotice;

    gx.scene.graphic.resize(kEffectSlotCount);
    // Less motion asked for: the same pop, played quicker.
    const bool calm = tree.context() && tree.context()->reducedMotion;
    gx.scene.graphic[kBurstEffect] =
        MakeEffectTemplate(tree, templates, "BurstEffect", "burst", calm ? 0.3f : 0.5f, {160, 160});
    gx.scene.graphic[kLandingEffect] =
        MakeEffectTemplate(tree, templates, "LandingEffect", "landing", 0.3f, {140, 140});
    gx.scene.graphic[kLoadEffect] =
        MakeEffectTemplate(tree, templates, "LoadEffect", "load", 0.5f, {180, 180});
    gx.scene.graphic[kBombEffect] =
        MakeEffectTemplate(tree, templates, "BombEffect", "bomb", 0.6f, {400, 400});
    gx.scene.graphic[kLightningEffect] =
        MakeEffectTemplate(tree, templates, "LightningEffect", "lightning", 0.6f, {1200, 140});
    gx.scene.graphic[kTutorialPlayer] = tutorial.player;
    gx.scene.graphic[kStarEffect] =
        MakeEffectTemplate(tree, templates, "StarEffect", "star", 0.5f, {120, 120});

    // ---- sounds ----
    // The sounds' node names, in SoundSlot order.
    static const char* kSounds[art::kEffectCount] = {"Bomb",       "Burst", "Fire",      "Star", "Lightning",
                                                     "OutOfShots", "Coins", "Universal", "Thud", "Cleared",
                                                     "Store",      "Click", "Launch",    "Wall"};
    const NodeRef sounds = tree.Create("Sounds");
    for (size_t i = 0; i < art::kEffectCount; ++i) {
        const NodeRef s = tree.Create(kSounds[i], sounds);
        engine::AudioSource source;
        source.clip = art.effects[i];
        tree.Get(s)->audio = source;
        gx.scene.AS.push_back(s);
    }

    BindGameButtons(tree, gx);
    return gx;
}

}  // namespace game::scenes
