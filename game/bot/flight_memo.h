// Flight plans kept by their aim path, so that the boards a player looks at share the walks of the
// paths they have in common: a shot that lands away from an aim's path leaves that path as it was.
#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>

#include "game/rules/rules.h"

namespace game::bot {

/// Plans by their path's points and the launch point. One game and its copies share one memo (on
/// one thread: it is not locked); it forgets everything once it holds kMostPlans.
class FlightMemo {
public:
    static constexpr size_t kMostPlans = 20000;

    /// The plan of `path` on `board`: worked out the first time the path is seen.
    const rules::FlightPlan& PlanFor(const rules::Board& board, const rules::AimPath& path);

private:
    struct Key {
        engine::Vec3 loaded;
        int count = 0;
        std::array<engine::Vec2, rules::AimPath::kMaxPoints> points{};
        bool operator==(const Key& o) const;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    std::unordered_map<Key, rules::FlightPlan, KeyHash> plans_;
};

}  // namespace game::bot
