// Looks of the game scene that follow the game's state each frame without changing it: the win
// banner and the defeat panel's level line.
#pragma once

#include <array>
#include <vector>

#include "engine/core/color.h"
#include "engine/scene/components.h"
#include "engine/scene/node_ref.h"
#include "game/art/sprites.h"
#include "game/scenes/game_explorer.h"

namespace game::scenes {

class GameSceneLooks : public engine::Behaviour {
public:
    const GameExplorer* game = nullptr;

    /// The win banner, hidden until the board has been cleared. The grid holds rows of bubbles
    /// from the board's build on, and the shot that takes the last bubble empties it, which
    /// starts the win; no other moment leaves it empty after the build.
    engine::NodeRef banner;
    engine::NodeRef bannerRays;                  ///< turns slowly while the banner shows
    std::array<engine::NodeRef, 3> bannerStars;  ///< grow in one by one, lit as the level's stars are won
    art::SpritePtr starLit, starUnlit;
    /// The banner's tally: the score counting up, the level's best (or "New best!"), the coins
    /// the level brought (hidden when none).
    engine::NodeRef tallyScore, tallyBest, tallyCoins;
    /// The defeat panel's line: the score and the bubbles left.
    engine::NodeRef defeatLine;

    /// Falling bubbles stay inside the playfield: they bounce off the walls' inner faces (at
    /// +-`wallX`, canvas units) and drop away off the bottom of the screen, fading only over the
    /// last `fadeBand` units above its edge. Only their drawing and their flight change; they are
    /// out of play.
    engine::NodeRef canvas;
    float wallX = 571.9f, fadeBand = 160.0f;

    /// The more-shots offer's three bubbles, painted in the colours on the board when it opens
    /// (the most plentiful first); `plainBubbles` holds the picture of each colour 1..6.
    engine::NodeRef offerPanel;
    std::array<engine::NodeRef, 3> offerBubbles;
    std::array<art::SpritePtr, 7> plainBubbles;

    /// A label that repeats another's text (the defeat panel's "Level N" repeats the top bar's).
    engine::NodeRef mirror, mirrored;

    void Update() override;

    /// Seconds after the banner shows when its star `i` starts to grow in, and how long it takes.
    static constexpr float kStarDelay = 0.3f, kStarStep = 0.18f, kStarGrow = 0.25f;
    /// Seconds the tally's score takes to count up to the level's score.
    static constexpr float kTallySeconds = 1.2f;

private:
    void FollowWin();
    void MirrorLabel();
    void FollowTally();
    void FollowFalls();
    void FollowDefeat();
    void FollowOffer();

    bool offerPainted_ = false;
    bool sawBubbles_ = false;
    bool won_ = false;
    float wonFor_ = 0.0f;  ///< seconds since the banner showed
};

}  // namespace game::scenes
