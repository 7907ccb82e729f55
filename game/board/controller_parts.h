// The named parts of the game controller's state: each part is written by the folder named in its
// comment, and read by any folder above board/ (GameExplorer holds one of each). They live here,
// beside the controller, because the controller's header is in board/, the lowest of the game's
// libraries that use it; the scene's references are in game/board/scene_slots.h, by their slots.
// Fields keep the game's names: the dump, the store and the tests read them by these names.
#pragma once

#include <array>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/node_ref.h"
#include "engine/tasks/task_handle.h"
#include "game/rules/board.h"
#include "game/rules/field.h"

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
/// game/board/board_cells.h (a cell emptied, the empty rows at the bottom dropped). The dump shows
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
/// BubbleCount changes in play only through AddShots; the board build sets the level's count.
struct LauncherPart {
    int BubbleCount = 0;
    int recordedColors = -1;  ///< the colour (0..5) of the plain bubble a loaded prop replaced; -1 for none
    int specialIndex = -1;    ///< the PropSlot whose bubble is loaded; -1 for a plain bubble
    engine::NodeRef StringBubble;
    engine::NodeRef ReadyBubble;
};

/// The aim and the shot in flight (aim/): the aim loop, the path simulation, the guide line and
/// the flight. reflection, previousHitPoint and startPos are the path simulation's outputs, which
/// the dump shows.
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
/// wobble and the pending advert reward. specials/ pays for props through SpendGold
/// (game/progress/grants.h) and shows its coins notice through ActivateAndDeactivateObject.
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
