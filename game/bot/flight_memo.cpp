/*
 * Finds a path's flight plan by the exact bits of its launch point and points, and has the rules
 * work one out only on a miss.
 */
#include "game/bot/flight_memo.h"

#include "engine/core/float_bits.h"

namespace game::bot {

namespace {

/// Keys compare the floats' bits: a plan is shared only by paths through the very same points.
bool SameBits(float a, float b) {
    // Unlike ==, this tells 0.0 from -0.0 and lets a NaN match itself, in step with the hash,
    // which mixes the same bits.
    return engine::FloatBits(a) == engine::FloatBits(b);
}

}  // namespace

bool FlightMemo::Key::operator==(const Key& o) const {
    if (count != o.count || !SameBits(loaded.x, o.loaded.x) || !SameBits(loaded.y, o.loaded.y) ||
        !SameBits(loaded.z, o.loaded.z))
        return false;
    for (int i = 0; i < count; ++i) {
        const engine::Vec2 a = points[static_cast<size_t>(i)], b = o.points[static_cast<size_t>(i)];
        if (!SameBits(a.x, b.x) || !SameBits(a.y, b.y))
            return false;
    }
    return true;
}

size_t FlightMemo::KeyHash::operator()(const Key& k) const {
    uint64_t h = 14695981039346656037ull;  // FNV-1a over the bits
    auto mix = [&](float f) {
        h ^= engine::FloatBits(f);
        h *= 1099511628211ull;
    };
    // The launch point's z is left out: keys that differ only there collide, and operator== parts
    // them.
    mix(k.loaded.x);
    mix(k.loaded.y);
    for (int i = 0; i < k.count; ++i) {
        mix(k.points[static_cast<size_t>(i)].x);
        mix(k.points[static_cast<size_t>(i)].y);
    }
    return static_cast<size_t>(h);
}

const rules::FlightPlan& FlightMemo::PlanFor(const rules::Board& board, const rules::AimPath& path) {
    Key key;
    key.loaded = board.LoadedWorld();
    key.count = path.count;
    for (int i = 0; i < path.count; ++i)
        key.points[static_cast<size_t>(i)] = path.points[static_cast<size_t>(i)];
    if (const auto known = plans_.find(key); known != plans_.end())
        return known->second;
    // With 20000 plans held, the next new path empties the map, which ends every reference
    // returned earlier.
    if (plans_.size() >= kMostPlans)
        plans_.clear();
    // Filled in place; later inserts may rehash but don't move it.
    rules::FlightPlan& plan = plans_[key];
    rules::PlanFlight(board, path, plan);
    return plan;
}

}  // namespace game::bot
