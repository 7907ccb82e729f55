// The game's sound effects, synthesized at start-up: the same build always makes the same samples.
#pragma once

#include <array>
#include <memory>

#include "engine/audio/audio_clip.h"

namespace game::art {

/// Sample rate of every effect, in Hz.
inline constexpr int kEffectSampleRate = 44100;

/// How many effects there are.
inline constexpr size_t kEffectCount = 14;

/// The game scene's effects by sound index: 0 "bomb", 1 "burst", 2 "fire", 3 "star", 4 "lightning",
/// 5 "out_of_shots", 6 "coins", 7 "universal", 8 "thud", 9 "cleared", 10 "store", 11 "click",
/// 12 "launch" (a shot leaves), 13 "wall" (a shot bounces off a wall) (the clip names). Mono,
/// kEffectSampleRate, each under 2 s, with no click at either end.
std::array<std::shared_ptr<const engine::AudioClip>, kEffectCount> MakeEffectSounds();

}  // namespace game::art
