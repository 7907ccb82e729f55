// `bubblewall-cli play`: a headless run of the game that follows a script.
#pragma once

#include <cstdint>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class EngineLoop;
}
namespace game::art {
struct ArtLibrary;
}

namespace app {

struct PlayOptions {
    std::optional<int> level;  ///< nothing: start as the game starts; N: play level N as if chosen on the map
    std::string layoutFile;    ///< replaces the board of the level played first
    std::string prefsFile;     ///< empty: a store in memory
    uint64_t seed = 1;
    int screenWidth = 1242;
    int screenHeight = 2208;
    std::string scriptFile;  ///< "-": read the script from the input stream as it arrives
    std::vector<std::pair<std::string, int>> setInts;
    std::vector<std::pair<std::string, std::string>> setTexts;
    /// Called after every frame, for checks over long runs (the grid soak); may be empty.
    std::function<void(engine::EngineLoop&)> afterFrame;
    /// The art to use; made afresh when empty (runs in one process can share it).
    std::shared_ptr<const game::art::ArtLibrary> art;
};

/// The exit status of a run whose script ran to its end while a save of the preference file failed.
inline constexpr int kSaveFailedStatus = 3;

/// Runs the game headless at 1/120 s per frame. Returns the exit status: 0 when the script ran
/// to its end, 1 on a script or layout error (reported on stderr), 2 on bad options, 3
/// (kSaveFailedStatus) when the script ran to its end but a save of --prefs failed (also reported).
/// A preference file saves through game::MergeSaves, so another game on it loses nothing. A streamed
/// script ("-") is read from `in` line by line, each line run before the next is read and each
/// dump flushed to stdout at once, so a program can read the state before it sends its next line.
int RunPlay(const PlayOptions& options, std::istream& in = std::cin);

}  // namespace app
