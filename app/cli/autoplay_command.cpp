/*
 * Plays bot games in bulk, or rates a single board, and turns the outcome into a report.
 * RunAutoplay checks the options first, then makes the script folder and opens the report file,
 * and only then plays; scripts, report and a closing summary follow in that order. A non-empty
 * layout option sends the call to RunLayoutRating instead, which shares the progress bar and the
 * file opening but writes a rating as JSON. One column table feeds the CSV, the JSON and the help
 * text. Reports go to `out` or a file, while messages and the bar go to `err`, so the two never
 * mix.
 */
#include "app/cli/autoplay_command.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

#include "app/shared/command_line.h"
#include "app/shared/layout_file.h"
#include "game/bot/autoplay.h"
#include "game/bot/persona.h"
#include "game/bot/replay_script.h"
#include "game/data/saved_values.h"
#include "game/editor/board_rating.h"

namespace app {

namespace {

using game::bot::GameRecord;

/// A whole number in decimal digits, as a seed is read everywhere (app::ParseSeed).
bool ParseWhole(const std::string& s, uint64_t& out) {
    // Levels pass through here as well as seeds, so both are spelled by the same rules.
    return ParseSeed(s, out);
}

using Row = nlohmann::ordered_json;

/// The persona's name, or nothing for the players that stand for no one.
std::string PersonaName(game::bot::Policy policy) {
    // A policy without a persona gives an empty string, which becomes an empty CSV field or "" in
    // the JSON.
    const auto persona = game::bot::PersonaOf(policy);
    return persona ? persona->name : "";
}

/// Shots left when the game was won; none when it was lost.
int ShotsSpare(const GameRecord& g) {
    // A win with 25 shots given and 20 used gives 5. A win on the very last shot gives 0, just as
    // a loss does, so the won column is needed to tell them apart.
    return g.won ? g.shotsGiven - g.shotsUsed : 0;
}

/// The report's columns, in order: the CSV's header and the JSON's keys both come from here.
struct Column {
    const char* name;
    const char* meaning;
    Row (*value)(const GameRecord&);
};
// A new column needs just one entry here, since WriteCsv, WriteJson and AutoplayColumns all walk
// this table. The lambdas must stay without captures, because only such lambdas convert to the
// plain function pointer in Column. Moving an entry moves the CSV field for whoever reads the
// report by position.
const Column kColumns[] = {
    {"level", "the level played", [](const GameRecord& g) { return Row(g.level); }},
    {"seed", "the game's seed", [](const GameRecord& g) { return Row(g.seed); }},
    {"policy", "the bot's policy", [](const GameRecord& g) { return Row(game::bot::PolicyName(g.policy)); }},
    {"won", "1 when the level was won, else 0 (true or false in JSON)",
     [](const GameRecord& g) { return Row(g.won); }},
    {"shots_used", "shots fired", [](const GameRecord& g) { return Row(g.shotsUsed); }},
    {"shots_given", "shots the level gives", [](const GameRecord& g) { return Row(g.shotsGiven); }},
    {"stars", "stars won, 0 to 3", [](const GameRecord& g) { return Row(g.stars); }},
    {"score", "the score at the end", [](const GameRecord& g) { return Row(g.score); }},
    {"swaps", "swaps of the loaded and the next bubble", [](const GameRecord& g) { return Row(g.swaps); }},
    {"bubbles", "bubbles on the board at the start", [](const GameRecord& g) { return Row(g.bubbles); }},
    {"largest_drop", "the most bubbles one shot removed, burst and fallen",
     [](const GameRecord& g) { return Row(g.largestDrop); }},
    {"early_drop", "the most bubbles one of the first three shots removed",
     [](const GameRecord& g) { return Row(g.earlyDrop); }},
    {"rows_advanced", "rows the board moved down over the game (a move up counts -1)",
     [](const GameRecord& g) { return Row(g.rowsAdvanced); }},
    {"persona", "the persona the policy stands for, or empty",
     [](const GameRecord& g) { return Row(PersonaName(g.policy)); }},
    {"shots_spare", "shots left when the level was won, 0 when lost",
     [](const GameRecord& g) { return Row(ShotsSpare(g)); }},
};

void WriteCsv(const std::vector<GameRecord>& games, std::ostream& out) {
    for (size_t i = 0; i < std::size(kColumns); ++i) out << (i ? "," : "") << kColumns[i].name;
    out << "\n";
    for (const GameRecord& g : games) {
        for (size_t i = 0; i < std::size(kColumns); ++i) {
            // The value's JSON type picks its CSV form: booleans become 1 or 0, strings are
            // written bare because dump() would put quotes around them, and numbers print as JSON
            // prints them.
            const Row v = kColumns[i].value(g);
            out << (i ? "," : "");
            if (v.is_boolean()) {
                out << (v.get<bool>() ? 1 : 0);
            } else if (v.is_string()) {
                out << v.get<std::string>();
            } else {
                out << v.dump();
            }
        }
        out << "\n";
    }
}

void WriteJson(const std::vector<GameRecord>& games, std::ostream& out) {
    Row all = Row::array();
    for (const GameRecord& g : games) {
        Row row = Row::object();
        // The ordered JSON type keeps keys as they are inserted, so each object lists its keys in
        // the table's order; plain nlohmann::json would sort them by name.
        for (const Column& c : kColumns) row[c.name] = c.value(g);
        all.push_back(std::move(row));
    }
    out << all.dump(1) << "\n";
}

/// One line that redraws itself: a bar, the games done, the time so far and the time left.
class ProgressBar {
public:
    // The clock starts at construction, so the bar has to be built right before the games: setup
    // time counted in would inflate both the elapsed time and the estimate. The stream is held by
    // reference and must outlive the bar.
    explicit ProgressBar(std::ostream& err) : err_(err), start_(std::chrono::steady_clock::now()) {}
    void Show(size_t done, size_t total) {
        const auto now = std::chrono::steady_clock::now();
        // Redraws are at least 100 ms apart, so quick games don't flood the terminal. The last
        // call is exempt, as it draws the full bar and ends the line. Show takes no lock, so calls
        // must not overlap.
        if (done != total && now - shown_ < std::chrono::milliseconds(100))
            return;
        shown_ = now;
        constexpr int kWidth = 30;
        // Multiplying before dividing keeps the fraction in whole numbers: 50 of 200 games gives
        // 30 * 50 / 200 = 7 marks and 23 dots. A total of zero shows a full bar instead of
        // dividing by zero.
        const int filled = total ? static_cast<int>(kWidth * done / total) : kWidth;
        const double seconds = std::chrono::duration<double>(now - start_).count();
        err_ << "\r[" << std::string(static_cast<size_t>(filled), '#')
             << std::string(static_cast<size_t>(kWidth - filled), '.') << "] " << done << "/" << total
             << " games, " << static_cast<int>(seconds) << " s";
        // Games take about as long as the ones before them; before the first there is nothing to go by.
        if (done > 0 && done < total) {
            // With 10 of 50 games done in 40 s, each took 4 s, so the 40 left need about 160 s.
            // Adding 0.5 before the cast below rounds to the nearest second.
            const double left = seconds / static_cast<double>(done) * static_cast<double>(total - done);
            err_ << ", about " << static_cast<long>(left + 0.5) << " s left";
        }
        // Spaces cover what a longer line drawn before left behind.
        err_ << "   " << std::flush;
        if (done == total)
            err_ << "\n";
    }

private:
    std::ostream& err_;
    std::chrono::steady_clock::time_point start_, shown_{};
};

bool WriteScripts(const std::vector<GameRecord>& games, const std::string& dir, std::ostream& err) {
    namespace fs = std::filesystem;
    // The index is open throughout and gains one command per game, in the order of the records. A
    // failed open isn't tested here: the stream stays in its failed state and the flush after the
    // loop reports it.
    std::ofstream index(fs::path(dir) / "replays.txt");
    for (const GameRecord& g : games) {
        const fs::path file = fs::path(dir) / game::bot::ReplayScriptName(g);
        std::ofstream script(file);
        script << game::bot::ReplayScript(g);
        index << game::bot::ReplayCommand(g, file.string()) << "\n";
        // Flushing pushes the buffered text out, so a failed open, a failed write and a full disk
        // all show up in this one test. The first failure ends the loop, leaving the scripts
        // written so far in place.
        if (!script.flush()) {
            err << "autoplay: cannot write " << file.string() << "\n";
            return false;
        }
    }
    if (!index.flush()) {
        err << "autoplay: cannot write " << (fs::path(dir) / "replays.txt").string() << "\n";
        return false;
    }
    return true;
}

/// What the report at options.out would write over among the files of --script-out (the index,
/// or a game's script; "the index replays.txt"), or empty when it is none of them.
std::string ReportClash(const AutoplayOptions& options, const std::vector<uint64_t>& levels,
                        const std::vector<uint64_t>& seeds, game::bot::Policy policy) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Both paths are normalised before they are compared, so `s/../s/replays.txt` is still
    // recognised as lying in `s`. Scripts go directly into the folder, so a report in a subfolder
    // cannot clash.
    const fs::path report = fs::weakly_canonical(options.out, ec);
    const fs::path folder = fs::weakly_canonical(options.scriptOut, ec);
    if (ec || report.parent_path() != folder)
        return "";
    const std::string name = report.filename().string();
    if (name == "replays.txt")
        return "the index replays.txt";
    // No game has been played yet, so the names are worked out from a record holding just policy,
    // level and seed. The check relies on ReplayScriptName needing nothing else from the record;
    // if it came to use a result such as the score, clashes would go unnoticed.
    GameRecord game;
    game.policy = policy;
    for (const uint64_t level : levels) {
        for (const uint64_t seed : seeds) {
            game.level = static_cast<int>(level);
            game.seed = seed;
            if (game::bot::ReplayScriptName(game) == name)
                return "the script " + name;
        }
    }
    return "";
}

}  // namespace

