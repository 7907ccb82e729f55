#include "engine/store/file_store.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/store/prefs_format.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Each call opens the path afresh, so it sees whichever file a rename last put there. A missing
// file gives an empty string, not an error.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// The stream is a temporary that closes at the end of the statement, so the content is complete
// before a store opens the path. An existing file is truncated.
void WriteFile(const fs::path& path, std::string_view content) {
    std::ofstream(path, std::ios::binary) << content;
}

// Every file name in `folder`, sorted.
std::vector<std::string> FolderListing(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& item : fs::directory_iterator(folder)) {
        names.push_back(item.path().filename().string());
    }
    // Directory iteration has no defined order, so without sorting the equality checks on listings
    // would be unreliable.
    std::sort(names.begin(), names.end());
    return names;
}

// Gives each test its own folder, with path_ naming a preferences file that does not exist yet.
class FileStoreTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so the pattern must be a writable
        // string; afterwards it holds the real folder name.
        std::string pattern = (fs::temp_directory_path() / "bw-store-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        path_ = folder_ / "prefs.txt";
    }
    void TearDown() override {
        // The order matters: an immutable folder refuses permission changes, and a folder without
        // write permission refuses to have its entries removed.
        SetImmutable(false);
        fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(folder_);
    }

    // Makes the folder refuse new files; false when this account can write there anyway.
    bool MakeFolderReadOnly() {
        fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
        // Trying a real create covers both privileged and ordinary accounts, where reading the
        // permission bits would not.
        if (CanCreateFileInFolder()) {
            SetImmutable(true);  // The permission bits do not stop root; the immutable flag does.
        }
        // Setting the flag can fail without notice, so the folder is probed again; a false result
        // lets the caller skip its test.
        return !CanCreateFileInFolder();
    }
    void MakeFolderWritable() {
        // The flag has to go first, because permissions cannot be changed while it is set.
        SetImmutable(false);
        fs::permissions(folder_, fs::perms::owner_all);
    }

    fs::path folder_;
    fs::path path_;

private:
    bool CanCreateFileInFolder() {
        const fs::path probe = folder_ / "probe";
        // With O_EXCL an existing probe file would also make the open fail and look like a
        // read-only folder, so the probe is removed after every successful create.
        const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd < 0) {
            return false;
        }
        ::close(fd);
        ::unlink(probe.c_str());
        return true;
    }
    // Reads the current flags and changes one bit, leaving the others as they were. Failures are
    // ignored, since some file systems lack these flags and setting this one needs privilege;
    // MakeFolderReadOnly finds out by probing.
    void SetImmutable(bool on) {
        const int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        if (fd >= 0) {
            ::close(fd);
        }
    }
};

TEST_F(FileStoreTest, AMissingFileIsAnEmptyStoreAndNothingIsWrittenUntilAChange) {
    FileStore store(path_);
    EXPECT_TRUE(store.Entries().empty());
    EXPECT_EQ(store.GetInt("LevelIndex", 1), 1);
    // Neither constructing the store nor reading a default may create the file.
    EXPECT_FALSE(fs::exists(path_));
}

TEST_F(FileStoreTest, EveryChangeIsOnDiskWithoutFlush) {
    // The text is 25,610 bytes long and holds line breaks, an equals sign and a two-byte UTF-8
    // character, which a line-based format must carry through unchanged.
    const std::string longText = std::string(25 * 1024, 'x') + "\nline=2\n\xc3\xa9";
    {
        FileStore store(path_);
        store.SetInt("GoldCounter", 1200);
        store.SetInt("LevelIndex", 5);
        store.SetString("LevelPassed", longText);
        store.SetString("gone", "soon");
        store.SetInt("SavedLevelIndex", 3);
        store.DeleteKey("gone");
        store.SetInt("GoldCounter", 900);
        // Read back by a second store while the first is still open, as after a crash.
        FileStore reopened(path_);
        // The first store has not been destroyed yet, so a save made only in its destructor would
        // fail here.
        EXPECT_EQ(reopened.Entries(), store.Entries());
    }
    FileStore reopened(path_);
    EXPECT_EQ(reopened.GetInt("GoldCounter", 0), 900);
    EXPECT_EQ(reopened.GetInt("LevelIndex", 1), 5);
    EXPECT_EQ(reopened.GetInt("SavedLevelIndex", 0), 3);
    EXPECT_EQ(reopened.GetString("LevelPassed"), longText);
    EXPECT_FALSE(reopened.HasKey("gone"));
    EXPECT_EQ(FolderListing(folder_), std::vector<std::string>{"prefs.txt"});  // No temporary files left.
}

