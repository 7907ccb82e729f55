// The desktop preference store: a text file (format in prefs_format.h), written through on every change.
//
// - Every change that alters the store replaces the whole file atomically (atomic_file.h), so the file on
//   disk always matches memory after each call and Flush() has nothing left to do, unless a save failed.
// - Loading: a missing file is an empty store. A file that cannot be read as a store (unreadable, wrong
//   header) is renamed to "<name>.unreadable-N" (N the first unused number), reported on stderr, and the
//   store starts empty. If it cannot even be moved aside, the store runs in memory only, so that the file
//   is never overwritten. An unreadable line is reported and skipped; the next save drops it.
// - A save that fails (disk full, read-only folder) is reported on stderr; the value stays in memory and
//   the next change or Flush() tries again with the whole store.
#pragma once

#include <filesystem>

#include "engine/store/memory_store.h"

namespace engine {

class FileStore : public MemoryStore {
public:
    /// Loads the store from `path` (see above). The folder must exist; DefaultPrefsPath makes it.
    explicit FileStore(std::filesystem::path path);

    /// Retries the last save if it failed; otherwise nothing is waiting.
    void Flush() override;
    const std::filesystem::path& Path() const { return path_; }

protected:
    void OnChange() override;

private:
    void Load();
    void MoveAside(const std::string& reason);
    void Save();

    std::filesystem::path path_;
    bool writable_ = true;  // False when a file we could not read is still in the way.
    bool unsaved_ = false;  // True while memory holds changes the file lacks.
};

/// "$XDG_DATA_HOME/bubblewall/prefs.txt", or "~/.local/share/bubblewall/prefs.txt" when XDG_DATA_HOME is
/// unset or not absolute; makes the folder. Empty (and reported) when there is no home folder or the
/// folder cannot be made: the caller then runs on a MemoryStore.
std::filesystem::path DefaultPrefsPath();

}  // namespace engine
