// The grid soak: replays games the bot played (`bubblewall-cli autoplay --script-out DIR` writes them,
// with DIR/replays.txt listing how to run each) through the real game scene, and checks the grid
// against the bubbles on the board after every shot: each time play is handed back, and 1.5 s after
// a shot that did not hand it back (the last of a level). Built in every preset; run under the asan preset it
// is also a sanitizer soak.
//
//     grid_soak REPLAYS_FILE [FIRST [COUNT]]
//
// plays the lines FIRST.. (from 0) of REPLAYS_FILE, COUNT of them (default all), and prints one line per
// game and a summary. A replay whose script stops early (the scene no longer plays as the bot did) is
// counted as diverged, and its shots up to there are still checked. The exit status is 1 when a grid
// check failed, else 0; a sanitizer report ends the run at once.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli/play_command.h"
#include "app/shared/command_line.h"
#include "engine/platform/engine_loop.h"
#include "game/art/art_library.h"
#include "game/scenes/game_explorer.h"
#include "game/scenes/state_dump.h"
#include "tests/support/board_checks.h"

namespace {

/// Frames with play not handed back after which the board counts as settled (1.5 s).
constexpr int kSettleFrames = 180;

/// The options of one line "bubblewall-cli play --seed S --set KEY=N ... --script FILE"; false
/// when the line is not that.
bool ReadReplayLine(const std::string& line, app::PlayOptions& options) {
    std::istringstream words(line);
    std::string word;
    if (!(words >> word) || word != "bubblewall-cli" || !(words >> word) || word != "play")
        return false;
    while (words >> word) {
        std::string value;
        if (!(words >> value))
            return false;
        if (word == "--seed") {
            if (!app::ParseSeed(value, options.seed))
                return false;
        } else if (word == "--set") {
            const size_t eq = value.find('=');
            if (eq == std::string::npos)
                return false;
            options.setInts.emplace_back(value.substr(0, eq), std::stoi(value.substr(eq + 1)));
        } else if (word == "--level") {
            options.level = std::stoi(value);
        } else if (word == "--script") {
            options.scriptFile = value;
        } else {
            return false;
        }
    }
    return !options.scriptFile.empty();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 4) {
        std::cerr << "usage: grid_soak REPLAYS_FILE [FIRST [COUNT]]\n";
        return 2;
    }
    std::ifstream replays(argv[1]);
    if (!replays) {
        std::cerr << "grid_soak: cannot read " << argv[1] << "\n";
        return 2;
    }
    const long first = argc > 2 ? std::stol(argv[2]) : 0;
    const long count = argc > 3 ? std::stol(argv[3]) : -1;
    const auto art = std::make_shared<const game::art::ArtLibrary>();

    long index = -1, games = 0, failedGames = 0, diverged = 0, checks = 0, faults = 0;
    for (std::string line; std::getline(replays, line);) {
        if (line.empty())
            continue;
        ++index;
        if (index < first || (count >= 0 && index >= first + count))
            continue;
        app::PlayOptions options;
        if (!ReadReplayLine(line, options)) {
            std::cerr << "grid_soak: line " << index + 1 << " is not a play command: " << line << "\n";
            return 2;
        }
        options.art = art;
        long gameChecks = 0;
        std::string firstFault;
        bool handling = false;
        auto check = [&](game::GameExplorer& gx, const char* when) {
            ++gameChecks;
            const std::string fault = testsupport::GridFaults(gx);
            if (!fault.empty()) {
                ++faults;
                if (firstFault.empty())
                    firstFault = std::string(when) + ": " + fault;
            }
        };
        int framesOff = 0;
        options.afterFrame = [&](engine::EngineLoop& loop) {
            game::GameExplorer* gx = game::FindGameExplorer(loop.tree());
            if (!gx) {
                handling = false;
                return;
            }
            if (gx->enabled && !handling)
                check(*gx, "after a shot");
            // The last shot of a level never hands play back: check once the board has settled.
            framesOff = gx->enabled ? 0 : framesOff + 1;
            if (framesOff == kSettleFrames)
                check(*gx, "after the last shot");
            handling = gx->enabled;
        };
        std::ostringstream silenced;
        std::streambuf* stdoutBuffer = std::cout.rdbuf(silenced.rdbuf());  // the scripts' final dumps
        const int status = app::RunPlay(options);
        std::cout.rdbuf(stdoutBuffer);
        ++games;
        checks += gameChecks;
        failedGames += firstFault.empty() ? 0 : 1;
        diverged += status != 0 ? 1 : 0;
        std::cout << options.scriptFile << ": " << (status == 0 ? "ran" : "exit " + std::to_string(status))
                  << ", " << gameChecks << " grid checks"
                  << (firstFault.empty() ? "" : ", FAULT " + firstFault) << "\n";
    }
    std::cout << "grid_soak: " << games << " games, " << checks << " grid checks, " << faults << " faults, "
              << failedGames << " games with a fault, " << diverged << " replays diverged\n";
    return failedGames == 0 ? 0 : 1;
}
