// Generational handles to scene nodes. A handle is an index plus a generation, passed by value;
// the zero handle is null, and a handle to a destroyed node reads as empty (IsAlive is false),
// so a slot that "holds a destroyed object" and an empty slot look the same to the game.
#pragma once

#include <cstdint>
#include <functional>

namespace engine {

struct NodeRef {
    uint32_t index = 0;  ///< 0 is the null handle
    uint32_t generation = 0;

    constexpr bool IsNull() const { return index == 0; }
    constexpr bool operator==(const NodeRef&) const = default;
};

}  // namespace engine

template <>
struct std::hash<engine::NodeRef> {
    size_t operator()(const engine::NodeRef& r) const noexcept {
        return std::hash<uint64_t>{}((static_cast<uint64_t>(r.generation) << 32) | r.index);
    }
};
