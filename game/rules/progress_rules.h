// The numbers a level's progress is played by: the score's count, the progress bar and its stars,
// the more-shots offer, the throw of a dropped bubble and the launcher's arc. Written once, here,
// for the game scene and for the rules' whole game (game.h), which replays the scene's timing.
#pragma once

namespace game::rules {

/// Seconds the score takes to count up to a shot's points.
inline constexpr float kScoreSeconds = 0.5f;
/// Seconds the progress bar takes to glide to a new fill.
inline constexpr float kBarGlideSeconds = 1.0f;
/// The bar's star marks: the first star is won above the first mark, the second at the second.
inline constexpr float kFirstStarMark = 0.13f;
inline constexpr float kSecondStarMark = 0.5f;
/// The bar never glides past this in play: the last stretch is left to the win.
inline constexpr float kLastGlide = 0.95f;
/// A win with more shots left than this fills the bar and wins the third star.
inline constexpr int kShotsForFullBar = 15;
/// The shots left at which the more-shots offer is made (once a level).
inline constexpr int kOfferAtShots = 10;
/// A dropped bubble is thrown at an angle drawn from this range: degrees counter-clockwise from
/// straight up, so always to the left.
inline constexpr float kThrowMinAngle = 10.0f;
inline constexpr float kThrowMaxAngle = 180.0f;
/// Seconds the launcher's arc takes (a swap, or the next bubble moving up).
inline constexpr float kArcSeconds = 0.25f;

}  // namespace game::rules
