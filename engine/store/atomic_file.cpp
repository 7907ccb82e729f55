/*
 * Replaces a file in one step and clears up temporaries that an interrupted replacement left
 * behind. New content goes to a uniquely named sibling file, which is written, synced and closed
 * before a rename puts it in place. The first error is kept in a string, and once it is set the
 * later steps are skipped and the temporary is deleted. The cleanup recognises leftovers purely by
 * the name pattern used when creating them, so the two must change together.
 */
#include "engine/store/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

// Takes the error number by value, so building the text cannot change which error is reported.
std::string Failure(std::string_view what, const std::filesystem::path& path, int error) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(error);
}

// write() may accept only part of the data, so this loops on the rest: if 4 of 10 bytes go out,
// the next call offers the remaining 6. Empty content succeeds without a write.
bool WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        content.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

}  // namespace

Status ReplaceFileAtomically(const std::filesystem::path& path, std::string_view content,
                             const std::function<void()>& beforeRename) {
    // The temporary shares the target's folder because rename() cannot cross file systems. mkstemp
    // overwrites the six X's in place, hence the mutable, null-terminated buffer below.
    const std::string pattern = path.string() + ".tmp-XXXXXX";
    std::vector<char> tempName(pattern.begin(), pattern.end());
    tempName.push_back('\0');
    const int fd = ::mkstemp(tempName.data());
    if (fd < 0) {
        return Status::Failed(Failure("cannot create a temporary file beside", path, errno));
    }
    const std::filesystem::path tempPath(tempName.data());

    std::string error;
    if (!WriteAll(fd, content)) {
        error = Failure("cannot write", tempPath, errno);
    } else if (::fsync(fd) != 0) {
        error = Failure("cannot sync", tempPath, errno);
    }
    // close() can report a delayed write error, so it counts too.
    if (::close(fd) != 0 && error.empty()) {
        error = Failure("cannot close", tempPath, errno);
    }
    if (error.empty() && beforeRename) {
        beforeRename();
    }
    if (error.empty() && ::rename(tempPath.c_str(), path.c_str()) != 0) {
        error = Failure("cannot rename the temporary file over", path, errno);
    }
    if (!error.empty()) {
        ::unlink(tempPath.c_str());
        return Status::Failed(error);
    }

    // The new content is in place; syncing the folder makes the rename itself survive a power cut. Some
    // file systems cannot sync a folder, which is not worth failing the save for.
    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0 || ::fsync(folderFd) != 0) {
        LogWarning(Failure("cannot sync the folder", folder, errno));
    }
    if (folderFd >= 0) {
        ::close(folderFd);
    }
    return Status::Ok();
}

int RemoveLeftoverTemporaryFiles(const std::filesystem::path& path) {
    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    const std::string prefix = path.filename().string() + ".tmp-";
    std::error_code error;
    std::filesystem::directory_iterator items(folder, error);
    if (error) {
        return 0;  // A folder we cannot list has nothing we could remove either; the save reports it.
    }
    int removed = 0;
    for (const auto& item : items) {
        const std::string name = item.path().filename().string();
        // The 6 matches the X's in the mkstemp pattern: for "prefs.txt" the prefix has 14
        // characters, so only 20-character names pass.
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) {
            continue;
        }
        bool ours = true;
        for (size_t i = prefix.size(); i < name.size(); ++i) {
            ours = ours && std::isalnum(static_cast<unsigned char>(name[i]));
        }
        std::error_code kindError;
        // is_regular_file follows links, so a link to a regular file needs the separate symlink
        // test to be skipped.
        if (!ours || !item.is_regular_file(kindError) || item.is_symlink(kindError)) {
            continue;
        }
        if (::unlink(item.path().c_str()) == 0) {
            ++removed;
        }
    }
    return removed;
}

}  // namespace engine
