// The per-level record: its two texts, their parsing, and what the title scene makes of a
// record that is missing, short, half present or longer than the levels.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/rng.h"
#include "engine/store/memory_store.h"
#include "game/frontend/loading.h"
#include "tests/game/frontend/frontend_fixture.h"

namespace {

using frontendtest::RecordTexts;
using game::Loading;
using testsupport::GameHarness;
using testsupport::HarnessOptions;

// Each entry ends with its own comma, so the number of commas is the number of entries.
size_t Pieces(const std::string& text) {
    return static_cast<size_t>(std::count(text.begin(), text.end(), ','));
}

// The size test must come first: with a text shorter than the ending, the unsigned subtraction
// would wrap and compare would throw for a position out of range.
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST(LevelRecordText, EncodesEveryIndexWithItsClosingComma) {
    EXPECT_EQ(Loading::EncodeLevelPassed({false, true, false}), "0:False,1:True,2:False,");
    // The second argument is the number of entries to write, which need not match the size of the
    // array.
    EXPECT_EQ(Loading::EncodeAdditionalInt({0, 3, 1}, 3), "0:0,1:3,2:1,");
    // The star text runs over the length of the won flags, with 0 where it has no entry.
    EXPECT_EQ(Loading::EncodeAdditionalInt({2, -1}, 4), "0:2,1:-1,2:0,3:0,");
    EXPECT_EQ(Loading::EncodeLevelPassed({}), "");
}

// A piece counts as won only when "true", in any letter case and with blanks around it ignored,
// follows its single colon. In "0:True:1,1True,:True," the first piece has two colons and the
// second none, so both read false, while the third wins without any number.
TEST(LevelRecordText, WonFlagsAreReadByPiecePosition) {
    struct Case {
        const char* text;
        std::vector<bool> expected;
    };
    const Case cases[] = {
        {"0:False,1:true,2:x,", {false, true, false}},
        {"5:True,9:False,", {true, false}},  // the numbers before ':' are not read
        {"", {}},
        {"0:True,1:True", {true}},  // no closing comma: the last piece has no entry to go to
        {" 0 : TRUE ,1:  fAlSe\t,", {true, false}},
        {"0:True:1,1True,:True,", {false, false, true}},
        {",,,", {false, false, false}},
        {"0:yes,1:1,2:Truee,", {false, false, false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Loading::DecodeLevelPassed(c.text), c.expected) << '"' << c.text << '"';
}

// A value that is not a whole number fitting an int becomes 0 but keeps its place, so later levels
// don't shift: " 7 " gives 7, while "x", "1.5", 99999999999 and an empty value give 0. A piece
// with two colons, or none, is 0 too.
TEST(LevelRecordText, StarsAreDecimalIntegersAndTheLastPieceIsSkipped) {
    struct Case {
        const char* text;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"0:0,1:3,2:1,", {0, 3, 1}},
        {"0:-2,1: 7 ,2:x,3:1.5,4:99999999999,5:,", {-2, 7, 0, 0, 0, 0}},
        {"0:1,1:2", {1}},
        {"", {}},
        {"7:3:1,2,", {0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Loading::DecodeAdditionalInt(c.text), c.expected) << '"' << c.text << '"';
}

// A huge record (a damaged save) is read for its first entries only, so a start stays quick; a
// record up to the cap, longer than the levels, is kept whole.
TEST(LevelRecordText, RecordsAreReadUpToTheCap) {
    // One text feeds both decoders: odd entries hold "True" and even ones "3". The checks below
    // rely on the cap being even, which makes cap - 1 a won entry and cap - 2 one with three
    // stars.
    std::string huge;
    for (size_t i = 0; i < 3 * game::kLevelRecordCap; ++i)
        huge += std::to_string(i) + (i % 2 ? ":True," : ":3,");
    const std::vector<bool> passed = Loading::DecodeLevelPassed(huge);
    const std::vector<int> stars = Loading::DecodeAdditionalInt(huge);
    // These sizes are asserted, not just expected, because the lines below index near the end of
    // both arrays.
    ASSERT_EQ(passed.size(), game::kLevelRecordCap);
    ASSERT_EQ(stars.size(), game::kLevelRecordCap);
    EXPECT_TRUE(passed[game::kLevelRecordCap - 1]);
    EXPECT_EQ(stars[game::kLevelRecordCap - 2], 3);
    // A text of exactly the cap's length must lose nothing, which pins the limit from the other
    // side.
    const std::string atCap = Loading::EncodeLevelPassed(std::vector<bool>(game::kLevelRecordCap, true));
    EXPECT_EQ(Loading::DecodeLevelPassed(atCap), std::vector<bool>(game::kLevelRecordCap, true));
}

// Saving and loading both work on the static arrays of Loading, not on arguments. The loaded
// record still has five entries, so loading by itself does not fill a record up to the number of
// levels.
TEST(LevelRecordText, SaveThenLoadGivesTheSameRecord) {
    Loading::levelPassed = std::vector<bool>{false, true, true, false, true};
    Loading::additionalIntArray = std::vector<int>{0, 3, 0, 0, 2};
    engine::MemoryStore store;
    Loading::SaveLevelPassedArray(store);
    EXPECT_EQ(store.GetString("LevelPassed"), "0:False,1:True,2:True,3:False,4:True,");
    // Both arrays are emptied so that the values compared below can only have come from the store.
    Loading::levelPassed.reset();
    Loading::additionalIntArray.reset();
    Loading::LoadLevelPassedArray(store);
    EXPECT_EQ(Loading::levelPassed, (std::vector<bool>{false, true, true, false, true}));
    EXPECT_EQ(Loading::additionalIntArray, (std::vector<int>{0, 3, 0, 0, 2}));
    // The arrays outlive this test, so they are cleared to keep the five-entry record out of the
    // tests that run after it in the same process.
    testsupport::ResetProcessStatics();
}

// Saves and loads one after another, as wins do: what the store holds is always the full encoding
// of the arrays, entries whose text grows or shrinks included, and a text another program put in
// the store meanwhile is what the next load reads.
TEST(LevelRecordText, RepeatedSavesAndLoadsMatchAFreshEncoding) {
    engine::MemoryStore store;
    engine::Rng rng(7);
    std::vector<bool> passed(game::kLevelRecordLength, false);
    std::vector<int> stars(game::kLevelRecordLength, 0);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        const int kind = rng.Range(0, 10);
        if (kind == 0) {
            // Another program's save: its own spelling, and one entry more or less.
            passed.resize(rng.Range(0, 2) ? passed.size() + 1 : passed.size() - 1, true);
            stars.resize(passed.size(), 12);
            passed[0] = true;
            std::string text = Loading::EncodeLevelPassed(passed);
            text.replace(0, 7, "0:true,");
            store.SetString("LevelPassed", text);
            store.SetString("AdditionalIntData", Loading::EncodeAdditionalInt(stars, stars.size()));
        } else {
            for (int changes = rng.Range(0, 4); changes > 0; --changes) {
                const size_t at = static_cast<size_t>(rng.Range(0, static_cast<int>(passed.size())));
                passed[at] = !passed[at];
                const int pick = rng.Range(0, 4);
                stars[at] = pick == 0 ? -rng.Range(0, 200) : pick == 1 ? 2147483647 : rng.Range(0, 12);
            }
            Loading::levelPassed = passed;
            Loading::additionalIntArray = stars;
            Loading::SaveLevelPassedArray(store);
            ASSERT_EQ(store.GetString("LevelPassed"), Loading::EncodeLevelPassed(passed));
            ASSERT_EQ(store.GetString("AdditionalIntData"),
                      Loading::EncodeAdditionalInt(stars, stars.size()));
        }
        Loading::levelPassed.reset();
        Loading::additionalIntArray.reset();
        Loading::LoadLevelPassedArray(store);
        ASSERT_EQ(Loading::levelPassed, passed);
        ASSERT_EQ(Loading::additionalIntArray, stars);
    }
    testsupport::ResetProcessStatics();
}

// Entries are numbered from 0, so 2161 of them end at index 2160.
TEST(LevelRecordAtTitle, EmptyStoreWritesAFreshRecordOf2161Entries) {
    HarnessOptions o;
    o.scene = 0;
    GameHarness h(o);
    const std::string passed = h.store().GetString("LevelPassed");
    const std::string stars = h.store().GetString("AdditionalIntData");
    EXPECT_EQ(Pieces(passed), 2161u);
    // Searching backwards from position 0 can only match at the very start, so this is a "starts
    // with" test.
    EXPECT_EQ(passed.rfind("0:False,1:False,", 0), 0u);
    EXPECT_TRUE(EndsWith(passed, ",2160:False,"));
    EXPECT_EQ(Pieces(stars), 2161u);
    EXPECT_TRUE(EndsWith(stars, ",2160:0,"));
    // Both arrays are optional, and the sizes below may be read only once they are known to hold a
    // value.
    ASSERT_TRUE(Loading::levelPassed && Loading::additionalIntArray);
    EXPECT_EQ(Loading::levelPassed->size(), 2161u);
    EXPECT_EQ(Loading::additionalIntArray->size(), 2161u);
}

// A record is completed to cover every level, keeping every entry it has, and written back; a
// complete one is used as it is and left alone in the store.
TEST(LevelRecordAtTitle, ShortOrHalfPresentRecordsAreCompletedKeepingTheirEntries) {
    // The first record has the full 2161 entries; the second has 2201, so its won level 2200 lies
    // beyond the usual end and would be lost if the record were cut to size.
    const auto full = RecordTexts({{3, 2}, {4, 1}});
    const auto longer = RecordTexts({{2200, 3}}, 2201);
    struct Case {
        const char* name;
        // No value leaves the key out of the store, while an empty string stores a text without
        // entries; both must lead to a full record.
        std::optional<std::string> passed, stars;
        size_t length;
        std::vector<std::pair<size_t, bool>> wonAt;
        std::vector<std::pair<size_t, int>> starsAt;
        // False means both stored texts must stay exactly as they were given.
        bool rewritten;
    };
    // The two halves are completed separately and never corrected from each other: with only the
    // stars stored, level 3 keeps its 2 stars yet reads as not won. In "no closing comma" just
    // entry 0 survives, so level 1 comes back as not won with 0 stars, although the text says True
    // and 3.
    const Case cases[] = {
        {"empty won text, no stars", "", std::nullopt, 2161, {{1, false}}, {{1, 0}}, true},
        {"short record",
         "0:False,1:True,2:True,",
         "0:0,1:3,2:2,",
         2161,
         {{1, true}, {2, true}, {3, false}},
         {{1, 3}, {2, 2}, {3, 0}},
         true},
        {"no closing comma", "0:False,1:True", "0:0,1:3", 2161, {{1, false}}, {{1, 0}}, true},
        {"only the won flags", full.first, std::nullopt, 2161, {{3, true}, {4, true}}, {{3, 0}}, true},
        {"only the stars", std::nullopt, full.second, 2161, {{3, false}}, {{3, 2}, {4, 1}}, true},
        {"stars shorter", full.first, "0:0,1:3,", 2161, {{3, true}}, {{1, 3}, {3, 0}, {2160, 0}}, true},
        {"won flags shorter",
         "0:False,1:True,",
         full.second,
         2161,
         {{1, true}, {3, false}},
         {{3, 2}, {4, 1}},
         true},
        {"longer than the levels", longer.first, longer.second, 2201, {{2200, true}}, {{2200, 3}}, false},
        {"complete",
         full.first,
         full.second,
         2161,
         {{3, true}, {4, true}, {5, false}},
         {{3, 2}, {4, 1}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HarnessOptions o;
        o.scene = 0;
        if (c.passed)
            o.texts.push_back({"LevelPassed", *c.passed});
        if (c.stars)
            o.texts.push_back({"AdditionalIntData", *c.stars});
        // Building the harness runs the title scene, which loads the record, so the store has to
        // be filled through the options beforehand.
        GameHarness h(o);
        ASSERT_TRUE(Loading::levelPassed && Loading::additionalIntArray);
        EXPECT_EQ(Loading::levelPassed->size(), c.length);
        EXPECT_EQ(Loading::additionalIntArray->size(), c.length);
        for (auto [level, won] : c.wonAt) EXPECT_EQ((*Loading::levelPassed)[level], won) << level;
        for (auto [level, stars] : c.starsAt)
            EXPECT_EQ((*Loading::additionalIntArray)[level], stars) << level;
        const std::string passed = h.store().GetString("LevelPassed");
        const std::string stars = h.store().GetString("AdditionalIntData");
        EXPECT_EQ(Pieces(passed), c.length);
        EXPECT_EQ(Pieces(stars), c.length);
        // This holds for untouched records as well, because the fixture spells its texts the way
        // the encoder does.
        EXPECT_EQ(passed, Loading::EncodeLevelPassed(*Loading::levelPassed));
        if (!c.rewritten) {
            EXPECT_EQ(passed, *c.passed);
            EXPECT_EQ(stars, *c.stars);
        }
    }
}

TEST(LevelRecordAtTitle, CompleteRecordInAnotherSpellingIsNotRewritten) {
    // Read as won in any letter case; a rewrite would spell it "True".
    std::string passed = "0:false,1:TRUE,";
    // Indexes 2 to 2160 bring the text to 2161 entries. One fewer would make the record short, and
    // completing it would respell the text.
    for (int i = 2; i <= 2160; ++i) passed += std::to_string(i) + ":False,";
    HarnessOptions o;
    o.scene = 0;
    // The stars are of full length too, so neither half gives a reason to write the record back.
    o.texts = {{"LevelPassed", passed}, {"AdditionalIntData", RecordTexts({}).second}};
    GameHarness h(o);
    EXPECT_TRUE((*Loading::levelPassed)[1]);
    EXPECT_EQ(h.store().GetString("LevelPassed"), passed);
}

}  // namespace
