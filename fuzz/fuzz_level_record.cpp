// The level record texts ("LevelPassed", "AdditionalIntData"): any text decodes without a crash, to at
// most the cap of entries, and a decoded record encodes and decodes back to itself. Loaded from a
// store, changed in a few entries and saved, it is the text a fresh encoding writes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/store/memory_store.h"
#include "game/frontend/loading.h"

namespace {

using game::Loading;

void SaveAndCheck(engine::MemoryStore& store, const std::vector<bool>& passed,
                  const std::vector<int>& stars) {
    Loading::levelPassed = passed;
    Loading::additionalIntArray = stars;
    Loading::SaveLevelPassedArray(store);
    if (store.GetString("LevelPassed") != Loading::EncodeLevelPassed(passed) ||
        store.GetString("AdditionalIntData") != Loading::EncodeAdditionalInt(stars, passed.size())) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<bool> passed = Loading::DecodeLevelPassed(text);
    std::vector<int> stars = Loading::DecodeAdditionalInt(text);
    if (passed.size() > game::kLevelRecordCap || stars.size() != passed.size())
        std::abort();
    if (Loading::DecodeLevelPassed(Loading::EncodeLevelPassed(passed)) != passed)
        std::abort();
    if (Loading::DecodeAdditionalInt(Loading::EncodeAdditionalInt(stars, stars.size())) != stars)
        std::abort();

    engine::MemoryStore store;
    store.SetString("LevelPassed", text);
    store.SetString("AdditionalIntData", text);
    Loading::LoadLevelPassedArray(store);
    if (Loading::levelPassed != passed || Loading::additionalIntArray != stars)
        std::abort();
    SaveAndCheck(store, passed, stars);
    // The input's first bytes pick entries to change, and their new values.
    for (size_t i = 0; i + 1 < size && i < 16 && !passed.empty(); i += 2) {
        const size_t at = data[i] % passed.size();
        passed[at] = !passed[at];
        stars[at] = static_cast<int>(data[i + 1]) * 40000 - 5000000;
        SaveAndCheck(store, passed, stars);
    }
    Loading::levelPassed.reset();
    Loading::additionalIntArray.reset();
    return 0;
}
