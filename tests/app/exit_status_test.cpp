// Both programs run as a shell runs them, on every way of starting them wrong: each must give the
// exit status README documents, say why on stderr in a line that names the program, and leave
// every file as it was.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// Every file under `dir` with its content (folders as empty entries).
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        const std::string name = fs::relative(entry.path(), dir).string();
        files[name] = entry.is_regular_file() ? ReadAll(entry.path()) : "";
    }
    return files;
}

class ExitStatus : public testing::Test {
public:
    struct Run {
        int status = -1;
        std::string err;
    };

protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("bw_exit_" + std::to_string(::getpid()) + "_" +
                                             testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        // What a player has on disk: saved progress, a folder of their own, and the script folder
        // of an earlier autoplay run.
        fs::create_directories(data() / "mine");
        fs::create_directories(data() / "replays");
        std::ofstream(data() / "prefs.txt")
            << "bubblewall-prefs 1\ni LevelIndex 9\ns LevelPassed 7:True,8:True,\n";
        std::ofstream(data() / "mine" / "notes.txt") << "keep";
        std::ofstream(data() / "replays" / "replays.txt") << "bubblewall-cli play --seed 1 ...\n";
        std::ofstream(data() / "script.txt") << "frames 1\n";
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path data() const { return root_ / "data"; }

    /// Runs `command` under bash with $CLI, $GAME and $D (the data folder) set, stderr kept.
    Run Shell(const std::string& command) const {
        const fs::path err = root_ / "stderr.txt";
        const std::string line =
            "cd '" + root_.string() + "' && CLI='" BUBBLEWALL_CLI "' GAME='" BUBBLEWALL_GAME "' D='" +
            data().string() + "' timeout 120 bash -c '" + command + "' 2>'" + err.string() + "'";
        const int raw = std::system(line.c_str());
        Run run;
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
        run.err = ReadAll(err);
        return run;
    }

    fs::path root_;
};

struct Case {
    const char* command;  ///< bash, with $CLI, $GAME and $D
    int status;
    const char* says;  ///< what stderr says (the program's name, then why); $D: the data folder
};

void Check(const ExitStatus::Run& run, const Case& c, const fs::path& data) {
    std::string says = c.says;
    if (const size_t at = says.find("$D"); at != std::string::npos)
        says.replace(at, 2, data.string());
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_NE(run.err.find(says), std::string::npos) << run.err;
    EXPECT_LT(run.err.size(), 600u) << "a message, not an echo of the input";
}

// Bad options, files that cannot be read, lists past their bound: exit 2 before anything is touched.
TEST_F(ExitStatus, BadOptionsExitTwoWithTheProgramAndTheReason) {
    const Case cases[] = {
        {"$CLI", 2, "bubblewall-cli: A subcommand is required"},
        {"$CLI play --bogus --script /dev/null", 2, "play: The following argument was not expected: --bogus"},
        {"$CLI play", 2, "play: --script is required"},
        {"$CLI play --script", 2, "play: --script"},
        {"$CLI play --level abc --script /dev/null", 2, "play: "},
        {"$CLI play --level 0 --script /dev/null", 2, "play: --level must lie in 1..2160"},
        {"$CLI play --level -3 --script /dev/null", 2, "play: --level must lie in 1..2160"},
        {"$CLI play --level 2161 --script /dev/null", 2, "play: --level must lie in 1..2160"},
        {"$CLI play --seed 18446744073709551616 --script /dev/null", 2, "play: --seed needs"},
        {"$CLI play --screen 100000x2208 --script /dev/null", 2,
         "play: --screen needs WxH in pixels, each from 16"},
        {"$CLI play --screen 1080x0 --script /dev/null", 2, "play: --screen needs"},
        {"$CLI play --script /nonexistent.txt", 2,
         "play: cannot read the script /nonexistent.txt: no such file"},
        {"$CLI play --script $D/mine", 2, "play: cannot read the script $D/mine: is a folder, not a file"},
        {"$CLI play --script /dev/null --layout /nonexistent.txt", 2,
         "play: cannot read the layout /nonexistent.txt: no such file"},
        {"$CLI play --script /dev/null --layout $D/mine", 2,
         "play: cannot read the layout $D/mine: is a folder, not a file"},
        {"$CLI play --prefs $D/mine --script $D/script.txt", 2,
         "play: --prefs $D/mine is a folder, not a file"},
        {"$CLI play --prefs $D/mine/ --script $D/script.txt", 2, "is a folder, not a file"},
        {"$CLI play --script - < $D", 2, "play: cannot read the script from standard input: it is a folder"},
        {"$CLI play --script - <&-", 2, "play: cannot read the script from standard input: it is closed"},
        {"$CLI autoplay --seeds 0-4000000000", 2, "autoplay: --seeds: more than 1000000 numbers"},
        {"$CLI autoplay --seeds 18446744073709551616", 2, "autoplay: --seeds: "},
        {"$CLI autoplay --levels all --seeds 0-999", 2, "autoplay: 2160 levels x 1000 seeds is more than"},
        {"$CLI autoplay --levels 0-4000000000", 2, "autoplay: --levels: "},
        {"$CLI autoplay --levels 1 --out $D/replays/replays.txt --script-out $D/replays", 2,
         "autoplay: --out $D/replays/replays.txt is the index replays.txt that --script-out writes"},
        {"$CLI autoplay --levels 1 --out $D/replays/greedy-0001-s1.txt --script-out $D/replays", 2,
         "is the script greedy-0001-s1.txt"},
        {"$CLI autoplay --bogus", 2, "autoplay: The following argument was not expected"},
        {"$GAME --bogus", 2, "bubblewall: The following argument was not expected: --bogus"},
        {"$GAME --seed=-1", 2, "bubblewall: --seed needs"},
        {"$GAME --window 0x0", 2, "bubblewall: --window needs WxH"},
        {"$GAME --layout /nonexistent.txt", 2,
         "bubblewall: cannot read the layout /nonexistent.txt: no such file"},
        {"$GAME --script /nonexistent.txt", 2,
         "bubblewall: cannot read the script /nonexistent.txt: no such file"},
        {"$GAME --prefs $D/mine", 2, "bubblewall: --prefs $D/mine is a folder, not a file"},
        {"$GAME --record r.txt --script $D/script.txt", 2, "bubblewall: --record plays a game of your own"},
    };
    const auto before = Snapshot(data());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        Check(Shell(c.command), c, data());
        EXPECT_EQ(Snapshot(data()), before);
    }
}

