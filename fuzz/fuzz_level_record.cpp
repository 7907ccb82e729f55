// The level record texts ("LevelPassed", "AdditionalIntData"): any text decodes without a crash, to at
// most the cap of entries, and a decoded record encodes and decodes back to itself.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/frontend/loading.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<bool> passed = game::Loading::DecodeLevelPassed(text);
    const std::vector<int> stars = game::Loading::DecodeAdditionalInt(text);
    if (passed.size() > game::kLevelRecordCap || stars.size() != passed.size())
        std::abort();
    if (game::Loading::DecodeLevelPassed(game::Loading::EncodeLevelPassed(passed)) != passed)
        std::abort();
    if (game::Loading::DecodeAdditionalInt(game::Loading::EncodeAdditionalInt(stars, stars.size())) !=
        stars) {
        std::abort();
    }
    return 0;
}
