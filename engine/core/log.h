// Diagnostics for the engine and tools: one line to stderr. The game itself reports nothing.
#pragma once

#include <string_view>

namespace engine {

void LogWarning(std::string_view message);
void LogError(std::string_view message);

}  // namespace engine
