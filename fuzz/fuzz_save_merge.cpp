// The merge of two games' saves: any three stores (base, stored, ours) merge without a crash into a
// sorted store that keeps every level won on either side with its best stars, the higher level
// reached, the star total as the stored one plus our change (within 0 and the int range), and that
// writes out and reads back as itself. The input is three preference texts without their header,
// parted by a byte 0x01.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/store/memory_store.h"
#include "engine/store/prefs_format.h"
#include "game/frontend/loading.h"
#include "game/progress/save_merge.h"

namespace {

using game::SaveContents;

SaveContents Store(std::string_view text) {
    const engine::ParsedPreferences parsed =
        engine::ParsePreferences(std::string(engine::kPrefsHeader) + "\n" + std::string(text));
    return engine::MemoryStore(parsed.entries).Entries();  // sorted, one entry per key
}

const engine::PreferenceValue* Find(const SaveContents& save, const std::string& key) {
    for (const auto& [k, v] : save) {
        if (k == key)
            return &v;
    }
    return nullptr;
}

const std::string* Text(const SaveContents& save, const std::string& key) {
    const engine::PreferenceValue* value = Find(save, key);
    return value ? std::get_if<std::string>(value) : nullptr;
}

long long Int(const SaveContents& save, const std::string& key) {
    const engine::PreferenceValue* value = Find(save, key);
    const int* number = value ? std::get_if<int>(value) : nullptr;
    return number ? *number : 0;
}

void Check(bool ok) {
    if (!ok)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t first = input.find('\x01');
    const size_t second = first == std::string_view::npos ? first : input.find('\x01', first + 1);
    if (second == std::string_view::npos)
        return 0;
    const SaveContents base = Store(input.substr(0, first));
    const SaveContents stored = Store(input.substr(first + 1, second - first - 1));
    const SaveContents ours = Store(input.substr(second + 1));
    const SaveContents merged = game::MergeSaves(base, stored, ours);

    for (size_t i = 1; i < merged.size(); ++i) Check(merged[i - 1].first < merged[i].first);

    const std::string* mergedPassed = Text(merged, "LevelPassed");
    const std::vector<bool> passed =
        mergedPassed ? game::Loading::DecodeLevelPassed(*mergedPassed) : std::vector<bool>{};
    const std::string* mergedStars = Text(merged, "AdditionalIntData");
    const std::vector<int> stars =
        mergedStars ? game::Loading::DecodeAdditionalInt(*mergedStars) : std::vector<int>{};
    for (const SaveContents* side : {&stored, &ours}) {
        const std::string* sidePassed = Text(*side, "LevelPassed");
        if (!sidePassed)
            continue;
        Check(mergedPassed != nullptr);
        const std::vector<bool> won = game::Loading::DecodeLevelPassed(*sidePassed);
        for (size_t level = 0; level < won.size(); ++level)
            Check(!won[level] || (level < passed.size() && passed[level]));
        const std::string* sideStars = Text(*side, "AdditionalIntData");
        const std::vector<int> best =
            sideStars ? game::Loading::DecodeAdditionalInt(*sideStars) : std::vector<int>{};
        // The stars of the levels the record covers; a star text longer than its record is cut to it.
        for (size_t level = 0; level < best.size() && level < passed.size(); ++level)
            Check(level < stars.size() && stars[level] >= best[level]);
    }
    for (const SaveContents* side : {&stored, &ours}) {
        const engine::PreferenceValue* level = Find(*side, "LevelIndex");
        if (level && std::holds_alternative<int>(*level))
            Check(Int(merged, "LevelIndex") >= std::get<int>(*level));
    }
    if (Find(stored, "StarTotal") || Find(ours, "StarTotal")) {
        const long long expected = Int(stored, "StarTotal") + Int(ours, "StarTotal") - Int(base, "StarTotal");
        Check(Int(merged, "StarTotal") == std::clamp(expected, 0LL, static_cast<long long>(INT_MAX)));
    }

    const engine::ParsedPreferences again = engine::ParsePreferences(engine::FormatPreferences(merged));
    Check(again.recognised && again.problems.empty() && again.entries == merged);
    return 0;
}
