// Writing a whole file of bytes, for the encoders that save what they make (PNG, WAV).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// Writes `bytes` to `path`, replacing the file. On failure logs a warning and returns false.
bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace engine
