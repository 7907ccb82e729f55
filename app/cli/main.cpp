// bubblewall-cli: the headless program. Plays scripted runs of the game and inspects its data.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <iostream>
#include <optional>
#include <string>

#include "app/cli/autoplay_command.h"
#include "app/cli/levels_command.h"
#include "app/cli/play_command.h"
#include "app/cli/sounds_command.h"
#include "app/shared/command_line.h"
#include "app/shared/parse_command_line.h"
#include "engine/platform/script.h"
#include "game/bot/rules_game.h"
#include "game/data/saved_values.h"

namespace {

/// "KEY=VALUE" split at the first '='; false when there is none or the key is empty.
bool SplitAssignment(const std::string& text, std::string& key, std::string& value) {
    // Only the first '=' splits, so `A=b=c` gives the key `A` and the value `b=c`, and `A=` gives
    // an empty value. On false, neither output is touched.
    const size_t eq = text.find('=');
    if (eq == std::string::npos || eq == 0)
        return false;
    key = text.substr(0, eq);
    value = text.substr(eq + 1);
    return true;
}

/// `status`, or 1 in place of 0 when what went to standard output could not be written (a full
/// disk, a reader that went away), so that a cut report never passes for a whole one.
int CheckedOutput(const char* command, int status) {
    // The flush forces buffered text out, so a failed write is seen before the exit status is
    // settled. A status that already reports an error is kept, since it says more than a plain 1.
    if (std::cout.flush())
        return status;
    std::cerr << command << ": cannot write standard output\n";
    return status == 0 ? 1 : status;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Bubble Wall, headless: scripted runs, state dumps and tools"};
    app.set_version_flag("--version", std::string("bubblewall-cli ") + BUBBLEWALL_VERSION);
    // Exactly one subcommand must be given, so the parser itself rejects a bare call, and the
    // parsed() tests further down exclude each other.
    app.require_subcommand(1);

    auto* levels = app.add_subcommand("levels", "Inspect the level catalogue");
    // CLI11 keeps references to the variables bound here and fills them while parsing, so they
    // have to live in main until the parse is done. An option that isn't given leaves its variable
    // at the value set here.
    bool stats = false;
    std::string show;
    levels->add_flag("--stats", stats, "Print the catalogue's statistics as JSON");
    levels->add_option("--show", show, "Print one level's layout (a number) or every level (all)");
    std::string code;
    levels->add_option("--code", code, "Print one level's board code (a number) or every level's (all)");

    auto* play = app.add_subcommand("play",
                                    "Run the game headless at 1/120 s per frame, following a script. "
                                    "Exit status: 0 done, 1 a script or layout error or output that "
                                    "cannot be written, 2 bad options or a file that cannot be read, "
                                    "3 a save of --prefs failed");
    app::PlayOptions options;
    std::string screen;
    std::vector<std::string> sets;
    std::vector<std::string> setTexts;
    int level = 0;
    play->add_option(
        "--level", level,
        "Play level N (1.." + std::to_string(game::kLastLevel) + ") as if chosen on the level map");
    play->add_option(
        "--layout", options.layoutFile,
        "Play this board: a board code, or a file holding one or the form `levels --show N` prints");
    play->add_option("--prefs", options.prefsFile, "The preference file (default: a store in memory)");
    // Kept as text so that app::ParseSeed reads it and applies the bounds, and the error can quote
    // what was typed.
    std::string seed;
    play->add_option("--seed", seed,
                     std::string("Seed of the random source, ") + app::kSeedBounds + " (default 1)");
    play->add_option("--screen", screen, "Screen size in pixels, WxH, each 16 to 16384 (default 1242x2208)");
    play->add_option(
            "--script", options.scriptFile,
            "The script to follow; - reads it from standard input, each line as it arrives (a line "
            "holds at most " +
                std::to_string(engine::kMaxScriptLineBytes) +
                " bytes and steps at most 432000 frames or 3600 s; pixel coordinates within +-1000000)")
        ->required();
    // A vector target gathers repeated options: `--set A=1 --set B=2` leaves two entries in the
    // order typed. They are stored whole and split only after parsing.
    play->add_option("--set", sets, "Put KEY=N in the store before the run");
    play->add_option("--set-text", setTexts, "Put KEY=TEXT in the store before the run");
    play->footer(
        "Script lines: frames N, seconds S, press X Y, move X Y, release, tap X Y, key NAME down|up|tap,\n"
        "click HANDLER [NAME], until COND [max S], dump, resize W H, set KEY N, set-text KEY TEXT and\n"
        "# comments.\n"
        "The whole language, the dump's keys and examples: docs/scripting.md in the source, or\n"
        "man 6 bubblewall-cli.");

    auto* sounds = app.add_subcommand("sounds", "Write every synthesized sound of the game as a WAV file");
    std::string soundsDir;
    sounds->add_option("--out", soundsDir, "The folder to write NAME.wav into (created when missing)")
        ->required();

    auto* autoplay =
        app.add_subcommand("autoplay",
                           "The bot plays levels on the rules of play, reports each game. "
                           "Exit status: 0 done, 1 a file that cannot be written, 2 bad options");
    // The defaults of AutoplayOptions stand for whatever isn't typed, which is why the Given flags
    // are filled in separately after parsing.
    app::AutoplayOptions bot;
    autoplay->add_option("--levels", bot.levels, "Levels: A-B, N, a comma list of them, or all (default)");
    autoplay->add_option("--seeds", bot.seeds,
                         std::string("Seeds, a game per level and seed: N, A-B, a comma list (default 1); ") +
                             "each " + app::kSeedBounds + ", at most " +
                             std::to_string(app::kMaxAutoplayGames) + " games a run");
    autoplay->add_option(
        "--policy", bot.policy,
        "greedy (default), lookahead, human, random, planner, or a persona: careful, average, casual");
    autoplay->add_option("--jobs", bot.jobs,
                         "Threads, 1 to " + std::to_string(app::kMaxAutoplayJobs) + " (default 1)");
    autoplay->add_option("--format", bot.format,
                         "Report as csv or json (default: json when --out ends in .json)");
    autoplay->add_option("--out", bot.out, "Write the report to this file (default: standard output)");
    autoplay->add_option(
        "--script-out", bot.scriptOut,
        "Write a `play` script per game into this folder, and replays.txt with how to run each");
    autoplay->add_option("--layout", bot.layout,
                         "Rate this board (the form `levels --show N` prints) with the planner and the "
                         "personas, as the editor does; prints one line of JSON");
    // The column list is generated from the report's own table, so a new column appears in --help
    // by itself.
    autoplay->footer(
        "The report has one row per level and seed, with these columns (CSV) or keys (JSON),\n"
        "in this order:\n" +
        app::AutoplayColumns());

    // A value means the run ends here with that status; everything below relies on the bound
    // variables having been filled.
    if (const std::optional<int> status = app::ParseCommandLine(app, argc, argv, "bubblewall-cli"))
        return *status;

    if (levels->parsed()) {
        // The first choice that was given wins, in the order stats, show, code: `--stats --show 3`
        // prints the statistics alone. With none of them the command is a usage error and returns
        // 2.
        if (stats)
            return CheckedOutput("levels", app::PrintLevelStats(std::cout));
        if (!show.empty())
            return CheckedOutput("levels", app::PrintLevels(show, std::cout, std::cerr));
        if (!code.empty())
            return CheckedOutput("levels", app::PrintLevelCodes(code, std::cout, std::cerr));
        std::cerr << "levels: give --stats, --show N|all or --code N|all\n";
        return 2;
    }
    if (sounds->parsed())
        return CheckedOutput("sounds", app::RunSounds(soundsDir, std::cout, std::cerr));
    if (autoplay->parsed()) {
        // The bar redraws itself on a terminal; piped into a log it would be noise.
        bot.progress = ::isatty(2) != 0;
        // count() tells a typed default from an absent option. `--policy greedy` has the default's
        // value, yet together with --layout it must be refused, and only the count shows it was
        // typed.
        bot.levelsGiven = autoplay->count("--levels") > 0;
        bot.seedsGiven = autoplay->count("--seeds") > 0;
        bot.policyGiven = autoplay->count("--policy") > 0;
        // Doesn't go through CheckedOutput, because RunAutoplay flushes its report and checks the
        // result itself.
        return app::RunAutoplay(bot, game::bot::MakeRulesGame, std::cout, std::cerr);
    }
    if (play->parsed()) {
        // Tested by count and not by value, so `--level 0` still reaches RunPlay as a chosen level
        // instead of passing for no choice.
        if (play->count("--level") > 0)
            options.level = level;
        // Without --seed, options.seed keeps its own default, and ParseSeed isn't called.
        if (!seed.empty() && !app::ParseSeed(seed, options.seed)) {
            std::cerr << "play: --seed needs " << app::kSeedBounds << ", not '" << seed << "'\n";
            return 2;
        }
        // The same bounds as a script's `resize`: a screen no player has would only reach odd corners.
        auto onScreen = [](int side) {
            return side >= engine::kMinScriptScreen && side <= engine::kMaxScriptScreen;
        };
        // The order matters: ParseSize has to fill in both sides before onScreen looks at them,
        // and the short circuit skips the bounds when the text isn't a size. Both limits are
        // allowed values themselves.
        if (!screen.empty() && (!app::ParseSize(screen, options.screenWidth, options.screenHeight) ||
                                !onScreen(options.screenWidth) || !onScreen(options.screenHeight))) {
            std::cerr << "play: --screen needs WxH in pixels, each from " << engine::kMinScriptScreen
                      << " to " << engine::kMaxScriptScreen << ", e.g. 1080x1920\n";
            return 2;
        }
        for (const std::string& s : sets) {
            std::string key, value;
            // std::stoi stores here how many characters it read. Comparing that with the value's
            // length catches trailing text: `12abc` reads 2 of 5 characters and is refused, while
            // `-5` reads both and passes.
            size_t used = 0;
            int number = 0;
            try {
                // A missing '=' is thrown into the same handler as a value that is no number or
                // doesn't fit an int, so a single message covers all three.
                if (!SplitAssignment(s, key, value))
                    throw std::invalid_argument("no =");
                number = std::stoi(value, &used);
            } catch (const std::exception&) {
                // Zero marks failure for the test below, which is how an empty value, as in
                // `KEY=`, is refused too: stoi throws on it.
                used = 0;
            }
            if (used == 0 || used != value.size()) {
                std::cerr << "play: --set needs KEY=N with a whole number, not '" << s << "'\n";
                return 2;
            }
            // Entries are appended in the order typed and keys aren't compared, so a key given
            // twice is passed on twice.
            options.setInts.emplace_back(key, number);
        }
        for (const std::string& s : setTexts) {
            std::string key, value;
            // Unlike --set, an empty value is accepted here, so `KEY=` puts an empty text in the
            // store.
            if (!SplitAssignment(s, key, value)) {
                std::cerr << "play: --set-text needs KEY=TEXT, not '" << s << "'\n";
                return 2;
            }
            options.setTexts.emplace_back(key, value);
        }
        return app::RunPlay(options);
    }
    return 0;
}
