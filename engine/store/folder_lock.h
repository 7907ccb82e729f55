// An advisory lock on a folder (flock), so that two programs on one preference file take turns to
// read and replace it. POSIX; the holder is named from Linux's /proc.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>

namespace engine {

/// How long a preference file's store waits for the other program's lock before it gives up.
inline constexpr std::chrono::milliseconds kFolderLockWait{5000};

class FolderLock {
public:
    /// Locks the folder `file` lies in, waiting at most `wait` for another holder to let go. Where the
    /// folder cannot be locked at all (some network file systems), it goes on without the lock and
    /// Held() is true: there is nobody to wait for.
    FolderLock(const std::filesystem::path& file, std::chrono::milliseconds wait);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    /// False when another process held the lock for the whole wait.
    bool Held() const { return held_; }
    /// Who holds it when Held() is false: "process 1234 (bubblewall)", or "another process" when the
    /// system does not say.
    const std::string& Holder() const { return holder_; }

private:
    int fd_ = -1;
    bool held_ = true;
    std::string holder_;
};

}  // namespace engine