// Asking for help or the version is no error.
TEST_F(ExitStatus, HelpAndVersionExitZero) {
    for (const char* command :
         {"$CLI --help", "$CLI --version", "$CLI play --help", "$GAME --help", "$GAME --version"}) {
        SCOPED_TRACE(command);
        const Run run = Shell(std::string(command) + " > /dev/null");
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
    }
}

// Runs that start but cannot go on: an endless or unreadable script, output nobody can take, no
// display. Each ends with its documented status instead of running on or passing for a good run.
TEST_F(ExitStatus, RunsThatCannotGoOnSaySoAndStop) {
    const Case cases[] = {
        {"$CLI play --script - < /dev/zero", 1, "stdin: line 1: longer than 1048576 bytes"},
        {"head -c 1000000 /dev/zero | tr \"\\0\" x | $CLI play --script -", 1,
         "stdin: line 1: unknown command 'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...'"},
        {"echo dump | $CLI play --script - > /dev/full", 1, "stdin: line 1: cannot write the dump: "},
        {"$CLI play --script $D/script.txt --level 3 > /dev/full", 0, ""},  // nothing to write: fine
        {"$CLI levels --stats > /dev/full", 1, "levels: cannot write standard output"},
        {"$CLI levels --show 1 > /dev/full", 1, "levels: cannot write standard output"},
        {"$CLI autoplay --levels 1 > /dev/full", 1, "autoplay: cannot write the report"},
        // A reader that goes away while SIGPIPE is ignored: the writes fail, and play must notice.
        {"trap \"\" PIPE; yes dump | $CLI play --script - | head -c 1 > /dev/null; exit ${PIPESTATUS[1]}", 1,
         "cannot write the dump: Broken pipe"},
        {"env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER $GAME --prefs $D/prefs.txt", 1,
         "bubblewall: no display: set DISPLAY or run under xvfb-run\n"},
    };
    const auto before = Snapshot(data());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        Check(Shell(c.command), c, data());
        EXPECT_EQ(Snapshot(data()), before);
    }
}

// Without a display the window program says so in its one line: no complaints of the libraries it
// never needed to start.
TEST_F(ExitStatus, NoDisplayIsOneLine) {
    const Run run = Shell("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER $GAME");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "bubblewall: no display: set DISPLAY or run under xvfb-run\n");
}

// A save that keeps failing is said once (not once per retry) and the run exits 3.
TEST_F(ExitStatus, AFailingSaveIsReportedOnceAndExitsThree) {
    const Run run = Shell("$CLI play --prefs $D/none/prefs.txt --set A=1 --set B=2 --script $D/script.txt");
    EXPECT_EQ(run.status, 3) << run.err;
    const std::string said = "cannot save preferences";
    EXPECT_NE(run.err.find(said), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find(said), run.err.rfind(said)) << run.err;
    EXPECT_FALSE(fs::exists(data() / "none"));
}

TEST_F(ExitStatus, AutoplaySaysThreadInTheSingular) {
    EXPECT_NE(Shell("$CLI autoplay --levels 1 > /dev/null").err.find(" on 1 thread\n"), std::string::npos);
    EXPECT_NE(Shell("$CLI autoplay --levels 1-2 --jobs 2 > /dev/null").err.find(" on 2 threads\n"),
              std::string::npos);
}

}  // namespace
