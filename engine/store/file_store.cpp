#include "engine/store/file_store.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <system_error>

#include "engine/core/log.h"
#include "engine/store/atomic_file.h"
#include "engine/store/prefs_format.h"

namespace engine {
namespace {

enum class ReadResult { kRead, kMissing, kFailed };

ReadResult ReadWholeFile(const std::filesystem::path& path, std::string& content, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) {
            return ReadResult::kMissing;
        }
        error = std::strerror(errno);
        return ReadResult::kFailed;
    }
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            error = std::strerror(errno);
            ::close(fd);
            return ReadResult::kFailed;
        }
        if (got == 0) {
            break;
        }
        content.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    return ReadResult::kRead;
}

}  // namespace

FileStore::FileStore(std::filesystem::path path) : path_(std::move(path)) {
    Load();
}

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
    std::string content;
    std::string error;
    switch (ReadWholeFile(path_, content, error)) {
        case ReadResult::kMissing:
            return;
        case ReadResult::kFailed:
            MoveAside("cannot be read (" + error + ")");
            return;
        case ReadResult::kRead:
            break;
    }
    ParsedPreferences parsed = ParsePreferences(content);
    if (!parsed.recognised) {
        MoveAside("is not a preference file (its first line is not \"" + std::string(kPrefsHeader) + "\")");
        return;
    }
    for (const std::string& problem : parsed.problems) {
        LogWarning("preferences " + path_.string() + ": " + problem);
    }
    ReplaceEntries(std::move(parsed.entries));
}

void FileStore::MoveAside(const std::string& reason) {
    std::filesystem::path aside;
    std::error_code lookError;  // A folder we cannot look into fails the rename below, which reports it.
    int n = 1;
    do {
        aside = path_;
        aside += ".unreadable-" + std::to_string(n++);
    } while (std::filesystem::exists(aside, lookError));
    if (::rename(path_.c_str(), aside.c_str()) == 0) {
        LogError("preferences " + path_.string() + " " + reason + "; moved it to " + aside.string() +
                 " and started from defaults");
        return;
    }
    const int renameError = errno;
    writable_ = false;
    LogError("preferences " + path_.string() + " " + reason + " and cannot be moved aside (" +
             std::strerror(renameError) + "); starting from defaults, and changes will not be saved");
}

void FileStore::Save() {
    if (!writable_) {
        return;
    }
    const std::string error = ReplaceFileAtomically(path_, FormatPreferences(Entries()));
    if (!error.empty()) {
        LogError("cannot save preferences: " + error + "; the change is kept in memory only");
        return;
    }
    unsaved_ = false;
}

std::filesystem::path DefaultPrefsPath() {
    std::filesystem::path dataHome;
    const char* xdgDataHome = std::getenv("XDG_DATA_HOME");
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    if (xdgDataHome && *xdgDataHome && std::filesystem::path(xdgDataHome).is_absolute()) {
        dataHome = xdgDataHome;
    } else {
        const char* home = std::getenv("HOME");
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
