// The game as the bot sees it: one level in play on the rules of play, with the same random draws
// as the game scene for the same seed, so that what the bot does replays through the scene.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/math.h"

namespace game::bot {

/// What one shot does to the board.
struct ShotOutcome {
    bool allowed = false;  ///< the aim lies within the allowed angles (otherwise nothing is shot)
    int burst = 0;         ///< bubbles of the burst group, the shot among them; 0 without a burst
    int fallen = 0;        ///< bubbles that fall because they no longer hang from row 0
    int landingRow = -1;   ///< the grid row the shot lands in (0 is the top row); -1 when it lands nowhere
    int landingCol = -1;
    /// Without a burst: the landed bubble's neighbours that share a colour with it (a group in the
    /// making), and those that share none (colours it now covers). 0 when it burst.
    int sameNeighbours = 0;
    int otherNeighbours = 0;
    int bounces = 0;  ///< off the walls, on the way
    bool clearsBoard = false;
    int Removed() const { return burst + fallen; }
};

/// One game of one level. Aims are screen pixels of the headless screen (see aim.h): the place
/// where the pointer presses and lets go, so that a script can give the scene the very same aim.
class BotGame {
public:
    virtual ~BotGame() = default;
    /// An independent copy, for looking ahead.
    virtual std::unique_ptr<BotGame> Clone() const = 0;

    virtual int ShotsGiven() const = 0;
    virtual int ShotsLeft() const = 0;
    virtual int BubblesOnBoard() const = 0;
    virtual bool Won() const = 0;
    bool Over() const { return Won() || ShotsLeft() <= 0; }
    /// The score and the level's stars as the scene would show them once the game is over.
    virtual int Score() const = 0;
    virtual int Stars() const = 0;
    /// Rows the board has moved down so far to keep its lowest row at one height.
    virtual int RowsAdvanced() const = 0;

    /// Colour sets of the loaded and the next bubble.
    virtual std::vector<int> Loaded() const = 0;
    virtual std::vector<int> Next() const = 0;

    /// What shooting the loaded bubble at `aim` would do, without doing it.
    virtual ShotOutcome Forecast(engine::Vec2 aim) const = 0;
    /// Shoots the loaded bubble at `aim` and plays the shot to its end.
    virtual ShotOutcome Shoot(engine::Vec2 aim) = 0;
    /// Swaps the loaded and the next bubble.
    virtual void Swap() = 0;
};

/// Makes the game of `level` (1..2160) as the scene starts it with random seed `seed`.
using GameFactory = std::unique_ptr<BotGame> (*)(int level, unsigned long long seed);

}  // namespace game::bot
