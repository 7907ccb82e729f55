// Small command-line helpers the programs share.
#pragma once

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>

#include "engine/core/status.h"

namespace app {

/// Reads "WxH" (e.g. "1080x1920") into two positive whole numbers; false when the text is not that.
inline bool ParseSize(const std::string& text, int& width, int& height) {
    int w = 0, h = 0;
    char x = 0;
    std::istringstream in(text);
    if (!(in >> w >> x >> h) || (x != 'x' && x != 'X') || w <= 0 || h <= 0 || !in.eof())
        return false;
    width = w;
    height = h;
    return true;
}

/// Reads a seed: a whole number from 0 to 18446744073709551615 in decimal digits only (no sign, no
/// spaces); false for anything else, so that "-1" or a longer number is refused rather than wrapped.
inline bool ParseSeed(const std::string& text, uint64_t& seed) {
    uint64_t value = 0;
    const char* end = text.data() + text.size();
    if (text.empty() || text.front() < '0' || text.front() > '9')
        return false;
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || at != end)
        return false;
    seed = value;
    return true;
}

/// Whether `path` can be a preference file, before it is even opened: a folder cannot (the store
/// would refuse it and run in memory), and the error says so ("is a folder, not a file").
inline engine::Status CheckPrefsPath(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error) ? engine::Status::Failed("is a folder, not a file")
                                                      : engine::Status::Ok();
}

/// The --help text of a seed option's bounds.
inline constexpr const char* kSeedBounds = "a whole number from 0 to 18446744073709551615";

}  // namespace app