// Built from the same table as the report, so the help text cannot drift from the real columns.
std::string AutoplayColumns() {
    std::string text;
    for (const Column& c : kColumns) text += std::string("  ") + c.name + ": " + c.meaning + "\n";
    return text;
}

// Numbers come out in the order written and repeats are kept: `3,1-2,2` gives 3, 1, 2, 2. The cap
// applies to the whole list, not to each item.
std::optional<std::vector<uint64_t>> ParseNumberList(const std::string& text, uint64_t lo, uint64_t hi,
                                                     bool allowAll, std::string& error, size_t maxCount) {
    std::vector<uint64_t> out;
    // Counted before anything is stored, so that no range (0-18446744073709551615) is ever expanded.
    auto add = [&](uint64_t a, uint64_t b) {
        // Needs a <= b, or the subtraction wraps round. With a cap of 5 and 3 numbers stored, 7-8
        // passes (1 >= 2 is false) and 7-9 is refused (2 >= 2). The count b - a + 1 is avoided
        // because it would overflow to 0 for the full 64-bit range.
        if (b - a >= maxCount - out.size()) {
            error = "more than " + std::to_string(maxCount) + " numbers";
            return false;
        }
        // The loop stops on equality after storing, since `v <= b` could never become false when b
        // is the largest 64-bit value.
        for (uint64_t v = a;; ++v) {
            out.push_back(v);
            if (v == b)
                return true;
        }
    };
    if (allowAll && text == "all") {
        if (lo > hi || !add(lo, hi))
            return std::nullopt;
        return out;
    }
    size_t start = 0;
    // The `<=` lets an empty item at the end be examined too: for `1,` the second round starts at
    // 2, the text's size, and reads an empty string instead of quietly dropping it.
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string item = text.substr(start, end - start);
        const size_t dash = item.find('-');
        uint64_t a = 0, b = 0;
        // A single number is read into both ends, so N is handled as the range N-N by the checks
        // and by add.
        const bool ok = dash == std::string::npos
                            ? ParseWhole(item, a) && ParseWhole(item, b)
                            : ParseWhole(item.substr(0, dash), a) && ParseWhole(item.substr(dash + 1), b);
        if (!ok || a > b || a < lo || b > hi) {
            // A long item is cut to 40 characters, to keep the message readable.
            const std::string shown = item.size() > 40 ? item.substr(0, 40) + "..." : item;
            error = "'" + shown + "' is not N or A-B with " + std::to_string(lo) +
                    " <= A <= B <= " + std::to_string(hi);
            return std::nullopt;
        }
        if (!add(a, b))
            return std::nullopt;
        start = end + 1;
    }
    return out;
}

