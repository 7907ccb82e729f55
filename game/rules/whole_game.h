// A whole game of one level on the rules of play, as the game scene plays it from the moment its
// board is at rest: the launcher's loaded and next bubble with the scene's draws for a seed, the
// shots, the swap, the score and the level's stars. The bot plays it; what it does replays through
// the scene with the same seed.
#pragma once

#include <cstdint>

#include "engine/core/rng.h"
#include "game/data/layout_view.h"
#include "game/rules/board.h"
#include "game/rules/rules.h"

namespace game::rules {

class WholeGame {
public:
    /// The game of `layout` with `shots` shots and random seed `seed` (the scene's `--seed`), on a
    /// screen of `screen` pixels. It draws the next and then the loaded bubble, as the scene does
    /// once the board has slid into place.
    WholeGame(LayoutView layout, int shots, uint64_t seed, engine::Vec2 screen = {1242.0f, 2208.0f});

    const Board& board() const { return board_; }
    const Colours& loaded() const { return loaded_; }
    const Colours& next() const { return next_; }
    int shotsGiven() const { return shotsGiven_; }
    int shotsLeft() const { return shotsLeft_; }
    bool won() const { return won_; }
    bool over() const { return won_ || shotsLeft_ <= 0; }
    /// The score so far: 15 points for every bubble burst or dropped.
    int score() const { return score_; }
    /// The level's stars: one each as the progress bar passes its two marks, one for a win with
    /// more than 15 shots left.
    int stars() const { return stars_; }
    /// Rows the board has moved down so far to keep its lowest row at rest.
    int rowsAdvanced() const { return rowsAdvanced_; }

    /// The shot's direction for the pointer at screen pixel `pixel` (press and release there).
    engine::Vec3 DirectionOfPixel(engine::Vec2 pixel) const;

    /// What shooting the loaded bubble along `direction` would do, without doing it: the shot on a
    /// copy of the board. False when the direction is not an allowed aim.
    bool Forecast(engine::Vec3 direction, ShotResult& result) const;
    /// Shoots the loaded bubble along `direction`: the shot, the launcher's draw of a new next
    /// bubble (before or after the landing, as the scene's timing has it), the falls' draws, the
    /// score, the bar and the stars. False (and nothing happens) when the aim is not allowed or
    /// the game is over.
    bool Shoot(engine::Vec3 direction, ShotResult& result);
    /// Swaps the loaded and the next bubble (the scene's swap button; it draws nothing).
    void Swap();

private:
    int DrawColour();
    void FillBar(float target);

    Board board_;
    engine::Rng rng_;
    engine::Vec2 screen_;
    Colours loaded_, next_;
    int shotsGiven_ = 0, shotsLeft_ = 0;
    bool won_ = false;
    int score_ = 0;
    int rowsAdvanced_ = 0;
    // The progress bar and its stars.
    float fill_ = 0.0f;
    bool markStars_[2] = {false, false};
    int stars_ = 0;
    mutable Scratch scratch_;
    mutable AimPath path_;
};

}  // namespace game::rules
