// `bubblewall-cli sounds`: writes every synthesized clip of the game as a WAV file, so the sounds
// can be listened to and measured outside the game.
#pragma once

#include <iosfwd>
#include <string>

namespace app {

/// Makes the game's art and writes each of its clips (the effects, the click and the music) as
/// `outDir`/NAME.wav, NAME being the clip's name; a clip used in two places is written once. The
/// folder is created when missing. Lists each file with its length on `out`. Returns 0 when every
/// file was written, 1 otherwise (reported on `err`).
int RunSounds(const std::string& outDir, std::ostream& out, std::ostream& err);

}  // namespace app