/// Opens `path` for the report when one is given; false, with the message said, when it cannot be written.
bool OpenReportFile(const std::string& path, std::ofstream& file, std::ostream& err) {
    if (path.empty())
        return true;
    // Opening empties a file that already exists, so the old report is gone from here on, even if
    // the run fails later.
    file.open(path);
    if (!file) {
        err << "autoplay: cannot write " << path << "\n";
        return false;
    }
    return true;
}

int RunLayoutRating(const AutoplayOptions& options, std::ostream& out, std::ostream& err) {
    // Levels, seeds and policy have non-empty defaults, so their values cannot show whether the
    // user typed them; the Given flags do. For the folder and the format, empty already means not
    // given.
    if (options.levelsGiven || options.seedsGiven || options.policyGiven || !options.scriptOut.empty() ||
        (!options.format.empty() && options.format != "json")) {
        err << "autoplay: --layout rates one board with the planner and the personas on their own seeds; "
               "it takes no --levels, --seeds, --policy, --script-out or --format other than json\n";
        return 2;
    }
    const LayoutRead read = ReadLayoutFile(options.layout);
    if (!read.ok()) {
        // A file that cannot be read counts as a usage error (2), while one that was read but
        // holds no playable board gives 1.
        err << (read.unreadable ? "autoplay: " : "") << read.error << "\n";
        return read.unreadable ? 2 : 1;
    }
    const auto& layout = read.layout;
    std::ofstream file;
    if (!OpenReportFile(options.out, file, err))
        return 1;
    ProgressBar bar(err);
    std::function<void(const game::editor::BoardRating&)> progress;
    // The callback refers to `bar`, which therefore has to outlive the RateBoard call. Without
    // --progress the function object stays empty.
    if (options.progress)
        progress = [&](const game::editor::BoardRating& r) {
            bar.Show(static_cast<size_t>(r.done), static_cast<size_t>(r.total));
        };
    const auto start = std::chrono::steady_clock::now();
    const game::editor::BoardRating rating =
        game::editor::RateBoard(layout->view(), layout->shots, nullptr, progress);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::ostream& report = options.out.empty() ? out : file;
    report << game::editor::RatingJson(rating) << "\n";
    if (!report.flush()) {
        err << "autoplay: cannot write " << (options.out.empty() ? "the report" : options.out) << "\n";
        return 1;
    }
    err << "autoplay: rated " << options.layout << " in " << rating.total << " games, " << seconds << " s\n";
    return 0;
}