TEST_F(FileStoreTest, ATemporaryFileLeftByACrashIsIgnored) {
    {
        FileStore store(path_);
        store.SetInt("GoldCounter", 1000);
    }
    const std::string saved = ReadFile(path_);
    // What a save cut off before its rename leaves: a half-written temporary file beside the real one.
    WriteFile(folder_ / "prefs.txt.tmp-a1b2c3", "bubblewall-prefs 1\ni GoldCounter 99");
    // Names of another pattern are someone else's, and stay.
    const std::vector<std::string> others = {"other.txt.tmp-a1b2c3", "prefs.txt.tmp-a1b2c",
                                             "prefs.txt.tmp-a1b2c3d", "prefs.txt.tmp-a1-2c3",
                                             "prefs.txt.unreadable-1"};
    // Each name misses the leftover pattern in one way: another base name, a suffix of five
    // characters or of seven, a hyphen in the suffix, or a different ending.
    for (const std::string& name : others) WriteFile(folder_ / name, "keep");

    FileStore store(path_);
    EXPECT_EQ(store.GetInt("GoldCounter", 0), 1000);
    EXPECT_EQ(ReadFile(path_), saved);
    std::vector<std::string> expected = others;
    expected.push_back("prefs.txt");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FolderListing(folder_), expected);  // the leftover of a killed save is gone at load
}

// A FIFO or device at the path is refused at once, never opened for a blocking or endless read, and
// never replaced; the store runs in memory and says why it cannot save.
TEST_F(FileStoreTest, AFifoOrDeviceIsRefusedWithoutAHang) {
    const fs::path fifo = folder_ / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const fs::path& path : {fifo, fs::path("/dev/zero"), fs::path("/dev/null")}) {
        SCOPED_TRACE(path);
        // The capture spans construction and the first change, so the report may come from either.
        testing::internal::CaptureStderr();
        FileStore store(path);
        store.SetInt("GoldCounter", 5);
        const std::string report = testing::internal::GetCapturedStderr();
        EXPECT_EQ(store.GetInt("GoldCounter", 0), 5);
        EXPECT_NE(store.FirstSaveFailure().find(path == fifo ? "is a FIFO" : "is a device"),
                  std::string::npos)
            << store.FirstSaveFailure();
        EXPECT_NE(report.find("will not be saved"), std::string::npos) << report;
    }
    // An account allowed to rename over these paths could have turned them into regular files, so
    // their types are checked after the stores are gone.
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST_F(FileStoreTest, AFileOverTheReadCapIsMovedAside) {
    std::string huge = "bubblewall-prefs 1\ns LevelPassed ";
    // The header and line are well formed, so size is the only reason to refuse the file: it
    // exceeds the cap by 34 bytes, 33 in front of the filler and one newline.
    huge.append(kMaxPrefsBytes, 'x');
    huge += "\n";
    WriteFile(path_, huge);
    testing::internal::CaptureStderr();
    FileStore store(path_);
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(store.Entries().empty());
    // An equal size shows that the file was moved whole, not cut down to the cap.
    EXPECT_EQ(fs::file_size(folder_ / "prefs.txt.unreadable-1"), huge.size());
    EXPECT_NE(report.find("is larger than " + std::to_string(kMaxPrefsBytes) + " bytes"), std::string::npos)
        << report;
}

// A link at the path is followed: its target is read and replaced, the temporary file is made in the
// target's folder, and the link stays a link.
TEST_F(FileStoreTest, ASymbolicLinkIsWrittenThroughAndKept) {
    fs::create_directory(folder_ / "real");
    const fs::path target = folder_ / "real" / "saved.txt";
    WriteFile(target, "bubblewall-prefs 1\ni GoldCounter 40\n");
    fs::create_symlink("real/saved.txt", path_);
    // This makes a chain of two links, second-link to prefs.txt to real/saved.txt. Relative
    // targets resolve from the folder that holds the link.
    fs::create_symlink("prefs.txt", folder_ / "second-link");
    {
        FileStore store(folder_ / "second-link");
        EXPECT_EQ(store.GetInt("GoldCounter", 0), 40);
        store.SetInt("GoldCounter", 41);
    }
    EXPECT_TRUE(fs::is_symlink(path_));
    EXPECT_TRUE(fs::is_symlink(folder_ / "second-link"));
    EXPECT_EQ(FileStore(target).GetInt("GoldCounter", 0), 41);
    // The temporary file belongs beside the target because a rename cannot cross file systems;
    // after the save nothing of it may remain.
    EXPECT_EQ(FolderListing(folder_ / "real"), std::vector<std::string>{"saved.txt"});
}

