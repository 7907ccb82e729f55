// Whole-file replacement that a crash cannot tear. POSIX only.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/status.h"

namespace engine {

/// Replaces the file at `path` with `content` so that the file is always either the old or the new
/// complete content: writes a temporary file beside it ("<name>.tmp-XXXXXX"), fsyncs it, renames it over
/// `path`, then fsyncs the folder. On failure says what failed ("cannot sync PATH: why"); `path`
/// is then untouched and the temporary file removed. A temporary file left by a crash is never read.
/// `beforeRename`, when given, runs once the temporary file is written and synced, just before the
/// rename: a seam for the kill test to land a kill there.
Status ReplaceFileAtomically(const std::filesystem::path& path, std::string_view content,
                             const std::function<void()>& beforeRename = {});

/// Removes the temporary files that ReplaceFileAtomically calls cut short by a kill left beside `path`:
/// regular files named "<name>.tmp-" and six letters or digits, nothing else. Only safe while no save
/// to `path` runs (FileStore holds its folder lock). Returns how many it removed.
int RemoveLeftoverTemporaryFiles(const std::filesystem::path& path);

}  // namespace engine
