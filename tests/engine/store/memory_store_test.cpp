/*
 * Checks the contract of the in-memory preference store, where a key holds either a number or a
 * text, one kind at a time. The cases go from reads that miss, through overwriting and deleting,
 * to the sorted listing. Each builds its own store, so no state passes between them.
 */
#include "engine/store/memory_store.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(MemoryStore, MissingKeysAndTheOtherKindGiveTheDefault) {
    MemoryStore store;
    EXPECT_FALSE(store.HasKey("GoldCounter"));
    EXPECT_EQ(store.GetInt("GoldCounter", 1000), 1000);
    EXPECT_EQ(store.GetString("LevelPassed"), "");
    EXPECT_EQ(store.GetString("LevelPassed", "none"), "none");

    store.SetInt("count", 7);
    store.SetString("name", "seven");
    // No conversion between kinds: count holds 7, yet reading it as text gives the caller's
    // default.
    EXPECT_EQ(store.GetString("count", "default"), "default");
    EXPECT_EQ(store.GetInt("name", -1), -1);
    EXPECT_TRUE(store.HasKey("count"));
    EXPECT_TRUE(store.HasKey("name"));
    // A text is held only where GetString would give it back.
    EXPECT_TRUE(store.HoldsText("name", "seven"));
    EXPECT_FALSE(store.HoldsText("name", "seve"));
    // Comparing GetString's result with "" would wrongly match here, since a number and a missing
    // key both read as "".
    EXPECT_FALSE(store.HoldsText("count", ""));
    EXPECT_FALSE(store.HoldsText("LevelPassed", ""));
}

TEST(MemoryStore, WritingOneKindReplacesTheOther) {
    MemoryStore store;
    store.SetString("key", "text");
    store.SetInt("key", 3);
    EXPECT_EQ(store.GetInt("key", 0), 3);
    EXPECT_EQ(store.GetString("key", "gone"), "gone");
    store.SetString("key", "");
    // An empty text is a stored value, so the default "gone" must not replace it.
    EXPECT_EQ(store.GetString("key", "gone"), "");
    EXPECT_TRUE(store.HoldsText("key", ""));
    EXPECT_EQ(store.GetInt("key", -5), -5);
}

TEST(MemoryStore, DeleteRemovesOnlyThatKey) {
    MemoryStore store;
    store.SetInt("SavedLevelIndex", 12);
    store.SetInt("LevelIndex", 4);
    store.DeleteKey("SavedLevelIndex");
    store.DeleteKey("never-there");
    EXPECT_FALSE(store.HasKey("SavedLevelIndex"));
    EXPECT_EQ(store.GetInt("SavedLevelIndex", 0), 0);
    EXPECT_EQ(store.GetInt("LevelIndex", 1), 4);
}

TEST(MemoryStore, EntriesListEveryKeySortedWithItsKind) {
    MemoryStore store;
    store.SetInt("vs_2", 1);
    store.SetString("LevelPassed", "0:False,");
    store.SetInt("GoldCounter", 1000);
    store.SetInt("vs_10", 0);

    // Keys sort by character, not by number: '1' comes before '2', so vs_10 precedes vs_2.
    const std::vector<PreferenceEntry> expected = {
        {"GoldCounter", 1000},
        {"LevelPassed", std::string("0:False,")},
        {"vs_10", 0},
        {"vs_2", 1},
    };
    EXPECT_EQ(store.Entries(), expected);
}

}  // namespace
}  // namespace engine
