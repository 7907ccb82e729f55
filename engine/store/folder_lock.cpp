#include "engine/store/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <thread>

namespace engine {
namespace {

/// The process that holds a flock on the file with this device and inode, from /proc/locks
/// ("1: FLOCK  ADVISORY  WRITE 1234 08:01:5678 0 EOF"); 0 when none is listed.
long LockHolder(dev_t device, ino_t inode) {
    std::ifstream locks("/proc/locks");
    std::string line;
    while (std::getline(locks, line)) {
        std::istringstream fields(line);
        std::string number, kind, mode, access, where;
        long pid = 0;
        if (!(fields >> number >> kind) || kind != "FLOCK")
            continue;
        if (!(fields >> mode >> access >> pid >> where))
            continue;
        unsigned major = 0, minor = 0;
        unsigned long long node = 0;
        if (std::sscanf(where.c_str(), "%x:%x:%llu", &major, &minor, &node) == 3 && major == major(device) &&
            minor == minor(device) && node == inode) {
            return pid;
        }
    }
    return 0;
}

std::string ProcessName(long pid) {
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

}  // namespace

FolderLock::FolderLock(const std::filesystem::path& file, std::chrono::milliseconds wait) {
    std::filesystem::path folder = file.parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) {
        return;
    }
    // A program stopped (Ctrl-Z) in the middle of a save keeps the lock: never wait for it forever.
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) {
            return;  // a folder that cannot be locked: go on without
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            held_ = false;
            struct stat info {};
            const long pid = ::fstat(fd_, &info) == 0 ? LockHolder(info.st_dev, info.st_ino) : 0;
            const std::string name = pid > 0 ? ProcessName(pid) : std::string();
            holder_ = pid <= 0 ? "another process"
                               : "process " + std::to_string(pid) + (name.empty() ? "" : " (" + name + ")");
            ::close(fd_);
            fd_ = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) {
        ::close(fd_);  // Closing releases the lock.
    }
}

}  // namespace engine
