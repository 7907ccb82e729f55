// How scripts are cut into lines: in chunks, whatever a line's length, and no further than the cap.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/platform/script.h"

namespace engine {
namespace {

TEST(ScriptLines, LongLinesAreReadWholeUpToTheCap) {
    const std::string cap(kMaxScriptLineBytes - 1, 'x');  // "#" + this is exactly the cap
    struct Case {
        const char* name;
        std::string text;
        int framesLine;  ///< the line number `frames 1` must carry; 0: the script is refused
        const char* error;
    };
    const Case cases[] = {
        // Lengths about the reader's 4096-byte chunk: the next line keeps its number.
        {"one short of a chunk", "#" + std::string(4094, 'x') + "\nframes 1\n", 2, ""},
        {"a chunk exactly", "#" + std::string(4095, 'x') + "\nframes 1\n", 2, ""},
        {"one past a chunk", "#" + std::string(4096, 'x') + "\nframes 1\n", 2, ""},
        {"several chunks, CRLF", "#" + std::string(20000, 'x') + "\r\nframes 1\r\n", 2, ""},
        {"no newline at the end", "# a\nframes 1", 2, ""},
        {"exactly the cap", "#" + cap + "\nframes 1\n", 2, ""},
        {"one past the cap", "#" + cap + "x\nframes 1\n", 0, "line 1: longer than 1048576 bytes"},
        {"past the cap at the end", "frames 1\n#" + cap + "x", 0, "line 2: longer than 1048576 bytes"},
        {"NUL bytes, no newline", std::string(kMaxScriptLineBytes + 10, '\0'), 0, "line 1: longer than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::istringstream in(c.text);
        const ParsedScript script = ParseScript(in);
        if (c.framesLine == 0) {
            EXPECT_FALSE(script.ok());
            EXPECT_TRUE(script.lines.empty());
            EXPECT_EQ(script.error.rfind(c.error, 0), 0u) << script.error;
            continue;
        }
        ASSERT_TRUE(script.ok()) << script.error;
        ASSERT_EQ(script.lines.size(), 1u);
        EXPECT_EQ(script.lines[0].command, "frames");
        EXPECT_EQ(script.lines[0].number, c.framesLine);
    }
}

// An error names what it found, but no more than a glance of it, and no control bytes.
TEST(ScriptLines, AnErrorQuotesAShortCleanPart) {
    std::string error = ParseScriptLine(std::string(5000, 'y'), 7).error;
    EXPECT_EQ(error.rfind("line 7: unknown command '" + std::string(40, 'y') + "...'", 0), 0u) << error;
    error = ParseScriptLine("jump\x1b[2J", 1).error;
    EXPECT_EQ(error.rfind("line 1: unknown command 'jump?[2J'", 0), 0u) << error;
    // A UTF-8 character is not cut in two: the quote stops before it.
    error = ParseScriptLine(std::string(39, 'z') + "\xc3\xa9" + "zz", 2).error;
    EXPECT_EQ(error.rfind("line 2: unknown command '" + std::string(39, 'z') + "...'", 0), 0u) << error;
    // A comment and a blank line are no line and no error.
    for (const char* quiet : {"# a note", "", "   "}) {
        const ParsedScriptLine parsed = ParseScriptLine(quiet, 3);
        EXPECT_TRUE(parsed.ok() && !parsed.line) << quiet;
    }
}

}  // namespace
}  // namespace engine
