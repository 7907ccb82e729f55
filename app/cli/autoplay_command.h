// `bubblewall-cli autoplay`: the bot plays levels of the catalogue and reports how each game went.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "game/bot/bot_game.h"

namespace app {

struct AutoplayOptions {
    std::string levels = "all";  ///< "all", "N", "A-B", or a comma list of those
    std::string seeds = "1";     ///< "N", "A-B", or a comma list of those
    std::string policy = "greedy";
    int jobs = 1;
    std::string format;     ///< "csv" or "json"; empty: json when --out ends in .json, else csv
    std::string out;        ///< the report file; empty: standard output
    std::string scriptOut;  ///< a folder for one replay script per game; empty: none
    bool progress = false;  ///< a progress bar on stderr
    /// A board of one's own (the form `levels --show` prints, as play's --layout reads it): rated
    /// with the planner and the personas instead of playing catalogue levels.
    std::string layout;
    bool levelsGiven = false, seedsGiven = false, policyGiven = false;  ///< on the command line
};

/// The most games one run plays (levels x seeds): lists are refused beyond it rather than expanded.
inline constexpr size_t kMaxAutoplayGames = 1000000;
/// The most threads a run starts: each is a thread of the system's, and a thread that cannot be made
/// would end the program.
inline constexpr int kMaxAutoplayJobs = 256;

/// The report's columns in order (the CSV's header, the JSON's keys), one "  name: meaning" line
/// each, for --help.
std::string AutoplayColumns();

/// A list of whole numbers in lo..hi: "N", "A-B" (both included) and comma lists of them; "all"
/// when `allowAll`. Nothing (and `error` set) for anything else, or for more than `maxCount` numbers
/// (refused before they are stored).
std::optional<std::vector<uint64_t>> ParseNumberList(const std::string& text, uint64_t lo, uint64_t hi,
                                                     bool allowAll, std::string& error,
                                                     size_t maxCount = kMaxAutoplayGames);

/// Plays and reports. Returns the exit status: 0 done, 2 bad options (a list over kMaxAutoplayGames
/// games, a report that would write over the index or a script of --script-out), 1 a file that
/// cannot be written.
int RunAutoplay(const AutoplayOptions& options, game::bot::GameFactory make, std::ostream& out,
                std::ostream& err);

/// `autoplay --layout FILE`: rates the board (game/editor/board_rating.h) and prints the rating as
/// one line of JSON. Returns 0 done, 2 a file that cannot be read or options that do not go with it,
/// 1 a board that cannot be played or a report that cannot be written.
int RunLayoutRating(const AutoplayOptions& options, std::ostream& out, std::ostream& err);

}  // namespace app
