// Whole-file reads and writes: the encoders that save what they make (PNG, WAV), and every file the
// programs read from outside (scripts, layouts, the preference file).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/status.h"

namespace engine {

/// Writes `bytes` to `path`, replacing the file; on failure, "cannot write PATH: why".
Status WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);

/// What ReadRegularFile found.
struct FileRead {
    enum class Status { kRead, kMissing, kFailed };
    Status status = Status::kFailed;
    std::string content;  ///< the whole file when kRead
    std::string error;    ///< why, when kFailed ("is a folder", "is larger than 1048576 bytes", errno's text)
    bool special = false;  ///< kFailed because the path is a FIFO, socket or device
    bool folder = false;   ///< kFailed because the path is a folder

    bool ok() const { return status == Status::kRead; }
};

/// The one shape of every message about a file that could not be read: "cannot read the WHAT PATH:
/// why" (`what` names the file's part, "script", "layout"; why is "no such file" when it is missing).
std::string CannotRead(const std::string& what, const std::string& path, const FileRead& read);

/// Reads the whole file at `path` (a symbolic link is followed), refusing anything but a regular file:
/// a folder, FIFO, socket or device is kFailed at once, never a blocking open or an endless read. A file
/// of more than `maxBytes` bytes is kFailed too, after reading at most `maxBytes` + 1 of them. A missing
/// file is kMissing.
FileRead ReadRegularFile(const std::string& path, size_t maxBytes);

}  // namespace engine
