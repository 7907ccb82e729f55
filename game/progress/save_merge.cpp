#include "game/progress/save_merge.h"

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <string>

#include "game/frontend/loading.h"

namespace game {

namespace {

using Map = std::map<std::string, engine::PreferenceValue, std::less<>>;

Map ToMap(const SaveContents& entries) {
    return Map(entries.begin(), entries.end());
}

std::optional<engine::PreferenceValue> Find(const Map& map, const std::string& key) {
    const auto it = map.find(key);
    if (it == map.end())
        return std::nullopt;
    return it->second;
}

// Null for an absent key and for a value that isn't text. The pointer reaches into the optional
// passed in, so callers keep that optional in a named local; a temporary would leave it dangling.
const std::string* TextOf(const std::optional<engine::PreferenceValue>& value) {
    return value ? std::get_if<std::string>(&*value) : nullptr;
}

constexpr const char* kPassedKey = "LevelPassed";
constexpr const char* kStarsKey = "AdditionalIntData";
constexpr const char* kLevelKey = "LevelIndex";
constexpr const char* kStarTotalKey = "StarTotal";

int IntOr(const Map& map, const std::string& key, int fallback) {
    const auto value = Find(map, key);
    return value && std::holds_alternative<int>(*value) ? std::get<int>(*value) : fallback;
}

/// The chest's stars: what is stored plus what this game won or spent since `base`, so that a star
/// won in either game and a claim made in either both count. A missing total counts as none; the
/// sum never goes below none (two games claiming the same chest) nor past the int range.
void MergeStarTotal(const Map& base, const Map& stored, const Map& ours, Map& out) {
    if (!Find(stored, kStarTotalKey) && !Find(ours, kStarTotalKey))
        return;
    const long long change =
        static_cast<long long>(IntOr(ours, kStarTotalKey, 0)) - IntOr(base, kStarTotalKey, 0);
    const long long total = std::clamp(IntOr(stored, kStarTotalKey, 0) + change, 0LL,
                                       static_cast<long long>(std::numeric_limits<int>::max()));
    out[kStarTotalKey] = static_cast<int>(total);
}

/// The two level record texts, merged entry by entry (a side without them counts as having won
/// nothing); leaves `out` alone where neither side has a "LevelPassed" text.
void MergeLevelRecord(const Map& stored, const Map& ours, Map& out) {
    const auto storedPassedValue = Find(stored, kPassedKey);
    const auto ourPassedValue = Find(ours, kPassedKey);
    const std::string* storedPassed = TextOf(storedPassedValue);
    const std::string* ourPassed = TextOf(ourPassedValue);
    if (!storedPassed && !ourPassed)
        return;
    std::vector<bool> passed = storedPassed ? Loading::DecodeLevelPassed(*storedPassed) : std::vector<bool>{};
    const std::vector<bool> otherPassed =
        ourPassed ? Loading::DecodeLevelPassed(*ourPassed) : std::vector<bool>{};
    const auto storedStarsValue = Find(stored, kStarsKey);
    const auto ourStarsValue = Find(ours, kStarsKey);
    const std::string* storedStars = TextOf(storedStarsValue);
    const std::string* ourStars = TextOf(ourStarsValue);
    std::vector<int> stars = storedStars ? Loading::DecodeAdditionalInt(*storedStars) : std::vector<int>{};
    const std::vector<int> otherStars =
        ourStars ? Loading::DecodeAdditionalInt(*ourStars) : std::vector<int>{};

    // Both vectors grow before the loops, which index them by the other side's length. With stored
    // stars 3,1, our stars 2,2,1 and three levels, the stars become 3,1,0 and then 3,2,1.
    const size_t length = std::max(passed.size(), otherPassed.size());
    passed.resize(length, false);
    stars.resize(std::max(length, stars.size()), 0);
    for (size_t i = 0; i < otherPassed.size(); ++i) passed[i] = passed[i] || otherPassed[i];
    for (size_t i = 0; i < otherStars.size() && i < stars.size(); ++i)
        stars[i] = std::max(stars[i], otherStars[i]);
    out[kPassedKey] = Loading::EncodeLevelPassed(passed);
    out[kStarsKey] = Loading::EncodeAdditionalInt(stars, length);
}

}  // namespace

SaveContents MergeSaves(const SaveContents& base, const SaveContents& stored, const SaveContents& ours) {
    const Map baseMap = ToMap(base);
    const Map storedMap = ToMap(stored);
    const Map ourMap = ToMap(ours);

    // The latest change for every key either side knows.
    Map out;
    auto keep = [&](const std::string& key) {
        const auto ourValue = Find(ourMap, key);
        const bool oursChanged = ourValue != Find(baseMap, key);
        const auto value = oursChanged ? ourValue : Find(storedMap, key);
        if (value)
            out[key] = *value;
    };
    for (const auto& [key, value] : storedMap) keep(key);
    for (const auto& [key, value] : ourMap) keep(key);
    for (const auto& [key, value] : baseMap) keep(key);

    // Progress only moves forward.
    MergeLevelRecord(storedMap, ourMap, out);
    MergeStarTotal(baseMap, storedMap, ourMap, out);
    for (const Map* side : {&storedMap, &ourMap}) {
        const auto level = Find(*side, kLevelKey);
        if (!level || !std::holds_alternative<int>(*level))
            continue;
        const auto merged = Find(out, kLevelKey);
        if (!merged || !std::holds_alternative<int>(*merged) ||
            std::get<int>(*merged) < std::get<int>(*level)) {
            out[kLevelKey] = *level;
        }
    }
    return SaveContents(out.begin(), out.end());
}

}  // namespace game
