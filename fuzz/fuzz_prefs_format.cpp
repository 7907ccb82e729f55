// The preference file reader: any bytes parse without a crash, and what it keeps writes back out and
// reads again as the same entries.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/store/memory_store.h"
#include "engine/store/prefs_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const engine::ParsedPreferences parsed = engine::ParsePreferences(text);
    if (!parsed.recognised)
        return 0;
    // Duplicate keys collapse to the later line, as the store loads them.
    const engine::MemoryStore store(parsed.entries);
    const std::vector<engine::PreferenceEntry> entries = store.Entries();
    const engine::ParsedPreferences again = engine::ParsePreferences(engine::FormatPreferences(entries));
    if (!again.recognised || !again.problems.empty() || again.entries != entries)
        std::abort();
    return 0;
}
