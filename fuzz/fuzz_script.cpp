// The script parser and its conditions: any text parses or fails with a line number, and every
// `until` condition of a parsed script evaluates against a dump without a crash. Any text, as the
// word a recording writes for a stored value, stays one word and reads back as itself.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "engine/platform/script.h"

namespace {

const nlohmann::json& SampleDump() {
    static const nlohmann::json dump = nlohmann::json::parse(R"({
        "scene": 2, "frame": 120, "time": 1.0, "handling": true, "CanvasUI": [true, false, null],
        "store": {"LevelIndex": 3, "GoldCounter": 1000, "LevelPassed": "0:False,1:True,"},
        "StringBubble": {"world": [0.5, -3.25], "colour": "red"}, "grid": [[1, null], [], [[2, 3]]]})");
    return dump;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The input as a stored text in a recording's set-text line.
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string word = engine::ScriptWord(text);
    for (const char c : word) {
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f)
            std::abort();
    }
    if (engine::TextOfScriptWord(word) != text)
        std::abort();
    // Well below any cap on a line's length.
    if (word.size() < 1000) {
        std::istringstream setLine("set-text Key " + word + "\n");
        const engine::ParsedScript stored = engine::ParseScript(setLine);
        if (!stored.ok() ||
            engine::StartValues(stored.lines) != std::vector<engine::PreferenceEntry>{{"Key", text}})
            std::abort();
    }

    std::istringstream in(text);
    const engine::ParsedScript script = engine::ParseScript(in);
    if (!script.ok()) {
        if (script.error.rfind("line ", 0) != 0)
            std::abort();
        return 0;
    }
    for (const engine::ScriptLine& line : script.lines) {
        if (line.command != "until")
            continue;
        size_t words = line.args.size();
        if (words >= 2 && line.args[words - 2] == "max")
            words -= 2;
        std::string condition;
        for (size_t i = 0; i < words; ++i) condition += (i ? " " : "") + line.args[i];
        (void)engine::EvaluateCondition(SampleDump(), condition);
    }
    (void)engine::StartValues(script.lines);

    // A path of any shape reads a value or null.
    (void)engine::ValueAtPath(SampleDump(), std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