int RunAutoplay(const AutoplayOptions& options, game::bot::GameFactory make, std::ostream& out,
                std::ostream& err) {
    if (!options.layout.empty())
        return RunLayoutRating(options, out, err);
    std::string error;
    // The bounds matter later: a level that passes is at most kLastLevel, so turning it into an
    // int for the job loses nothing.
    const auto levels = ParseNumberList(options.levels, 1, game::kLastLevel, true, error);
    if (!levels) {
        err << "autoplay: --levels: " << error << "\n";
        return 2;
    }
    const auto seeds = ParseNumberList(options.seeds, 0, UINT64_MAX, false, error);
    if (!seeds) {
        err << "autoplay: --seeds: " << error << "\n";
        return 2;
    }
    // Each list is already capped at a million entries, so the product cannot overflow size_t on a
    // 64-bit system. 2000 levels with 501 seeds make 1,002,000 games and are refused.
    if (levels->size() * seeds->size() > kMaxAutoplayGames) {
        err << "autoplay: " << levels->size() << " levels x " << seeds->size() << " seeds is more than "
            << kMaxAutoplayGames << " games\n";
        return 2;
    }
    const auto policy = game::bot::PolicyFromName(options.policy);
    if (!policy) {
        err << "autoplay: --policy must be " << game::bot::PolicyNames() << "\n";
        return 2;
    }
    if (options.jobs < 1 || options.jobs > kMaxAutoplayJobs) {
        err << "autoplay: --jobs needs 1 to " << kMaxAutoplayJobs << " threads\n";
        return 2;
    }
    std::string format = options.format;
    if (format.empty()) {
        // Only the last five characters count, in lower case: `run.json` gives JSON, `run.JSON`
        // gives CSV. An empty name, meaning standard output, gives CSV.
        const std::string& o = options.out;
        format = o.size() >= 5 && o.compare(o.size() - 5, 5, ".json") == 0 ? "json" : "csv";
    }
    if (format != "csv" && format != "json") {
        err << "autoplay: --format must be csv or json\n";
        return 2;
    }

    if (!options.scriptOut.empty() && !options.out.empty()) {
        // This runs before the folder is made and the report opened, so a refused run leaves the
        // disk as it was.
        if (const std::string clash = ReportClash(options, *levels, *seeds, *policy); !clash.empty()) {
            err << "autoplay: --out " << options.out << " is " << clash
                << " that --script-out writes; give the report another name\n";
            return 2;
        }
    }

    if (!options.scriptOut.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(options.scriptOut, ec);
        if (ec) {
            err << "autoplay: cannot make the folder " << options.scriptOut << ": " << ec.message() << "\n";
            return 1;
        }
    }

    // The report's file is opened before the games (after the scripts' folder, which may hold it): a run of
    // hours should not end in a file it cannot write.
    std::ofstream file;
    if (!OpenReportFile(options.out, file, err))
        return 1;

    game::bot::AutoplayJob job;
    for (const uint64_t l : *levels) job.levels.push_back(static_cast<int>(l));
    job.seeds = *seeds;
    job.policy = *policy;
    job.threads = options.jobs;
    // Moves are kept only when WriteScripts will turn the records into replays.
    job.keepMoves = !options.scriptOut.empty();
    ProgressBar bar(err);
    std::function<void(size_t, size_t)> progress;
    if (options.progress)
        progress = [&](size_t done, size_t total) { bar.Show(done, total); };
    const auto start = std::chrono::steady_clock::now();
    const std::vector<GameRecord> games = game::bot::PlayAll(make, job, progress);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    // Scripts come before the report; if they fail, the run ends with 1 and no rows are written.
    if (!options.scriptOut.empty() && !WriteScripts(games, options.scriptOut, err))
        return 1;
    std::ostream& report = options.out.empty() ? out : file;
    if (format == "json") {
        WriteJson(games, report);
    } else {
        WriteCsv(games, report);
    }
    // Output is buffered, so a full disk may show only at the flush; without this test a cut
    // report could still return 0.
    if (!report.flush()) {
        err << "autoplay: cannot write " << (options.out.empty() ? "the report" : options.out) << "\n";
        return 1;
    }

    size_t won = 0, shots = 0;
    for (const GameRecord& g : games) {
        won += g.won ? 1 : 0;
        shots += static_cast<size_t>(g.shotsUsed);
    }
    // The summary goes to `err`, so standard output holds nothing but the report and can be piped
    // on.
    err << "autoplay: " << game::bot::PolicyName(*policy) << " won " << won << " of " << games.size()
        << " games; " << shots << " shots in " << seconds << " s on " << job.threads
        << (job.threads == 1 ? " thread\n" : " threads\n");
    return 0;
}

}  // namespace app
