// The recording's header: for any store the game starts with, the header is its two comment lines and
// then one `set` or `set-text` line per entry, in order, each of which the script parser reads back as
// that entry, so that no stored key or text can break a line or add one. The input is the seed and
// screen (its first twelve bytes), then a preference text without its header.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/script.h"
#include "engine/platform/script_recorder.h"
#include "engine/store/memory_store.h"
#include "engine/store/prefs_format.h"

namespace {

void Check(bool ok) {
    if (!ok)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 12)
        return 0;
    uint64_t seed = 0;
    uint16_t width = 0, height = 0;
    std::memcpy(&seed, data, 8);
    std::memcpy(&width, data + 8, 2);
    std::memcpy(&height, data + 10, 2);
    const std::string text(reinterpret_cast<const char*>(data + 12), size - 12);
    const engine::ParsedPreferences parsed =
        engine::ParsePreferences(std::string(engine::kPrefsHeader) + "\n" + text);
    const std::vector<engine::PreferenceEntry> store = engine::MemoryStore(parsed.entries).Entries();
    // An empty key has no script word: `set  5` does not read back. The game stores none; the header
    // for such a store is left to the recording format.
    for (const auto& [key, value] : store) {
        if (key.empty())
            return 0;
    }

    std::ostringstream out;
    engine::ScriptRecorder recorder(out);
    recorder.WriteHeader(seed, width, height, store, "", "game.txt");
    std::istringstream header(out.str());
    std::vector<std::string> lines;
    for (std::string line; std::getline(header, line);) lines.push_back(line);
    Check(!out.str().empty() && out.str().back() == '\n');
    Check(lines.size() == store.size() + 2);
    const std::string command = "# bubblewall-cli play --seed " + std::to_string(seed) + " --screen " +
                                std::to_string(width) + "x" + std::to_string(height) + " --script game.txt";
    Check(lines[0] == command && lines[1].rfind("# ", 0) == 0);

    for (size_t i = 0; i < store.size(); ++i) {
        const std::optional<engine::ScriptLine> line =
            engine::ParseScriptLine(lines[i + 2], static_cast<int>(i + 3)).line;
        Check(line.has_value() && !line->args.empty());
        const auto& [key, value] = store[i];
        Check(engine::TextOfScriptWord(line->args[0]) == key);
        if (const int* number = std::get_if<int>(&value)) {
            Check(line->command == "set" && line->args.size() == 2 &&
                  line->args[1] == std::to_string(*number));
        } else {
            const std::string& words = std::get<std::string>(value);
            Check(line->command == "set-text");
            Check(line->args.size() == 2 ? engine::TextOfScriptWord(line->args[1]) == words : words.empty());
        }
    }
    return 0;
}
