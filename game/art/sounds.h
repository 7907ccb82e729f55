// The game's sound effects, synthesized at start-up: the same build always makes the same samples.
#pragma once

#include <array>
#include <memory>

#include "engine/audio/audio_clip.h"
#include "game/art/sound_slots.h"

namespace game::art {

/// Sample rate of every effect, in Hz.
inline constexpr int kEffectSampleRate = 44100;

/// How many effects there are.
inline constexpr size_t kEffectCount = kSoundSlotCount;

/// The game scene's effects in the order of SoundSlot: "bomb", "burst", "fire", "star", "lightning",
/// "out_of_shots", "coins", "universal", "thud", "cleared", "store", "click", "launch" (a shot
/// leaves), "wall" (a shot bounces off a wall) (the clip names). Mono,
/// kEffectSampleRate, each under 2 s, with no click at either end.
std::array<std::shared_ptr<const engine::AudioClip>, kEffectCount> MakeEffectSounds();

}  // namespace game::art
