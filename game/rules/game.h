// A whole level played on the rules alone: the board, the loaded and the next bubble, the shots
// left, the score, the stars and the swaps, with the launcher's colour draws and every other draw
// of the game scene taken from the run's seeded generator in the scene's order. A bot can try an
// angle on a copy (a Game is a plain value) and keep the best.
//
// Replaying through the scene. A game played here with seed S reaches the same end in the game
// scene started with seed S on the same board (`bubblewall-cli play --seed S --level N`, or the
// harness with a layout) when the scene gets the same inputs at the same frames:
// - frame 0 is the frame in which the board is ready (the slide-in has ended and the aim is on);
// - each shot is a tap (press and release in one frame) at the pointer pixel whose world point the
//   shot aimed at (Shoot(worldPoint) with engine::Camera::ScreenToWorld of that pixel), in the frame
//   `ReleaseFrame()` reports, that is the earliest frame the aim takes a shot plus the delay given;
// - a swap is a click of the swap button in the frame SwapFrame() reports.
// The draws match because they are the scene's draws in the scene's order: the opening two draws
// (next, then loaded), the next bubble's colour when the launcher's arc ends, one throw angle per
// falling bubble when it drops, and the launcher's recolouring when the aim comes back; which comes first
// depends on the frames, which the game counts as the scene steps them (1/120 s). The score and the stars
// follow the scene's counting tasks too: a shot that lands while the last shot's score is still counting up
// starts from the old score, as in the scene, and a star is won only when the bar's glide passes its mark.
//
// Not modelled: the more-shots offer shown once at 10 shots left (the scene waits for the player:
// close it and tell CloseOffer the frame; `OfferPending()` tells when), the time a special bubble
// takes to grow in on the launcher (tell AimBackAt), the props' prices and the coins, and the
// tutorial of levels 1 to 3.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/rng.h"
#include "game/rules/board.h"
#include "game/rules/rules.h"

namespace game::rules {

/// What the launcher holds.
struct LauncherBubble {
    Colours colours;  ///< a plain bubble's colour (one), empty for a special
    Special special = Special::None;
};

class Game {
public:
    /// The level on `board` (as Board::FromLayout builds it) with `shots` shots, and the run's
    /// generator seeded with `seed`, as the scene's start: it draws the next, then the loaded bubble.
    Game(const Board& board, int shots, uint64_t seed);
    /// A game already under way: `board` as it stands, `loaded` and `next` on the launcher and
    /// `shots` shots left; nothing is drawn now, and the draws after a shot come from `seed`. For
    /// looking ahead from where the scene stands (the hint), not for replaying the scene.
    Game(const Board& board, const LauncherBubble& loaded, const LauncherBubble& next, int shots,
         uint64_t seed);

    // ---- state ----
    const Board& board() const { return board_; }
    const LauncherBubble& loaded() const { return loaded_; }
    const LauncherBubble& next() const { return next_; }
    int shotsLeft() const { return shotsLeft_; }
    /// The score once every count has ended.
    int score() const;
    /// Stars won (0..3) once every glide of the bar has ended.
    int stars() const;
    int swaps() const { return swaps_; }
    int shotsFired() const { return shotsFired_; }
    bool won() const { return won_; }
    bool lost() const { return lost_; }
    bool over() const { return won_ || lost_; }
    /// The scene shows the more-shots offer now and waits for the player.
    bool OfferPending() const { return offerPending_; }
    /// The offer was closed (its close button clicked) in frame `frame`: the aim is back in the
    /// next frame.
    void CloseOffer(int frame) {
        offerPending_ = false;
        AimBackAt(frame);
    }
    /// The scene gave the aim back in frame `frame` after something the game does not time (a
    /// panel closed, a special bubble grown in): the next shot can go in the frame after.
    void AimBackAt(int frame) { readyFrame_ = std::max(readyFrame_, frame + 1); }
    /// The progress bar's fill once every glide has ended.
    float progress() const;

    // ---- timing (frames from the board's ready frame) ----
    /// The earliest frame in which the aim takes a shot.
    int EarliestReleaseFrame() const { return readyFrame_; }
    /// The frame of the last shot's release, and of the last swap.
    int ReleaseFrame() const { return lastRelease_; }
    int SwapFrame() const { return lastSwap_; }

    // ---- play ----
    /// Shoots the loaded bubble towards a world point, `delay` frames after the earliest frame it
    /// can. False (and nothing happens) when the game is over, the offer is pending or the aim is
    /// outside its range. `result` gets what the shot did.
    bool Shoot(engine::Vec3 worldPoint, ShotResult& result, int delay = 0);
    /// Shoots at an aim angle (degrees from straight up, counter-clockwise positive): towards
    /// AimPointAtAngle.
    bool ShootAtAngle(float angleDegrees, ShotResult& result, int delay = 0);
    /// The path the loaded bubble would take towards a world point (the guide line).
    void PathTowards(engine::Vec3 worldPoint, AimPath& path) const;
    /// Swaps the loaded and the next bubble (a special bubble first goes back to the plain bubble
    /// it displaced). False when the game is over or the offer is pending.
    bool Swap(int delay = 0);
    /// Loads a special bubble in place of the loaded one, as a press of its prop slot does (the same
    /// slot again puts the plain bubble back). Its price is the caller's business, and so is its
    /// timing: the scene grows the bubble in with the aim off (tell AimBackAt when it is back).
    void LoadSpecial(Special special);

private:
    struct ScoreCount {
        int target = 0;
        int endFrame = 0;
    };
    struct Glide {
        float start = 0.0f;
        float target = 0.0f;
        float elapsed = 0.0f;
        int lastFrame = 0;  ///< the frame of its last step
        bool done = false;
    };

    int DrawColour(const Board& from);
    /// The launcher's mend when the aim comes back: a plain bubble whose colour has left the board
    /// is drawn again from the board's colours (SupplyRecolour).
    void Recolour();
    void RecolourOne(LauncherBubble& b);
    void StartScore(int frame, int points);
    void SettleScores(int frame);
    void StartGlide(int frame, float target);
    void StepGlides(int toFrame);
    void StepGlide(Glide& g);

    Board board_;
    Board before_;
    engine::Rng rng_;
    LauncherBubble loaded_;
    LauncherBubble next_;
    int displacedColour_ = -1;  ///< the plain colour a loaded special displaced
    int shotsLeft_ = 0;
    int shotsFired_ = 0;
    int swaps_ = 0;
    bool won_ = false;
    bool lost_ = false;
    bool offered_ = false;
    bool offerPending_ = false;

    int committedScore_ = 0;
    std::vector<ScoreCount> scores_;
    float fill_ = 0.0f;
    bool starWon_[3] = {false, false, false};
    int glideFrame_ = 0;  ///< glides have stepped up to this frame
    std::vector<Glide> glides_;

    int readyFrame_ = 1;
    int lastRelease_ = 0;
    int lastSwap_ = 0;

    Scratch scratch_;
    std::vector<uint8_t> drawList_;
    std::vector<int> supply_;
    std::vector<uint8_t> gone_;
};

}  // namespace game::rules
