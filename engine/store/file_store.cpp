#include "engine/store/file_store.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <system_error>

#include "engine/core/file_io.h"
#include "engine/core/log.h"
#include "engine/store/atomic_file.h"
#include "engine/store/folder_lock.h"
#include "engine/store/prefs_format.h"

namespace engine {
namespace {

/// The path with every symbolic link along its last part followed, so that a save replaces the file
/// the link points to rather than the link. A loop of links is left as it is: opening it fails and
/// says so.
std::filesystem::path FollowLinks(const std::filesystem::path& path) {
    std::filesystem::path at = path;
    // The limit of 40 hops ends a loop of links.
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code error;
        // A path that does not exist is no link either, so it is returned and a later save can
        // create it.
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(at, error)) || error) {
            return at;
        }
        const std::filesystem::path target = std::filesystem::read_symlink(at, error);
        if (error) {
            return at;
        }
        // A relative target counts from the link's own folder: /a/p.txt pointing to b/q.txt gives
        // /a/b/q.txt.
        at = target.is_absolute() ? target : at.parent_path() / target;
    }
    return path;
}

}  // namespace

FileStore::FileStore(std::filesystem::path path, std::chrono::milliseconds lockWait)
    : path_(std::move(path)), target_(FollowLinks(path_)), lockWait_(lockWait) {
    Load();
}

// Tries again after a save that failed, since unsaved_ is cleared only by a successful one.
void FileStore::Flush() {
    if (unsaved_) {
        Save();
    }
}

void FileStore::OnChange() {
    unsaved_ = true;
    Save();
}

void FileStore::Load() {
    const FolderLock lock(target_, lockWait_);
    if (lock.Held()) {
        RemoveLeftoverTemporaryFiles(target_);  // only safe while no save of another program runs
    } else {
        // Whole files only ever replace each other, so the file still reads as the last complete save.
        LogWarning("preferences " + path_.string() + ": " + lock.Holder() +
                   " has held the lock on its folder for " + std::to_string(lockWait_.count()) +
                   " ms; reading it without the lock");
    }
    const FileRead file = ReadRegularFile(target_.string(), kMaxPrefsBytes);
    switch (file.status) {
        case FileRead::Status::kMissing:
            return;
        case FileRead::Status::kFailed:
            // A folder is somebody's, with whatever it holds: never moved aside nor written over.
            if (file.special || file.folder) {
                writable_ = false;
                Failed("preferences " + path_.string() + " " + file.error + "; changes will not be saved",
                       path_.string() + " " + file.error);
                return;
            }
            MoveAside("cannot be read (" + file.error + ")");
            return;
        case FileRead::Status::kRead:
            break;
    }
    ParsedPreferences parsed = ParsePreferences(file.content);
    if (!parsed.recognised) {
        MoveAside("is not a preference file (its first line is not \"" + std::string(kPrefsHeader) + "\")");
        return;
    }
    for (const std::string& problem : parsed.problems) {
        LogWarning("preferences " + path_.string() + ": " + problem);
    }
    ReplaceEntries(std::move(parsed.entries));
    base_ = Entries();
}

void FileStore::MoveAside(const std::string& reason) {
    std::filesystem::path aside;
    std::error_code lookError;  // A folder we cannot look into fails the rename below, which reports it.
    int n = 1;
    do {
        aside = target_;
        aside += ".unreadable-" + std::to_string(n++);
    } while (std::filesystem::exists(std::filesystem::symlink_status(aside, lookError)));
    if (::rename(target_.c_str(), aside.c_str()) == 0) {
        LogError("preferences " + path_.string() + " " + reason + "; moved it to " + aside.string() +
                 " and started from defaults");
        base_.clear();
        return;
    }
    const int renameError = errno;
    writable_ = false;
    Failed("preferences " + path_.string() + " " + reason + " and cannot be moved aside (" +
               std::strerror(renameError) + "); starting from defaults, and changes will not be saved",
           path_.string() + " " + reason + " and cannot be moved aside");
}

