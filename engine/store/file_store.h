// The desktop preference store: a text file (format in prefs_format.h), written through on every change.
//
// - Every change that alters the store replaces the whole file atomically (atomic_file.h), so the file on
//   disk always matches memory after each call and Flush() has nothing left to do, unless a save failed.
// - Loading: a missing file is an empty store. A file that cannot be read as a store (unreadable, wrong
//   header, larger than kMaxPrefsBytes) is renamed to "<name>.unreadable-N" (N the first unused number),
//   reported on stderr, and the store starts empty. If it cannot even be moved aside, the store runs in
//   memory only, so that the file is never overwritten. A folder, FIFO, socket or device at the path is
//   never opened for a blocking read nor touched: the store runs in memory only. An unreadable line is
//   reported and skipped; the next save drops it.
// - Temporary files that a killed run left beside the file ("<name>.tmp-XXXXXX", atomic_file.h's
//   pattern, and nothing else) are removed at load.
// - A symbolic link at the path is followed: the file it points to is read and replaced (its temporary
//   file made in the target's folder), and the link stays a link.
// - A save that fails (disk full, read-only folder) is reported on stderr (once, not again for each retry
//   that fails, until a save goes through) and in FirstSaveFailure(); the value stays in memory and the
//   next change or Flush() tries again with the whole store.
// - Two programs on one file: loads and saves hold an advisory lock on the file's folder (flock), waiting
//   at most the constructor's lockWait for it: a save that cannot get it fails as above, naming the
//   process that holds it; a load then reads the file without it (and leaves temporary files be). And
//   with a merge set (SetMerge), every save merges the file's content into memory first, so that neither
//   program undoes what the other saved, not even when a program writes from an older copy of its
//   progress; a file that already holds the merged content is not rewritten.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/store/folder_lock.h"
#include "engine/store/memory_store.h"

namespace engine {

/// The largest preference file read: a full save is about 40 KB.
inline constexpr size_t kMaxPrefsBytes = 4u << 20;

/// What a save writes when the file holds `stored`, saved by another program after this store last read
/// or wrote `base`, while this store holds `ours`. All three are sorted by key; so must the result be.
using StoreMerge = std::function<std::vector<PreferenceEntry>(const std::vector<PreferenceEntry>& base,
                                                              const std::vector<PreferenceEntry>& stored,
                                                              const std::vector<PreferenceEntry>& ours)>;

class FileStore : public MemoryStore {
public:
    /// Loads the store from `path` (see above). The folder must exist; DefaultPrefsPath makes it.
    /// Waits at most `lockWait` for another program's lock on the folder (folder_lock.h).
    explicit FileStore(std::filesystem::path path, std::chrono::milliseconds lockWait = kFolderLockWait);

    /// Retries the last save if it failed; otherwise nothing is waiting.
    void Flush() override;
    std::string FirstSaveFailure() const override { return firstFailure_; }
    /// The path given (a link stays the link).
    const std::filesystem::path& Path() const { return path_; }
    /// Sets how a save takes in what another program saved meanwhile. Without one, a save writes this
    /// store's content as it is, over whatever the file holds.
    void SetMerge(StoreMerge merge) { merge_ = std::move(merge); }
    /// Runs in every save between the temporary file and its rename (ReplaceFileAtomically's
    /// `beforeRename`): for the kill test, which kills saves there.
    void SetBeforeRename(std::function<void()> hook) { beforeRename_ = std::move(hook); }

protected:
    void OnChange() override;

private:
    void Load();
    void MoveAside(const std::string& reason);
    /// Merges the file into memory; returns the file's text when it read as a store.
    std::optional<std::string> TakeInWhatOthersSaved();
    void Save();
    /// Reports a failure on stderr, unless the last one is not yet mended by a save that went through,
    /// and keeps `why`, the short form, when it is the first.
    void Failed(const std::string& report, const std::string& why);

    std::filesystem::path path_;
    std::filesystem::path target_;  // path_ with its symbolic links followed: the file read and replaced
    std::chrono::milliseconds lockWait_;
    StoreMerge merge_;
    std::function<void()> beforeRename_;
    std::vector<PreferenceEntry> base_;  // what this store last read from or wrote to the file
    bool writable_ = true;               // False when what is at the path must not be written over.
    bool unsaved_ = false;               // True while memory holds changes the file lacks.
    bool failing_ = false;               // True from a failure until a save goes through.
    std::string firstFailure_;
};

/// "$XDG_DATA_HOME/bubblewall/prefs.txt", or "~/.local/share/bubblewall/prefs.txt" when XDG_DATA_HOME is
/// unset or not absolute; makes the folder. Empty (and reported) when there is no home folder or the
/// folder cannot be made: the caller then runs on a MemoryStore.
std::filesystem::path DefaultPrefsPath();

}  // namespace engine
