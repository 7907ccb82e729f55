// The player's own boards in the preference store: kept, listed, loaded and deleted by name, bounded,
// apart from the progress, and kept by two games on one save file.
#include "game/frontend/author_boards.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/file_store.h"
#include "engine/store/memory_store.h"
#include "game/data/bubble_layout_data.h"
#include "game/progress/save_merge.h"

namespace game {
namespace {

// Boards of the game's own levels serve as samples; the tests compare against them by level
// number.
LayoutView Level(int level) {
    return BubbleLayoutData::GetLayoutData(level);
}

TEST(AuthorBoards, KeepListLoadReplaceAndDeleteByName) {
    engine::MemoryStore store;
    // A key that is no board, put here to show at the end that saving and deleting boards left it
    // alone.
    store.SetInt("GoldCounter", 40);
    EXPECT_EQ(SaveAuthorBoard(store, "tower", Level(37), 24), "");
    EXPECT_EQ(SaveAuthorBoard(store, "Écluse 2", Level(1), 27), "");
    EXPECT_EQ(SaveAuthorBoard(store, "arch", Level(1050), 43), "");
    // The names come back in byte order, not in the order of saving. The first byte of "É" in
    // UTF-8 is 0xC3, above every ASCII letter, so that name follows "tower".
    EXPECT_EQ(ListAuthorBoards(store), (std::vector<std::string>{"arch", "tower", "Écluse 2"}));

    const BoardCodeResult tower = LoadAuthorBoard(store, "tower");
    ASSERT_TRUE(tower.ok()) << tower.error;
    EXPECT_TRUE(SameLayout(tower.view(), Level(37)));
    EXPECT_EQ(tower.shots, 24);

    EXPECT_EQ(SaveAuthorBoard(store, "tower", Level(2), 30), "");  // the same name replaces it
    EXPECT_TRUE(SameLayout(LoadAuthorBoard(store, "tower").view(), Level(2)));
    EXPECT_EQ(ListAuthorBoards(store).size(), 3u);

    EXPECT_TRUE(DeleteAuthorBoard(store, "tower"));
    // The first delete took the board away, so the second finds nothing and says so.
    EXPECT_FALSE(DeleteAuthorBoard(store, "tower"));
    EXPECT_EQ(LoadAuthorBoard(store, "tower").error, "no board is named \"tower\"");
    EXPECT_EQ(ListAuthorBoards(store), (std::vector<std::string>{"arch", "Écluse 2"}));
    // The boards keep to their own keys: the progress beside them is as it was.
    EXPECT_EQ(store.GetInt("GoldCounter", 0), 40);
    for (const auto& [key, value] : store.Entries())
        EXPECT_TRUE(key == "GoldCounter" || key.rfind("AuthorBoard:", 0) == 0) << key;
}

TEST(AuthorBoards, RefusesBadNamesBadBoardsAndABoardPastTheLimit) {
    engine::MemoryStore store;
    struct Case {
        std::string name;
        const char* message;
    };
    // The limit counts bytes, and 33 is one past it. "\xC3" opens a two-byte UTF-8 character that
    // never ends, and "\xC0\xAF" spells "/" in more bytes than it needs; both are refused with the
    // message for control characters.
    const Case names[] = {
        {"", "1 to 32 bytes"},
        {std::string(33, 'a'), "1 to 32 bytes"},
        {"tab\there", "no control characters"},
        {"cut \xC3", "no control characters"},
        {"over\xC0\xAFlong", "no control characters"},
        {" lead", "start or end with a space"},
    };
    for (const Case& c : names) {
        // A save that works returns an empty text, in which no message is found, so a name wrongly
        // accepted fails the check below.
        const std::string problem = SaveAuthorBoard(store, c.name, Level(37), 24);
        EXPECT_NE(problem.find(c.message), std::string::npos) << c.name << ": " << problem;
    }
    EXPECT_NE(SaveAuthorBoard(store, "no shots", Level(37), 0).find("shot count 0"), std::string::npos);
    // A refused save must leave nothing behind, not even a part of the board.
    EXPECT_TRUE(store.Entries().empty());

    // Fills the store to the limit exactly, so that the next new name is the first one too many.
    for (int i = 0; i < kMaxAuthorBoards; ++i)
        ASSERT_EQ(SaveAuthorBoard(store, "b" + std::to_string(i), Level(37), 24), "") << i;
    EXPECT_NE(SaveAuthorBoard(store, "one more", Level(37), 24).find("100 boards are kept"),
              std::string::npos);
    EXPECT_EQ(SaveAuthorBoard(store, "b7", Level(1), 27), "");  // replacing one still works
    EXPECT_EQ(ListAuthorBoards(store).size(), static_cast<size_t>(kMaxAuthorBoards));
}

TEST(AuthorBoards, ADamagedSaveIsListedAndRefusedWithTheCodesMessage) {
    engine::MemoryStore store;
    // Written straight to the store, since SaveAuthorBoard would not produce such a text.
    store.SetString("AuthorBoard:edited", "BW1-AAAA");
    store.SetString(std::string("AuthorBoard:") + std::string(40, 'x'),
                    "BW1-AAAA");  // a name the game never writes
    // Listing goes by the name and does not judge the code, so a damaged board still shows and can
    // be deleted. The name of 40 bytes is over the limit of 32 and is left out.
    EXPECT_EQ(ListAuthorBoards(store), std::vector<std::string>{"edited"});
    const BoardCodeResult edited = LoadAuthorBoard(store, "edited");
    EXPECT_FALSE(edited.ok());
    EXPECT_NE(edited.error.find("board code"), std::string::npos) << edited.error;
    EXPECT_TRUE(DeleteAuthorBoard(store, "edited"));
}

// Two windows on one save file, each keeping and deleting boards of its own: the merge keeps both
// sides' boards and neither brings back a board the other deleted.
TEST(AuthorBoards, TwoGamesOnOneFileKeepEachOthersBoards) {
    namespace fs = std::filesystem;
    // mkdtemp writes the directory's real name over the X's, so the text must be writable, and it
    // names the directory from then on.
    std::string pattern = (fs::temp_directory_path() / "bw-boards-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path path = fs::path(pattern) / "prefs.txt";
    {
        engine::FileStore first(path);
        // Both stores get the merge before their first save, so no save here goes out without it.
        first.SetMerge(MergeSaves);
        ASSERT_EQ(SaveAuthorBoard(first, "old", Level(5), 45), "");
        // Opened after "old" was saved and before "mine", so the two games start from different
        // boards.
        engine::FileStore second(path);
        second.SetMerge(MergeSaves);
        ASSERT_EQ(SaveAuthorBoard(first, "mine", Level(37), 24), "");
        ASSERT_EQ(SaveAuthorBoard(second, "yours", Level(1), 27), "");
        // The second game has to hold "old" itself, or the deletion below would prove nothing.
        ASSERT_TRUE(second.HasKey("AuthorBoard:old"));
        ASSERT_TRUE(DeleteAuthorBoard(first, "old"));
        // This save comes from a game that held "old" before the other deleted it. Writing out its
        // own boards as they stand would bring "old" back, so the merge has to tell a deleted
        // board from one that is new.
        ASSERT_EQ(SaveAuthorBoard(second, "later", Level(2), 25), "");
    }
    // Both games are closed by now, so what this store lists comes from the file alone.
    engine::FileStore reopened(path);
    EXPECT_EQ(ListAuthorBoards(reopened), (std::vector<std::string>{"later", "mine", "yours"}));
    EXPECT_TRUE(SameLayout(LoadAuthorBoard(reopened, "mine").view(), Level(37)));
    fs::remove_all(pattern);
}

}  // namespace
}  // namespace game
