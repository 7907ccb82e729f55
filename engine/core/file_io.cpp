/*
 * Writes whole files and reads regular files up to a size cap, handing failures back in the
 * returned value. ReadRegularFile opens the path first and then examines the open descriptor, so
 * the checks and the reading concern the same file even if the path is replaced meanwhile.
 * CannotRead turns its result into a message.
 */
#include "engine/core/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace engine {

Status WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    // Cleared so that an error left by an earlier call is not given as the reason. If it is still
    // 0 after a failure, the message goes without one.
    errno = 0;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so a full disk may show only here. The stream keeps
    // its failed state, so the one check below covers opening, writing and closing.
    file.close();
    if (!file)
        return Status::Failed("cannot write " + path +
                              (errno ? std::string(": ") + std::strerror(errno) : ""));
    return Status::Ok();
}

namespace {

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode))
        return "is a folder, not a file";
    if (S_ISFIFO(mode))
        return "is a FIFO, not a file";
    if (S_ISSOCK(mode))
        return "is a socket, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "is a device, not a file";
    return "is not a regular file";
}

}  // namespace

FileRead ReadRegularFile(const std::string& path, size_t maxBytes) {
    FileRead result;
    // O_NONBLOCK so that a FIFO cannot hold up the open itself; fstat then refuses it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) {
            result.status = FileRead::Status::kMissing;
        } else {
            result.error = std::strerror(errno);
        }
        return result;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        result.error = std::strerror(errno);
        ::close(fd);
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.error = KindOf(info.st_mode);
        // A folder sets `folder` and any other kind that is not a regular file sets `special`,
        // never both.
        result.special = !S_ISDIR(info.st_mode);
        result.folder = S_ISDIR(info.st_mode);
        ::close(fd);
        return result;
    }
    const std::string tooLarge = "is larger than " + std::to_string(maxBytes) + " bytes";
    // A file of exactly maxBytes is accepted.
    if (static_cast<uintmax_t>(info.st_size) > maxBytes) {
        result.error = tooLarge;
        ::close(fd);
        return result;
    }
    // The size may change while we read, so the cap holds on what is read, not on what stat said.
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        // An interrupted read has taken nothing, so it is simply tried again.
        if (got < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (got < 0) {
            result.error = std::strerror(errno);
            result.content.clear();
            ::close(fd);
            return result;
        }
        if (got == 0)
            break;
        result.content.append(buffer, static_cast<size_t>(got));
        // Checked after each block, so the content passes the cap by at most one buffer before it
        // is dropped. A failed read hands over no partial content.
        if (result.content.size() > maxBytes) {
            result.error = tooLarge;
            result.content.clear();
            ::close(fd);
            return result;
        }
    }
    ::close(fd);
    result.status = FileRead::Status::kRead;
    return result;
}

std::string CannotRead(const std::string& what, const std::string& path, const FileRead& read) {
    // The missing status is tested first because that path leaves `error` empty. For "scene" and
    // "a.txt" it gives "cannot read the scene a.txt: no such file".
    const std::string why = read.status == FileRead::Status::kMissing ? "no such file"
                            : read.error.empty()                      ? "cannot be read"
                                                                      : read.error;
    return "cannot read the " + what + " " + path + ": " + why;
}

}  // namespace engine
