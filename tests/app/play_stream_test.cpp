// `play --script -`: a program on the other end of a pipe reads each dump before it sends its next
// line, so it can decide that line from the state.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli/play_command.h"
#include "tests/app/cli_process.h"

namespace {

using testsupport::CliProcess;

// The pipe stays open while the test reads: had the program waited for the end of its input, or
// kept its dumps buffered, the reads would find nothing.
TEST(PlayStream, EachDumpArrivesBeforeTheNextLineIsSent) {
    CliProcess cli({"play", "--level", "5", "--set", "LevelIndex=40", "--script", "-"});
    cli.Send("until handling max 5\ndump\n");
    const std::optional<std::string> first = cli.ReadLine();
    ASSERT_TRUE(first);
    const auto ready = nlohmann::json::parse(*first);
    EXPECT_EQ(ready["scene"], 1);
    EXPECT_EQ(ready["handling"], true);

    // The next line is chosen from what the first dump said.
    const int frame = ready["frame"];
    cli.Send("# a comment, then a step\nframes 3\ndump\n");
    const std::optional<std::string> second = cli.ReadLine();
    ASSERT_TRUE(second);
    EXPECT_EQ(nlohmann::json::parse(*second)["frame"], frame + 3);

    cli.CloseInput();
    EXPECT_FALSE(cli.ReadLine());
    EXPECT_EQ(cli.Wait(), 0);
}

TEST(PlayStream, ABadLineEndsTheRunNamingItsLine) {
    struct Case {
        std::string script, needle;
    };
    const Case cases[] = {
        {"frames 1\ndump\njump 3\nframes 1\n", "stdin: line 3: unknown command"},
        {"\nclick NoSuchButton\n", "stdin: line 2: no visible button"},
        {"set A 1\ndump\nset B 2\n", "stdin: line 3: set and set-text come before the first frame"},
    };
    for (const Case& c : cases) {
        app::PlayOptions o;
        o.level = 5;
        o.scriptFile = "-";
        std::istringstream in(c.script);
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        const int status = app::RunPlay(o, in);
        const std::string out = ::testing::internal::GetCapturedStdout();
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 1) << c.script;
        EXPECT_NE(err.find(c.needle), std::string::npos) << err;
        // What came before the bad line was run.
        if (c.script.find("dump") != std::string::npos) {
            EXPECT_EQ(nlohmann::json::parse(out)["scene"], 1);
        }
    }
}

}  // namespace