TEST_F(FileStoreTest, AReaderDuringSavesSeesOnlyWholeFiles) {
    FileStore store(path_);
    // The file must exist before the reader starts, or a missing file would count as torn.
    store.SetString("LevelPassed", std::string(25 * 1024, 'a'));
    std::atomic<bool> writing = true;
    // While this thread runs, only it touches the store; the main thread looks at the file alone,
    // so the store needs no locking here.
    std::thread writer([&] {
        for (int i = 0; i < 200; ++i) {
            store.SetString("LevelPassed", std::string(25 * 1024, static_cast<char>('a' + i % 26)));
            store.SetInt("count", i);
        }
        writing = false;
    });
    int reads = 0;
    int torn = 0;
    // Checking the flag last guarantees at least one read even if the writer finishes first.
    do {
        const ParsedPreferences parsed = ParsePreferences(ReadFile(path_));
        ++reads;
        // The order of the tests matters: entries[0] is reached only when the list is not empty.
        // It must be the LevelPassed text, because std::get throws on an integer entry.
        if (!parsed.recognised || !parsed.problems.empty() || parsed.entries.empty() ||
            std::get<std::string>(parsed.entries[0].second).size() != 25 * 1024) {
            ++torn;
        }
    } while (writing);
    // Destroying a thread that was not joined ends the program, and the writer still refers to
    // locals of this test.
    writer.join();
    EXPECT_EQ(torn, 0) << "of " << reads << " reads";
}

TEST_F(FileStoreTest, AFileThatIsNotAStoreIsMovedAsideAndReported) {
    // An ELF header: 0x7f, then "ELF" (0x45 is the E, kept apart from the 0x7f escape).
    const char* notStores[] = {"", "\x7f\x45LF\x02\x01\x01", "bubblewall-prefs 9\ni GoldCounter 5\n",
                               "GoldCounter=1000\n"};
    int aside = 0;
    for (const char* content : notStores) {
        SCOPED_TRACE(content);
        WriteFile(path_, content);
        testing::internal::CaptureStderr();
        FileStore store(path_);
        const std::string report = testing::internal::GetCapturedStderr();
        ++aside;
        const fs::path movedTo = folder_ / ("prefs.txt.unreadable-" + std::to_string(aside));

        EXPECT_TRUE(store.Entries().empty());
        EXPECT_FALSE(fs::exists(path_));
        EXPECT_EQ(ReadFile(movedTo), content);  // Earlier ones are kept too: the numbers climb.
        EXPECT_NE(report.find(movedTo.string()), std::string::npos) << report;

        store.SetInt("GoldCounter", 1000);  // The game goes on and saves afresh.
        EXPECT_EQ(FileStore(path_).GetInt("GoldCounter", 0), 1000);
    }
}

// A folder at the path is somebody's: never moved aside nor written over, whatever it holds; the
// store runs in memory and says why it cannot save.
TEST_F(FileStoreTest, AFolderIsRefusedAndLeftAsItWas) {
    fs::create_directory(path_);
    WriteFile(path_ / "notes.txt", "mine");
    testing::internal::CaptureStderr();
    FileStore store(path_);
    store.SetInt("LevelIndex", 2);
    store.SetInt("LevelIndex", 3);
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_EQ(store.GetInt("LevelIndex", 1), 3);
    EXPECT_EQ(FolderListing(folder_), std::vector<std::string>{"prefs.txt"});
    EXPECT_EQ(FolderListing(path_), std::vector<std::string>{"notes.txt"});
    EXPECT_EQ(ReadFile(path_ / "notes.txt"), "mine");
    EXPECT_NE(store.FirstSaveFailure().find("is a folder"), std::string::npos) << store.FirstSaveFailure();
    EXPECT_NE(report.find("will not be saved"), std::string::npos) << report;
}

TEST_F(FileStoreTest, ABadLineIsSkippedReportedAndTheRestKept) {
    WriteFile(path_, "bubblewall-prefs 1\ni GoldCounter 1500\ni StarTotal lots\ns LevelPassed 0:False,\n");
    testing::internal::CaptureStderr();
    FileStore store(path_);
    const std::string report = testing::internal::GetCapturedStderr();
    // The default differs from the stored 1500, so a dropped line would show up as 1000.
    EXPECT_EQ(store.GetInt("GoldCounter", 1000), 1500);
    EXPECT_EQ(store.GetString("LevelPassed"), "0:False,");
    EXPECT_FALSE(store.HasKey("StarTotal"));
    EXPECT_NE(report.find("line 3"), std::string::npos) << report;
}

