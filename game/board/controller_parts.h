// The named parts of the game controller's state: each part is written by the folder named in its
// comment, whose functions take it by reference; the others take it by const reference. They live
// here, in board/, the lowest of the game scene's libraries, so that every folder can name them;
// GameExplorer (game/scenes/game_explorer.h) holds one of each, and the pause menu's part is in
// game/scenes/pause_menu.h. The scene's references are in game/board/scene_slots.h, by their slots.
// Fields keep the game's names: the dump, the store and the tests read them by these names.
#pragma once

#include <array>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/node_ref.h"
#include "engine/tasks/task_handle.h"
#include "game/rules/board.h"
#include "game/rules/field.h"
#include "game/rules/rules.h"

namespace game {

/// Which reward the pending rewarded advert grants.
enum class ShopType : int { TwoHundredGoldCoins = 0, OneHundredGoldCoins = 1, TenBalls = 2 };

/// The last ray-cast result of the path simulation.
struct PathHit {
    engine::Vec2 point;
    engine::Vec2 normal;
    float distance = 0.0f;
    engine::NodeRef collider;  ///< the node struck; null when the ray met nothing
};

/// One grid row: 11 slots (odd rows use 0..9), each a bubble node or empty.
using GridRow = std::array<engine::NodeRef, 11>;

/// The board and its grid (board/). `board` is the truth of play: the rules read it and change it
/// (a bubble placed, cells cleared, rows dropped, the board's move), and the scene's bubble nodes
/// mirror it: BubbleDragonArray holds the node of each filled cell. The build fills both; after
/// that they change only through board/'s operations: addBubble, and those of
/// game/board/board_cells.h (a cell emptied, the empty rows at the bottom dropped), which resolve/
/// and specials/ call with the part; besides them specials/' universal bubble recolours its own
/// cell of the value, and progress/' start-up scales the radii to the screen. The dump shows
/// the board's measures under the names startX, GridWidth, GridHeight, bombRadius, bubbleRadius,
/// yDiff, yLowest, minY and bubbleTotal.
struct GridPart {
    rules::Board board;
    std::vector<GridRow> BubbleDragonArray;
    /// Cell centres and the cell rule for these measures.
    rules::GridGeometry Geometry() const { return board.Geometry(); }
};

/// The launcher (board/: the supply, the swap, what is loaded, the shots-left count): the loaded
/// and the next bubble, and what the loaded one is. specials/ loads a prop's bubble and puts the
/// plain one back through board/'s operations (LoadSpecialBubble, RestorePlainBubble, ...).
/// BubbleCount changes in play only through AddShots (a shot in aim/, the ten more shots of
/// progress/' reward); the board build sets the level's count.
struct LauncherPart {
    int BubbleCount = 0;
    int shotsAtStart = 0;     ///< the level's shots when the board was built
    int recordedColors = -1;  ///< the colour (0..5) of the plain bubble a loaded prop replaced; -1 for none
    int specialIndex = -1;    ///< the PropSlot whose bubble is loaded; -1 for a plain bubble
    engine::NodeRef StringBubble;
    engine::NodeRef ReadyBubble;
};

/// The aim and the shot in flight (aim/): the aim loop, the path simulation, the guide line and
/// the flight. reflection, previousHitPoint and startPos are the path simulation's outputs, which
/// the dump shows. The pause (scenes/) lets a held aim go through aim/'s RestoreInitialState.
struct AimPart {
    bool isAllowLaunch = false;  ///< a press on the field has armed a shot
    engine::NodeRef FlyingBubble;
    std::vector<engine::Vec2> pathPoint;
    std::vector<engine::NodeRef> linePoint;
    std::vector<engine::NodeRef> dropObjects;
    std::vector<engine::NodeRef> Objects;
    engine::NodeRef landingMark;  ///< a plain bubble's faint copy in the cell its shot lands in
    engine::Vec3 worldMousePosition;
    engine::Vec3 shootDirection;
    float angle = 0.0f;
    engine::Vec3 startPos;
    engine::Vec3 direction;
    PathHit hit;
    engine::Vec2 previousHitPoint;
    engine::Vec2 reflection;
    rules::PreviewCache preview;  ///< a special bubble's landing preview, kept while it holds
};

/// A shot's resolution (resolve/): the bubbles the shot takes off the board (the fire, bomb and
/// lightning bubbles of specials/ gather theirs through resolve/'s ObtainBubble), and whether the
/// level has made its one offer of more shots.
struct ResolvePart {
    bool isEjected = false;  ///< the more-shots panel has been shown, at 10 shots left
    std::vector<engine::NodeRef> obtainedBubbles;
    engine::Vec3 obtainedPositionSum;  ///< world units: the obtained bubbles' positions, for their "+N"
    /// The cells the last anchoring check found hanging from nothing, in grid order.
    std::vector<rules::CellPos> falling;
};

/// The wallet and the level's progress (progress/): the level, score, coins and stars, the chest's
/// wobble and the pending advert reward. resolve/ counts the score and wins the stars through
/// progress/'s tasks (score_and_stars.h, level_end.h); specials/ and the scene's hint pay through
/// SpendGold (grants.h) and show the coins notice through ActivateAndDeactivateObject (chest.h).
struct ProgressPart {
    int LevelIndex = 1;
    int scoreCounter = 0;
    int goldCounter = 0;
    int starTotal = 0;
    int starTotalSaved = 0;  ///< starTotal as last read from or written to the store
    int levelStarCount = 0;
    bool coroutineRunning = false;  ///< a notice is on screen; one asked for meanwhile is not shown
    engine::TaskHandle chestlCoroutine;
    std::array<bool, 2> isObtained{false, false};
    ShopType type = ShopType::TwoHundredGoldCoins;  ///< set before use
};

/// The win being recorded during the pause before the next scene (progress/level_end.cpp).
struct PendingWin {
    bool active = false;
    int recordedTotal = 0;  ///< "StarTotal" as last written
    int recordedStars = 0;  ///< the level's stars as last written
    int recordedLevel = 0;  ///< the level marked as won in order; 0 when none
    int playedLevel = 0;    ///< the level that was won, which a retry replays
};

/// What the level's end tells the player besides the stars (progress/: the grants and the win).
struct LevelTally {
    int coinsEarned = 0;  ///< coins granted during this level
    int bestBefore = 0;   ///< the level's best score before this win ("best_N"); 0 for none
};

/// The prop slots, left to right: PropsPart's arrays, LauncherPart::specialIndex and
/// SceneRefs::SpecialBubble are indexed by them.
enum PropSlot : int { kBombSlot, kLightningSlot, kUniversalSlot, kFireSlot, kPropSlotCount };

/// The four prop slots' share of the wallet (progress/), by PropSlot: bubbles owned, prices, and
/// whether each slot's first-use guidance has been shown. The start-up restores indexSpecial and
/// vs from the store; the prop slots (specials/) change them through AddProps and
/// RecordGuidanceShown (game/progress/grants.h), which keep the store in step.
struct PropsPart {
    std::array<int, kPropSlotCount> indexSpecial{0, 0, 0, 0};
    std::array<int, kPropSlotCount> Price{200, 300, 200, 350};
    std::array<bool, kPropSlotCount> vs{false, false, false, false};
};

}  // namespace game
