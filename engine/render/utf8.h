// UTF-8 to code points, for text layout.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

/// Code point shown for a malformed byte sequence.
inline constexpr uint32_t kReplacementCharacter = 0xFFFD;

/// Decodes UTF-8. Each malformed, overlong or truncated sequence becomes one U+FFFD, so bad input
/// never stops a label from drawing.
std::vector<uint32_t> DecodeUtf8(std::string_view text);

}  // namespace engine