TEST_F(FileStoreTest, AReadOnlyFolderIsReportedAndTheStoreKeepsRunning) {
    FileStore store(path_);
    store.SetInt("GoldCounter", 1000);
    const std::string saved = ReadFile(path_);
    if (!MakeFolderReadOnly()) {
        GTEST_SKIP() << "cannot make a read-only folder here";
    }

    testing::internal::CaptureStderr();
    store.SetInt("GoldCounter", 800);
    store.SetString("LevelPassed", "0:False,");
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_NE(report.find("cannot save preferences"), std::string::npos) << report;
    // Both saves failed the same way: one line says so, not one per retry.
    EXPECT_EQ(report.find("cannot save preferences"), report.rfind("cannot save preferences")) << report;
    EXPECT_NE(store.FirstSaveFailure().find("cannot create a temporary file"), std::string::npos);
    EXPECT_EQ(store.GetInt("GoldCounter", 0), 800);
    EXPECT_EQ(store.GetString("LevelPassed"), "0:False,");
    EXPECT_EQ(ReadFile(path_), saved);

    MakeFolderWritable();
    store.Flush();  // Retries the whole store at once.
    FileStore reopened(path_);
    EXPECT_EQ(reopened.GetInt("GoldCounter", 0), 800);
    EXPECT_EQ(reopened.GetString("LevelPassed"), "0:False,");
}

TEST_F(FileStoreTest, AFolderThatVanishedIsReportedAndTheNextChangeRetries) {
    // The sub folder does not exist yet and the store does not create it, so the first save has to
    // fail.
    FileStore store(folder_ / "sub" / "prefs.txt");
    testing::internal::CaptureStderr();
    store.SetInt("GoldCounter", 700);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot save preferences"), std::string::npos);
    EXPECT_EQ(store.GetInt("GoldCounter", 0), 700);

    fs::create_directory(folder_ / "sub");
    // A save writes the whole store, so changing LevelIndex also brings the earlier 700 to disk.
    store.SetInt("LevelIndex", 2);
    FileStore reopened(folder_ / "sub" / "prefs.txt");
    EXPECT_EQ(reopened.GetInt("GoldCounter", 0), 700);
    EXPECT_EQ(reopened.GetInt("LevelIndex", 1), 2);
}

TEST_F(FileStoreTest, DefaultPathFollowsXdgDataHomeAndMakesTheFolder) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // The values are copied because setenv may invalidate what getenv returned. Later oldXdg is
    // only tested for null, to tell an unset variable from a set one.
    const std::string savedXdg = oldXdg ? oldXdg : "";
    const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";

    ::setenv("XDG_DATA_HOME", (folder_ / "data").c_str(), 1);
    EXPECT_EQ(DefaultPrefsPath(), folder_ / "data" / "bubblewall" / "prefs.txt");
    EXPECT_TRUE(fs::is_directory(folder_ / "data" / "bubblewall"));

    ::setenv("XDG_DATA_HOME", "relative/path", 1);  // Not absolute: ignored.
    ::setenv("HOME", (folder_ / "home").c_str(), 1);
    EXPECT_EQ(DefaultPrefsPath(), folder_ / "home" / ".local" / "share" / "bubblewall" / "prefs.txt");
    EXPECT_TRUE(fs::is_directory(folder_ / "home" / ".local" / "share" / "bubblewall"));

    // The environment belongs to the whole process, so later tests would inherit these paths. The
    // checks above use EXPECT, which lets a failed one still reach this restore.
    oldXdg ? ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", savedHome.c_str(), 1);
}

// Another program stopped in the middle of a save keeps the folder's lock: the store waits a bounded
// time, names the holder, keeps the change in memory and saves it once the lock is free.
TEST_F(FileStoreTest, AHeldLockIsWaitedForABoundedTimeAndItsHolderNamed) {
    {
        FileStore first(path_);
        first.SetInt("GoldCounter", 1000);
    }
    const int held = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    const std::string holder = "process " + std::to_string(::getpid());

    testing::internal::CaptureStderr();
    FileStore store(path_, std::chrono::milliseconds(100));
    const std::string loadReport = testing::internal::GetCapturedStderr();
    EXPECT_EQ(store.GetInt("GoldCounter", 0), 1000) << "the file is read without the lock";
    EXPECT_NE(loadReport.find(holder), std::string::npos) << loadReport;

    testing::internal::CaptureStderr();
    store.SetInt("GoldCounter", 900);  // without a bound on the wait, this never returns
    testing::internal::GetCapturedStderr();
    EXPECT_NE(store.FirstSaveFailure().find("locked by " + holder), std::string::npos)
        << store.FirstSaveFailure();
    EXPECT_NE(ReadFile(path_).find("i GoldCounter 1000\n"), std::string::npos)
        << "the file was written without the lock";

    ::close(held);
    store.Flush();
    EXPECT_NE(ReadFile(path_).find("i GoldCounter 900\n"), std::string::npos) << "the change was lost";
}

}  // namespace
}  // namespace engine
