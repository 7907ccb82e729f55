/*
 * Prints diagnostics to stderr; the explicit length is needed because a string_view need not end
 * in NUL.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace engine {

void LogWarning(std::string_view message) {
    std::fprintf(stderr, "bubblewall: warning: %.*s\n", static_cast<int>(message.size()), message.data());
}

void LogError(std::string_view message) {
    std::fprintf(stderr, "bubblewall: error: %.*s\n", static_cast<int>(message.size()), message.data());
}

}  // namespace engine