std::optional<std::string> FileStore::TakeInWhatOthersSaved() {
    FileRead file = ReadRegularFile(target_.string(), kMaxPrefsBytes);
    if (file.status == FileRead::Status::kMissing) {
        return std::nullopt;
    }
    if (!file.ok()) {
        if (file.special || file.folder) {
            writable_ = false;
            Failed("preferences " + path_.string() + " " + file.error + " now; changes will not be saved",
                   path_.string() + " " + file.error);
            return std::nullopt;
        }
        MoveAside("cannot be read (" + file.error + ")");
        return std::nullopt;
    }
    // Merged every time, even when the file is what we last wrote or what we would write now: our
    // memory may have lost a win that the file still holds (a game writing from an older copy of its
    // progress), and a file equal to ours may hold another game's stars, not our own.
    ParsedPreferences parsed = ParsePreferences(file.content);
    if (!parsed.recognised) {
        MoveAside("is not a preference file (its first line is not \"" + std::string(kPrefsHeader) + "\")");
        return std::nullopt;
    }
    ReplaceEntries(merge_(base_, parsed.entries, Entries()));
    // What we merged with is now our base, also if the write below fails: merging it again would
    // count our changes twice.
    base_ = std::move(parsed.entries);
    return std::move(file.content);
}

void FileStore::Save() {
    if (!writable_) {
        return;
    }
    const FolderLock lock(target_, lockWait_);
    if (!lock.Held()) {
        const std::string why = "the folder of " + path_.string() + " is locked by " + lock.Holder();
        Failed("cannot save preferences: " + why +
                   " (stopped in the middle of a save?); the change is kept in "
                   "memory and saved with the next one",
               why);
        return;
    }
    std::optional<std::string> stored;
    if (merge_) {
        stored = TakeInWhatOthersSaved();
        if (!writable_) {
            return;
        }
    }
    const std::string text = FormatPreferences(Entries());
    if (stored && *stored == text) {
        unsaved_ = false;  // the file already holds every change
        failing_ = false;
        return;
    }
    if (const Status saved = ReplaceFileAtomically(target_, text, beforeRename_); !saved.ok()) {
        Failed("cannot save preferences: " + saved.error + "; the change is kept in memory only",
               saved.error);
        return;
    }
    unsaved_ = false;
    failing_ = false;
    base_ = Entries();
}

void FileStore::Failed(const std::string& report, const std::string& why) {
    // Every later change retries and would fail the same way: one line until a save gets through.
    if (!failing_)
        LogError(report);
    failing_ = true;
    if (firstFailure_.empty()) {
        firstFailure_ = why;
    }
}

std::filesystem::path DefaultPrefsPath() {
    std::filesystem::path dataHome;
    const char* xdgDataHome = std::getenv("XDG_DATA_HOME");
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    if (xdgDataHome && *xdgDataHome && std::filesystem::path(xdgDataHome).is_absolute()) {
        dataHome = xdgDataHome;
    } else {
        const char* home = std::getenv("HOME");
        // Without a usable HOME, the user database supplies the folder; it may have no entry for
        // this user, hence the null check.
        if (!home || !*home) {
            const passwd* user = ::getpwuid(::getuid());
            home = user ? user->pw_dir : nullptr;
        }
        if (!home || !*home) {
            LogError("no home folder: preferences will not be saved");
            return {};
        }
        dataHome = std::filesystem::path(home) / ".local" / "share";
    }
    // With HOME=/home/u and no XDG_DATA_HOME, the result is
    // /home/u/.local/share/bubblewall/prefs.txt. An empty path is returned when no folder can be
    // found or made.
    const std::filesystem::path folder = dataHome / "bubblewall";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        LogError("cannot make the folder " + folder.string() + " (" + error.message() +
                 "): preferences will not be saved");
        return {};
    }
    return folder / "prefs.txt";
}

}  // namespace engine
