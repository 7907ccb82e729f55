// Two games on one save: what a save writes over another game's newer save.
#include "game/progress/save_merge.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/file_store.h"
#include "game/frontend/loading.h"

namespace {

using engine::PreferenceValue;
using game::Loading;
using game::SaveContents;

std::string Passed(std::initializer_list<int> won, size_t length = game::kLevelRecordLength) {
    std::vector<bool> passed(length, false);
    for (int level : won) passed[static_cast<size_t>(level)] = true;
    return Loading::EncodeLevelPassed(passed);
}

std::string Stars(std::initializer_list<std::pair<int, int>> stars,
                  size_t length = game::kLevelRecordLength) {
    std::vector<int> values(length, 0);
    for (auto [level, count] : stars) values[static_cast<size_t>(level)] = count;
    return Loading::EncodeAdditionalInt(values, length);
}

PreferenceValue Get(const SaveContents& save, const std::string& key) {
    for (const auto& [k, v] : save) {
        if (k == key)
            return v;
    }
    return std::string("<missing>");
}

// Both games won levels since they last met: the merged record holds every win with its best stars
// and the furthest level in order, whichever side writes.
TEST(SaveMerge, WinsStarsAndTheLevelReachedNeverGoBack) {
    const SaveContents base = {
        {"AdditionalIntData", Stars({{1, 2}})}, {"LevelIndex", 2}, {"LevelPassed", Passed({1})}};
    const SaveContents first = {{"AdditionalIntData", Stars({{1, 2}, {2, 3}, {3, 1}})},
                                {"LevelIndex", 4},
                                {"LevelPassed", Passed({1, 2, 3})}};
    const SaveContents second = {
        {"AdditionalIntData", Stars({{1, 3}, {2, 1}})}, {"LevelIndex", 3}, {"LevelPassed", Passed({1, 2})}};
    for (const auto& [stored, ours] : {std::pair{first, second}, std::pair{second, first}}) {
        const SaveContents merged = game::MergeSaves(base, stored, ours);
        EXPECT_EQ(Get(merged, "LevelPassed"), PreferenceValue(Passed({1, 2, 3})));
        EXPECT_EQ(Get(merged, "AdditionalIntData"), PreferenceValue(Stars({{1, 3}, {2, 3}, {3, 1}})));
        EXPECT_EQ(Get(merged, "LevelIndex"), PreferenceValue(4));
    }
}

// Coins, switches and props follow whichever game changed them last; a save is made by the game
// writing now, so its own change wins over the stored one, and the stored one wins where it changed
// nothing.
TEST(SaveMerge, OtherKeysFollowTheLatestChange) {
    const SaveContents base = {
        {"GoldCounter", 1000}, {"IndexSpecial_0", 2}, {"SavedLevelIndex", 7}, {"state_0", 0}};
    const SaveContents stored = {
        {"GoldCounter", 900}, {"IndexSpecial_0", 1}, {"SavedLevelIndex", 7}, {"state_0", 1}, {"vs_1", 1}};
    const SaveContents ours = {{"GoldCounter", 1000}, {"IndexSpecial_0", 3}, {"state_0", 0}};
    const SaveContents merged = game::MergeSaves(base, stored, ours);
    const SaveContents expected = {{"GoldCounter", 900}, {"IndexSpecial_0", 3}, {"state_0", 1}, {"vs_1", 1}};
    EXPECT_EQ(merged, expected);  // we deleted SavedLevelIndex; the other game added vs_1
}

// The chest's stars add up: what the other game won or spent since this game last met the file
// counts, and so does what this game did.
TEST(SaveMerge, TheStarTotalAddsBothGamesChanges) {
    struct Case {
        const char* what;
        SaveContents base, stored, ours;
        int total;
    };
    const Case cases[] = {
        {"both won stars", {{"StarTotal", 6}}, {{"StarTotal", 9}}, {{"StarTotal", 8}}, 11},
        {"a win here, a claim there", {{"StarTotal", 36}}, {{"StarTotal", 1}}, {{"StarTotal", 39}}, 4},
        {"a claim here, wins there", {{"StarTotal", 36}}, {{"StarTotal", 42}}, {{"StarTotal", 1}}, 7},
        {"only the other game changed", {{"StarTotal", 6}}, {{"StarTotal", 9}}, {{"StarTotal", 6}}, 9},
        {"both games new on one file", {}, {{"StarTotal", 3}}, {{"StarTotal", 3}}, 6},
        {"both claimed the same chest", {{"StarTotal", 35}}, {{"StarTotal", 0}}, {{"StarTotal", 0}}, 0},
        {"the other game has no total", {{"StarTotal", 2}}, {}, {{"StarTotal", 5}}, 3},
        {"near the int range",
         {{"StarTotal", 0}},
         {{"StarTotal", 2147483000}},
         {{"StarTotal", 2000}},
         2147483647},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Get(game::MergeSaves(c.base, c.stored, c.ours), "StarTotal"), PreferenceValue(c.total))
            << c.what;
    }
}

// A side with no record, or with a record longer than the levels, loses nothing in the merge.
TEST(SaveMerge, MissingOrLongerRecordsKeepEveryWin) {
    const size_t longer = game::kLevelRecordLength + 40;
    const SaveContents stored = {{"AdditionalIntData", Stars({{2190, 2}}, longer)},
                                 {"LevelPassed", Passed({2190}, longer)}};
    const SaveContents ours = {{"GoldCounter", 5}, {"LevelIndex", 1}};
    for (const SaveContents& base : {SaveContents{}, stored}) {
        const SaveContents merged = game::MergeSaves(base, stored, ours);
        EXPECT_EQ(Get(merged, "LevelPassed"), PreferenceValue(Passed({2190}, longer)));
        EXPECT_EQ(Get(merged, "AdditionalIntData"), PreferenceValue(Stars({{2190, 2}}, longer)));
        EXPECT_EQ(Get(merged, "GoldCounter"), PreferenceValue(5));
        EXPECT_EQ(Get(merged, "LevelIndex"), PreferenceValue(1));
    }
    const SaveContents reversed = game::MergeSaves({}, ours, stored);
    EXPECT_EQ(Get(reversed, "LevelPassed"), PreferenceValue(Passed({2190}, longer)));
}

// Two windows on one file: each saves through the merge, so the one that saves last, with its older
// view of the record, keeps what the other won.
TEST(SaveMerge, TwoGamesOnOneFileKeepEachOthersProgress) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "bw-merge-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path path = fs::path(pattern) / "prefs.txt";
    {
        engine::FileStore first(path);
        first.SetMerge(game::MergeSaves);
        first.SetString("LevelPassed", Passed({}));
        first.SetInt("LevelIndex", 1);
        first.SetInt("GoldCounter", 1000);

        engine::FileStore second(path);
        second.SetMerge(game::MergeSaves);
        first.SetString("LevelPassed", Passed({1, 2}));
        first.SetInt("LevelIndex", 3);
        second.SetString("LevelPassed", Passed({1}));  // the second window won level 1 too, later
        second.SetInt("LevelIndex", 2);
        second.SetInt("GoldCounter", 950);
        first.SetInt("state_0", 1);
    }
    engine::FileStore reopened(path);
    EXPECT_EQ(reopened.GetString("LevelPassed"), Passed({1, 2}));
    EXPECT_EQ(reopened.GetInt("LevelIndex", 0), 3);
    EXPECT_EQ(reopened.GetInt("GoldCounter", 0), 950);
    EXPECT_EQ(reopened.GetInt("state_0", 0), 1);
    fs::remove_all(pattern);
}

}  // namespace
