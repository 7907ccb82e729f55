// The music track: composed at start-up, synthesized a stretch at a time as it plays.
#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"

namespace game::art {

/// Sample rate of the music, in Hz. The track is soft and mostly low, so half the effects' rate loses
/// nothing and halves the time and memory it takes.
inline constexpr int kMusicSampleRate = 22050;

/// Beats a minute of the music.
inline constexpr double kMusicTempo = 100.0;

/// The looping music clip "music": four 8-bar sections in F major (pads, bass, a mallet melody that
/// changes with each section, a soft shaker in two of them), 32 bars of 4 beats at kMusicTempo, so
/// 76.8 s. Mono, kMusicSampleRate, peaks at about -12 dBFS. Played in a loop, its end runs into its
/// start: the notes still sounding at the end are carried round to the beginning. A streamed clip:
/// it is never held whole (engine/audio/audio_clip.h).
std::shared_ptr<const engine::AudioClip> MakeMusic();

}  // namespace game::art
