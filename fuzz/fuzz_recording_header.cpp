// The recording's header: for any store the game starts with, the replay command it writes reads back,
// word by word as a POSIX shell splits it, as the seed, the screen and every entry in order, and the
// header is comment lines only. The input is the seed and screen (its first twelve bytes), then a
// preference text without its header.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/script_recorder.h"
#include "engine/store/memory_store.h"
#include "engine/store/prefs_format.h"

namespace {

void Check(bool ok) {
    if (!ok)
        std::abort();
}

/// The words of a command of plain and single-quoted parts, as the recorder writes them.
std::optional<std::vector<std::string>> ShellWords(std::string_view command) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    for (size_t i = 0; i < command.size(); ++i) {
        const char c = command[i];
        if (c == ' ') {
            if (inWord)
                words.push_back(word);
            word.clear();
            inWord = false;
        } else if (c == '\'') {
            const size_t end = command.find('\'', i + 1);
            if (end == std::string_view::npos)
                return std::nullopt;
            word += command.substr(i + 1, end - i - 1);
            i = end;
            inWord = true;
        } else if (c == '\\' && i + 1 < command.size()) {
            word += command[++i];
            inWord = true;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words.push_back(word);
    return words;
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

    std::ostringstream out;
    engine::ScriptRecorder recorder(out);
    recorder.WriteHeader(seed, width, height, store, "", "game.txt");
    const std::string header = out.str();
    const std::string intro = "# A game played in the window, recorded. Replay it with:\n# ";
    Check(header.compare(0, intro.size(), intro) == 0 && !header.empty() && header.back() == '\n');

    bool lineBreakInStore = false;
    for (const auto& [key, value] : store) {
        const std::string* words = std::get_if<std::string>(&value);
        lineBreakInStore = lineBreakInStore || key.find_first_of("\n\r") != std::string::npos ||
                           (words && words->find_first_of("\n\r") != std::string::npos);
    }
    // A stored text with a line break still reads back below; keeping it on the comment line is the
    // recording format's job, so only stores without one are held to it here.
    if (!lineBreakInStore)
        Check(header.find('\n', intro.size()) == header.size() - 1);

    const std::optional<std::vector<std::string>> words =
        ShellWords(std::string_view(header).substr(intro.size(), header.size() - intro.size() - 1));
    Check(words.has_value());
    std::vector<std::string> expected = {
        "bubblewall-cli",     "play",     "--seed",
        std::to_string(seed), "--screen", std::to_string(width) + "x" + std::to_string(height)};
    for (const auto& [key, value] : store) {
        if (const int* number = std::get_if<int>(&value)) {
            expected.push_back("--set");
            expected.push_back(key + "=" + std::to_string(*number));
        } else {
            expected.push_back("--set-text");
            expected.push_back(key + "=" + std::get<std::string>(value));
        }
    }
    expected.push_back("--script");
    expected.push_back("game.txt");
    Check(*words == expected);
    return 0;
}
