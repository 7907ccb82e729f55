#include "engine/store/prefs_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "engine/store/memory_store.h"

namespace engine {
namespace {

std::string EveryByte() {
    std::string text;
    for (int byte = 0; byte < 256; ++byte) {
        text += static_cast<char>(byte);
    }
    return text;
}

TEST(PrefsFormat, WritesTheDocumentedLines) {
    const std::string text = FormatPreferences({
        {"GoldCounter", 1000},
        {"LevelPassed", std::string("0:False,1:True,")},
        {"my key", std::string("two words\nand a \\ line")},
        {"neg", -3},
    });
    EXPECT_EQ(text,
              "bubblewall-prefs 1\n"
              "i GoldCounter 1000\n"
              "s LevelPassed 0:False,1:True,\n"
              "s my\\skey two words\\nand a \\\\ line\n"
              "i neg -3\n");
}

TEST(PrefsFormat, KeysAndTextsOfAnyBytesRoundTrip) {
    const std::vector<PreferenceEntry> entries = {
        {"", std::string("empty key")},
        {" spaced key ", std::string("  leading and trailing spaces  ")},
        {"a=b", std::string("x=y=z")},
        {"back\\slash\\n", std::string("\\n is not a line feed\\")},
        {"empty text", std::string()},
        {"every byte", EveryByte()},
        {"line\nbreak key", std::string("line 1\nline 2\r\nline 3\n")},
        {"long", std::string(25 * 1024, 'q') + "\n" + std::string(100, ':')},
        {"max", INT_MAX},
        {"min", INT_MIN},
        {"zero", 0},
        {"\xc3\xa9toile \xe2\x98\x85", std::string("\xe6\xb0\x97\xe6\xb3\xa1 \xf0\x9f\xab\xa7")},
    };
    const std::string text = FormatPreferences(entries);
    const ParsedPreferences parsed = ParsePreferences(text);
    EXPECT_TRUE(parsed.recognised);
    EXPECT_TRUE(parsed.problems.empty()) << parsed.problems.front();
    EXPECT_EQ(parsed.entries, entries);
    // One header plus one line per entry: no value may leak a raw line feed.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), static_cast<long>(entries.size() + 1));
}

TEST(PrefsFormat, BadLinesAreSkippedAndTheRestKept) {
    const char* badLines[] = {
        "",                     // empty
        "x key 1",              // unknown kind
        "i",                    // nothing after the kind
        "ikey 1",               // no space after the kind
        "i key",                // no value
        "i key ",               // empty number
        "i key 12a",            // trailing junk
        "i key +5",             // plus sign is not written by us
        "i key 2147483648",     // out of range
        "i key 1 2",            // two values
        "s key bad\\q escape",  // unknown escape
        "s key cut\\",          // escape at the end
        "s key hex\\x4",        // one hex digit
        "s key hex\\xzz",       // not hex
        "s bad\\key value",     // unknown escape in the key
    };
    for (const char* bad : badLines) {
        SCOPED_TRACE(bad);
        const std::string text =
            std::string(kPrefsHeader) + "\ni before 1\n" + bad + "\ns after \\x41\\x7e\n";
        const ParsedPreferences parsed = ParsePreferences(text);
        EXPECT_TRUE(parsed.recognised);
        const std::vector<PreferenceEntry> kept = {{"before", 1}, {"after", std::string("A~")}};
        EXPECT_EQ(parsed.entries, kept);
        ASSERT_EQ(parsed.problems.size(), 1u);
        EXPECT_NE(parsed.problems[0].find("line 3"), std::string::npos) << parsed.problems[0];
    }
}

TEST(PrefsFormat, ACutShortLastLineKeepsItsTextButNotItsNumber) {
    struct Case {
        const char* text;
        std::vector<PreferenceEntry> kept;
    };
    const Case cases[] = {
        // "i gold 1000" cut to "i gold 10" would read as a smaller number; the missing line end tells.
        {"bubblewall-prefs 1\ni stars 3\ni gold 10", {{"stars", 3}}},
        // A level record cut inside an entry: the reader of the text keeps its complete entries.
        {"bubblewall-prefs 1\ni stars 3\ns LevelPassed 0:True,1:True,2:Tr",
         {{"stars", 3}, {"LevelPassed", "0:True,1:True,2:Tr"}}},
        {"bubblewall-prefs 1\ni stars 3\ns LevelPassed 0:True,\\x4", {{"stars", 3}}},  // inside an escape
        {"bubblewall-prefs 1\ni stars 3\ns LevelPa", {{"stars", 3}}},                  // inside the key
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ParsedPreferences parsed = ParsePreferences(c.text);
        EXPECT_EQ(parsed.entries, c.kept);
        ASSERT_EQ(parsed.problems.size(), 1u);
        EXPECT_NE(parsed.problems[0].find("line 3 is cut short"), std::string::npos);
    }
}

TEST(PrefsFormat, AnOversizedLineIsSkippedAndTheRestKept) {
    const std::string junk = "s junk " + std::string(kMaxPrefsLineBytes, 'x');
    const ParsedPreferences parsed = ParsePreferences("bubblewall-prefs 1\n" + junk + "\ni stars 3\n");
    const std::vector<PreferenceEntry> kept = {{"stars", 3}};
    EXPECT_EQ(parsed.entries, kept);
    ASSERT_EQ(parsed.problems.size(), 1u);
    EXPECT_NE(parsed.problems[0].find("line 2 is longer than"), std::string::npos);
}

TEST(PrefsFormat, LaterDuplicateWins) {
    const ParsedPreferences parsed = ParsePreferences("bubblewall-prefs 1\ni k 1\ns k two\n");
    const MemoryStore store(parsed.entries);
    EXPECT_EQ(store.GetString("k"), "two");
    EXPECT_EQ(store.Entries().size(), 1u);
}

TEST(PrefsFormat, OtherTextsAreNotRecognised) {
    const char* notOurs[] = {
        "",
        "bubblewall-prefs 1",  // header without its line end
        "bubblewall-prefs 2\ni a 1\n",
        "bubblewall-prefs 1 \ni a 1\n",
        "{\"GoldCounter\": 1000}\n",
        "\x89PNG\r\n\x1a\n",
    };
    for (const char* text : notOurs) {
        SCOPED_TRACE(text);
        const ParsedPreferences parsed = ParsePreferences(text);
        EXPECT_FALSE(parsed.recognised);
        EXPECT_TRUE(parsed.entries.empty());
    }
    EXPECT_TRUE(ParsePreferences("bubblewall-prefs 1\n").recognised);
}

}  // namespace
}  // namespace engine
