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

namespace {

/// bubblewall-cli run as a child process with pipes on its standard input and output.
class CliProcess {
public:
    explicit CliProcess(const std::vector<std::string>& args) {
        int toChild[2], fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0)
            return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(toChild[0], 0);
            dup2(fromChild[1], 1);
            close(toChild[1]);
            close(fromChild[0]);
            std::vector<char*> argv;
            std::string program = BUBBLEWALL_CLI;
            argv.push_back(program.data());
            std::vector<std::string> copy = args;
            for (std::string& a : copy) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(program.c_str(), argv.data());
            _exit(127);
        }
        close(toChild[0]);
        close(fromChild[1]);
        in_ = toChild[1];
        out_ = fromChild[0];
    }
    ~CliProcess() {
        CloseInput();
        if (out_ >= 0)
            close(out_);
        if (pid_ > 0 && !waited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    void Send(const std::string& text) {
        ASSERT_EQ(write(in_, text.data(), text.size()), ssize_t(text.size()));
    }
    void CloseInput() {
        if (in_ >= 0)
            close(in_);
        in_ = -1;
    }

    /// The next line of output, or nothing when none comes (the guard against a hang is generous:
    /// this is no timing test).
    std::optional<std::string> ReadLine() {
        while (true) {
            const size_t eol = buffer_.find('\n');
            if (eol != std::string::npos) {
                std::string line = buffer_.substr(0, eol);
                buffer_.erase(0, eol + 1);
                return line;
            }
            pollfd p{out_, POLLIN, 0};
            if (poll(&p, 1, 60000) <= 0)
                return std::nullopt;
            char chunk[65536];
            const ssize_t n = read(out_, chunk, sizeof chunk);
            if (n <= 0)
                return std::nullopt;
            buffer_.append(chunk, static_cast<size_t>(n));
        }
    }

    int Wait() {
        int status = 0;
        waitpid(pid_, &status, 0);
        waited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    int in_ = -1, out_ = -1;
    bool waited_ = false;
    std::string buffer_;
};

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
