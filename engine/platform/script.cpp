/*
 * Reads a line-based script language and plays it through hooks, one frame at a time. Text goes
 * through ReadLine and LineOfText, which check a line completely, so the code that runs it uses
 * the arguments without checking them again. ParseScript checks a whole script before anything
 * runs, while RunStream parses and runs line by line, so earlier lines have taken effect when a
 * later one turns out bad. RunLine edits the runner's pointer and key state, and Step hands that
 * state to the frame hook. Start values must precede the first other command; Begin marks that
 * point.
 */
#include "engine/platform/script.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <ostream>
#include <sstream>

#include "engine/platform/engine_loop.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/pointer_router.h"

namespace engine {

namespace {

std::string LineError(int number, const std::string& what) {
    return "line " + std::to_string(number) + ": " + what;
}

/// Reads one line (without its '\n') of at most kMaxScriptLineBytes, in chunks, so that an endless
/// line costs no more memory than the cap.
enum class LineRead { kLine, kEnd, kTooLong };
// The stream's state after getline tells three cases apart: eof is the last piece of input, no
// fail means the '\n' was found, and fail alone means the chunk was full. After kTooLong the rest
// of the line is still unread, so callers must stop there.
LineRead ReadLine(std::istream& in, std::string& text) {
    text.clear();
    char chunk[4096];
    while (true) {
        in.getline(chunk, sizeof chunk);
        const auto got = static_cast<size_t>(in.gcount());
        // A read error looks like the end of input to the caller; RunStream asks in.bad()
        // afterwards to tell the two apart.
        if (in.bad())
            return LineRead::kEnd;
        // A last line without '\n' still counts as a line. Only when nothing at all was gathered
        // is this the end.
        if (in.eof()) {
            text.append(chunk, got);
            if (text.size() > kMaxScriptLineBytes)
                return LineRead::kTooLong;
            return text.empty() ? LineRead::kEnd : LineRead::kLine;
        }
        if (!in.fail()) {
            text.append(chunk, got - 1);  // got counts the '\n', which is not stored
            return text.size() > kMaxScriptLineBytes ? LineRead::kTooLong : LineRead::kLine;
        }
        // A full chunk holds 4095 characters and sets the fail bit; without this clear, the next
        // getline would read nothing.
        in.clear();  // the chunk filled up before the line's end
        text.append(chunk, got);
        if (text.size() > kMaxScriptLineBytes)
            return LineRead::kTooLong;
    }
}

std::string TooLong(int number) {
    return LineError(number, "longer than " + std::to_string(kMaxScriptLineBytes) + " bytes");
}

// The whole text must be used up, so 12x is refused, and so are nan, inf and values that overflow
// to infinity. What strtod takes is otherwise accepted, such as 1e3. `out` is written even when
// the answer is false.
bool ParseNumber(const std::string& s, double& out) {
    if (s.empty())
        return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size() && std::isfinite(out);
}

/// A number within [low, high].
bool ParseBounded(const std::string& s, double low, double high, double& out) {
    return ParseNumber(s, out) && out >= low && out <= high;
}

// Fixed notation without decimals keeps large limits readable: a limit of 1000000 would otherwise
// print as 1e+06.
std::string Bound(double low, double high) {
    std::ostringstream text;
    text << "from " << std::fixed;
    text.precision(0);
    text << low << " to " << high;
    return text.str();
}

/// `text` as an error message quotes it: at most 40 bytes (then "..."), control bytes shown as '?'.
std::string Quoted(const std::string& text) {
    constexpr size_t kShown = 40;
    size_t n = std::min(text.size(), kShown);
    // Continuation bytes have 10 as their top bits. If a two-byte character starts at byte 39,
    // byte 40 is such a byte, n drops to 39 and the character is left out whole. Text that fits in
    // 40 bytes never enters the loop.
    while (n < text.size() && n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;  // not inside a UTF-8 character
    std::string shown = text.substr(0, n);
    for (char& c : shown) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '?';
    }
    return "'" + shown + (n < text.size() ? "...'" : "'");
}

/// Arguments each command takes: minimum and maximum count.
bool ArityOk(const std::string& command, size_t n) {
    // LineOfText checks the command's name first, so only `paste` is left for the last return. A
    // new command needs an entry here as well as in LineOfText's list of names and a branch in
    // RunLine.
    if (command == "frames" || command == "seconds" || command == "screenshot")
        return n == 1;
    if (command == "press" || command == "move" || command == "tap" || command == "resize")
        return n == 2;
    if (command == "release" || command == "dump" || command == "fullscreen")
        return n == 0;
    if (command == "click")
        return n == 1 || n == 2;
    if (command == "until")
        return n >= 1;
    if (command == "key" || command == "set")
        return n == 2;
    if (command == "set-text")
        return n == 1 || n == 2;
    if (command == "type")
        return n >= 1;
    return command == "paste";  // any number of words
}

bool IsStartValue(const ScriptLine& line) {
    return line.command == "set" || line.command == "set-text";
}

/// The entry a checked `set` or `set-text` line stores.
PreferenceEntry StartValueOf(const ScriptLine& line) {
    // The dereference relies on LineOfText having decoded each word of the line before; the same
    // check makes the number below certain to parse. A ScriptLine built by hand must meet the same
    // rules.
    const std::string key = *TextOfScriptWord(line.args[0]);
    if (line.command == "set") {
        int n = 0;
        std::from_chars(line.args[1].data(), line.args[1].data() + line.args[1].size(), n);
        return {key, n};
    }
    // `set-text` with a key alone stores an empty text, since words split at spaces cannot be
    // empty.
    return {key, line.args.size() == 2 ? *TextOfScriptWord(line.args[1]) : std::string()};
}

const char* const kSetTooLate =
    "set and set-text come before the first frame (the values the run starts from)";

}  // namespace

FileRead ReadScriptFile(const std::string& path) {
    // This path names a device rather than a regular file, so it is answered here as a script
    // without lines.
    if (path == "/dev/null") {
        FileRead empty;
        empty.status = FileRead::Status::kRead;
        return empty;
    }
    return ReadRegularFile(path, kMaxScriptBytes);
}

namespace {

/// ParseScriptLine's work: the line, or nothing with `error` empty (blank, comment) or set.
std::optional<ScriptLine> LineOfText(const std::string& rawText, int number, std::string& error) {
    error.clear();
    std::string text = rawText;
    if (!text.empty() && text.back() == '\r')
        text.pop_back();
    std::istringstream words(text);
    ScriptLine line;
    line.number = number;
    // Only a first word that starts with '#' makes a comment; a '#' later in a line is part of an
    // ordinary argument. `error` stays empty here, which is how callers tell a skipped line from a
    // bad one.
    if (!(words >> line.command) || line.command[0] == '#')
        return std::nullopt;
    for (std::string w; words >> w;) line.args.push_back(w);
    if (line.command != "frames" && line.command != "seconds" && line.command != "press" &&
        line.command != "move" && line.command != "release" && line.command != "tap" &&
        line.command != "click" && line.command != "until" && line.command != "dump" &&
        line.command != "screenshot" && line.command != "key" && line.command != "set" &&
        line.command != "set-text" && line.command != "resize" && line.command != "type" &&
        line.command != "paste" && line.command != "fullscreen") {
        error = LineError(number, "unknown command " + Quoted(line.command) +
                                      " (frames, seconds, press, move, release, tap, key, type, paste, "
                                      "click, until, dump, screenshot, resize, fullscreen, set, set-text)");
        return std::nullopt;
    }
    if (!ArityOk(line.command, line.args.size())) {
        error = LineError(number, "wrong number of arguments for '" + line.command + "'");
        return std::nullopt;
    }
    double v = 0;
    // Comparing with floor refuses 2.5 but accepts 1e2, which is 100 frames. ParseBounded stands
    // first because `v` means nothing until it has succeeded. Zero is allowed and runs no frame.
    if (line.command == "frames" &&
        (!ParseBounded(line.args[0], 0, kMaxScriptFrames, v) || v != std::floor(v))) {
        error = LineError(number, "frames needs a whole number of frames " + Bound(0, kMaxScriptFrames));
        return std::nullopt;
    }
    if (line.command == "seconds" && !ParseBounded(line.args[0], 0, kMaxScriptSeconds, v)) {
        error = LineError(number, "seconds needs a number of seconds " + Bound(0, kMaxScriptSeconds));
        return std::nullopt;
    }
    if ((line.command == "press" || line.command == "move" || line.command == "tap") &&
        (!ParseBounded(line.args[0], -kMaxScriptCoordinate, kMaxScriptCoordinate, v) ||
         !ParseBounded(line.args[1], -kMaxScriptCoordinate, kMaxScriptCoordinate, v))) {
        error = LineError(number, line.command + " needs two pixel coordinates " +
                                      Bound(-kMaxScriptCoordinate, kMaxScriptCoordinate));
        return std::nullopt;
    }
    // Both numbers go through the same `v`, so each must be compared with its floor before the
    // next parse overwrites it.
    if (line.command == "resize" &&
        (!ParseBounded(line.args[0], kMinScriptScreen, kMaxScriptScreen, v) || v != std::floor(v) ||
         !ParseBounded(line.args[1], kMinScriptScreen, kMaxScriptScreen, v) || v != std::floor(v))) {
        error = LineError(number, "resize needs a whole width and height in pixels " +
                                      Bound(kMinScriptScreen, kMaxScriptScreen));
        return std::nullopt;
    }
    if (line.command == "key" &&
        (!KeyFromName(line.args[0]) ||
         (line.args[1] != "down" && line.args[1] != "up" && line.args[1] != "tap"))) {
        error = LineError(
            number,
            "key needs a key (left right space enter tab 1 2 3 4 escape up down h backspace) and down, up "
            "or tap");
        return std::nullopt;
    }
    if (line.command == "type" || line.command == "paste") {
        for (const std::string& word : line.args) {
            // The decoded text is dropped here; this pass only makes sure that RunLine can decode
            // the words again without a check.
            if (!TextOfScriptWord(word)) {
                error = LineError(number, line.command + " takes words with \\\\ and \\xHH as escapes only");
                return std::nullopt;
            }
        }
    }
    if (IsStartValue(line)) {
        for (const std::string& word : line.args) {
            if (!TextOfScriptWord(word)) {
                error = LineError(number, line.command + " takes words with \\\\ and \\xHH as escapes only");
                return std::nullopt;
            }
        }
        int n = 0;
        const std::string& value = line.args.back();
        const char* end = value.data() + value.size();
        // from_chars stops at the first character that does not fit, so 12x leaves `ptr` short of
        // the end, and a number outside int sets `ec`. A leading '+' is refused too. The result
        // matters for `set` only; for `set-text` it is ignored.
        const std::from_chars_result read = std::from_chars(value.data(), end, n);
        if (line.command == "set" && (read.ec != std::errc() || read.ptr != end)) {
            error = LineError(number, "set needs a key and a whole number from " + std::to_string(INT_MIN) +
                                          " to " + std::to_string(INT_MAX));
            return std::nullopt;
        }
    }
    if (line.command == "until") {
        const size_t n = line.args.size();
        if (n >= 2 && line.args[n - 2] == "max" && !ParseBounded(line.args[n - 1], 0, kMaxScriptSeconds, v)) {
            error =
                LineError(number, "until ... max needs a number of seconds " + Bound(0, kMaxScriptSeconds));
            return std::nullopt;
        }
        // With `until a.b >= 3 max 5` there are five words, and taking off the last two leaves a
        // condition of three. `until max 5` leaves none and is refused. A value must be a single
        // word, so quoted text with a space in it is refused too.
        const size_t condWords = (n >= 2 && line.args[n - 2] == "max") ? n - 2 : n;
        if (condWords != 1 && condWords != 3) {
            error = LineError(number, "until needs KEY or KEY OP VALUE");
            return std::nullopt;
        }
    }
    return line;
}

}  // namespace

ParsedScriptLine ParseScriptLine(const std::string& text, int number) {
    ParsedScriptLine parsed;
    parsed.line = LineOfText(text, number, parsed.error);
    return parsed;
}

ParsedScript ParseScript(std::istream& in) {
    ParsedScript parsed;
    std::string& error = parsed.error;
    std::vector<ScriptLine>& lines = parsed.lines;
    std::string text;
    int number = 0;
    bool stepped = false;
    for (LineRead read; (read = ReadLine(in, text)) != LineRead::kEnd;) {
        if (read == LineRead::kTooLong) {
            // `number` still counts the lines before this one, because it is raised only when a
            // line is handed to LineOfText.
            error = TooLong(number + 1);
            // Each error empties the list, so a caller never holds the first half of a refused
            // script.
            lines.clear();
            return parsed;
        }
        std::optional<ScriptLine> line = LineOfText(text, ++number, error);
        if (line) {
            // `stepped` turns true at the first line other than `set` and `set-text`; blank lines
            // and comments do not count. RunLine keeps the same rule with `begun_` for lines that
            // arrive one at a time.
            if (IsStartValue(*line) && stepped) {
                error = LineError(number, kSetTooLate);
                lines.clear();
                return parsed;
            }
            stepped = stepped || !IsStartValue(*line);
            lines.push_back(std::move(*line));
        } else if (!error.empty()) {
            lines.clear();
            return parsed;
        }
    }
    return parsed;
}

// The opposite of TextOfScriptWord: spaces, control bytes and backslashes are escaped, so the
// result survives the splitting of a line into words. The text "a b" becomes a\x20b. Bytes from
// 0x80 up pass unchanged, which keeps UTF-8 text readable; the unsigned copy is what stops them
// from comparing as less than a space.
std::string ScriptWord(const std::string& text) {
    static const char kHex[] = "0123456789abcdef";
    std::string word;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            word += "\\\\";
        } else if (byte <= ' ' || byte == 0x7f) {
            word += "\\x";
            word += kHex[byte >> 4];
            word += kHex[byte & 15];
        } else {
            word += c;
        }
    }
    return word;
}

// Decodes the two escapes that ScriptWord writes, with hex digits in either case: \x41 is 4 * 16 +
// 1 = 65, the letter A. A lone backslash at the end, or one before any other character, gives
// nothing. The length is tested before the digits are read, so a cut-off escape such as \x4 does
// not read past the word.
std::optional<std::string> TextOfScriptWord(const std::string& word) {
    auto hexDigit = [](char c) {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    std::string text;
    for (size_t i = 0; i < word.size(); ++i) {
        if (word[i] != '\\') {
            text += word[i];
        } else if (i + 1 < word.size() && word[i + 1] == '\\') {
            text += '\\';
            ++i;
        } else if (i + 3 < word.size() && word[i + 1] == 'x' && hexDigit(word[i + 2]) >= 0 &&
                   hexDigit(word[i + 3]) >= 0) {
            text += static_cast<char>(hexDigit(word[i + 2]) * 16 + hexDigit(word[i + 3]));
            // Three more characters were used here; the loop's own step covers the backslash.
            i += 3;
        } else {
            return std::nullopt;
        }
    }
    return text;
}

// Takes the leading run of start values and stops at the first other command. ParseScript refuses
// later ones, so for its scripts the run holds them all.
std::vector<PreferenceEntry> StartValues(const std::vector<ScriptLine>& script) {
    std::vector<PreferenceEntry> values;
    for (const ScriptLine& line : script) {
        if (!IsStartValue(line))
            break;
        values.push_back(StartValueOf(line));
    }
    return values;
}

// The kind held in the entry decides the stored type, so `set-text k 5` stores the text "5" and
// not the number 5.
void StoreStartValue(PreferenceStore& store, const PreferenceEntry& entry) {
    if (const int* number = std::get_if<int>(&entry.second)) {
        store.SetInt(entry.first, *number);
    } else {
        store.SetString(entry.first, std::get<std::string>(entry.second));
    }
}

// Follows a path such as a.b[2]: key a, then key b, then element 2. `cur` points into the dump,
// and only the final value is copied. A step that cannot be followed gives null, so callers cannot
// tell a missing value from one that is null. An empty path gives the whole dump.
nlohmann::json ValueAtPath(const nlohmann::json& dump, const std::string& path) {
    const nlohmann::json* cur = &dump;
    size_t i = 0;
    while (i < path.size()) {
        if (path[i] == '.') {
            ++i;
            continue;
        }
        if (path[i] == '[') {
            const size_t close = path.find(']', i);
            if (close == std::string::npos)
                return nullptr;
            const std::string index = path.substr(i + 1, close - i - 1);
            char* end = nullptr;
            const long k = std::strtol(index.c_str(), &end, 10);
            if (end != index.c_str() + index.size() || !cur->is_array() || k < 0 ||
                static_cast<size_t>(k) >= cur->size()) {
                return nullptr;
            }
            cur = &(*cur)[static_cast<size_t>(k)];
            i = close + 1;
            continue;
        }
        size_t end = path.find_first_of(".[", i);
        if (end == std::string::npos)
            end = path.size();
        const std::string key = path.substr(i, end - i);
        // The check must come first: on a const object, operator[] requires the key to exist.
        if (!cur->is_object() || !cur->contains(key))
            return nullptr;
        cur = &(*cur)[key];
        i = end;
    }
    return *cur;
}

// Splits the condition into a key, an operator and the rest as the value, then compares that value
// with the one in the dump. Only an unknown operator is an error. A key that is not there reads as
// null, so `until` can wait for something that appears later.
ConditionResult EvaluateCondition(const nlohmann::json& dump, const std::string& condition) {
    // The first form of each answer: a reading of the condition, or why there is none.
    auto holds = [](bool value) { return ConditionResult{value, {}}; };
    std::istringstream words(condition);
    std::string key, op, value;
    words >> key >> op;
    std::getline(words >> std::ws, value);
    const nlohmann::json actual = ValueAtPath(dump, key);
    // A key alone asks whether its value counts as true: a boolean as it is, a number other than
    // 0, a text that is not empty. Anything else only has to differ from null, so even an empty
    // array holds.
    if (op.empty()) {
        if (actual.is_boolean())
            return holds(actual.get<bool>());
        if (actual.is_number())
            return holds(actual.get<double>() != 0.0);
        if (actual.is_string())
            return holds(!actual.get<std::string>().empty());
        return holds(!actual.is_null());
    }
    nlohmann::json expected;
    double number = 0;
    if (value == "true") {
        expected = true;
    } else if (value == "false") {
        expected = false;
    } else if (value == "null") {
        expected = nullptr;
    } else if (ParseNumber(value, number)) {
        expected = number;
    } else {
        // Quotes force a text: 5 was already taken as a number above, while "5" fails that parse
        // and arrives here to lose its quotes. The words true, false and null need quotes as well
        // to be meant as text.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        expected = value;
    }
    // Booleans take part as 1 and 0, so a true value equals 1 and is greater than 0.
    auto numeric = [](const nlohmann::json& j, double& out) {
        if (j.is_number()) {
            out = j.get<double>();
            return true;
        }
        if (j.is_boolean()) {
            out = j.get<bool>() ? 1.0 : 0.0;
            return true;
        }
        return false;
    };
    double a = 0, b = 0;
    const bool bothNumeric = numeric(actual, a) && numeric(expected, b);
    // Values of different kinds are unequal, so a text "5" is not equal to the number 5. A missing
    // key is null, and `x != 3` therefore holds at once while x does not exist.
    if (op == "==" || op == "!=") {
        bool equal;
        if (bothNumeric) {
            equal = a == b;
        } else if (actual.is_string() && expected.is_string()) {
            equal = actual.get<std::string>() == expected.get<std::string>();
        } else {
            equal = actual == expected;
        }
        return holds(op == "==" ? equal : !equal);
    }
    if (op == "<" || op == "<=" || op == ">" || op == ">=") {
        // Ordering a text or a missing value is false rather than an error, whichever way it is
        // asked: with x missing, both `x < 5` and `x >= 5` are false, and `until` goes on waiting.
        if (!bothNumeric)
            return holds(false);
        if (op == "<")
            return holds(a < b);
        if (op == "<=")
            return holds(a <= b);
        if (op == ">")
            return holds(a > b);
        return holds(a >= b);
    }
    return ConditionResult{false, "unknown comparison " + Quoted(op) + " (== != < <= > >=)"};
}

ScriptRunner::ScriptRunner(EngineLoop& loop, ScriptHooks hooks, std::ostream& out)
    : loop_(loop), hooks_(std::move(hooks)), out_(out) {}

namespace {
// Serves both directions, KeyFromName and KeyName. A new Key needs a row here to be usable in
// scripts, and the names in LineOfText's error message are written out separately.
const std::pair<const char*, Key> kKeyNames[] = {{"left", Key::kLeft},   {"right", Key::kRight},
                                                 {"space", Key::kSpace}, {"enter", Key::kEnter},
                                                 {"tab", Key::kTab},     {"1", Key::k1},
                                                 {"2", Key::k2},         {"3", Key::k3},
                                                 {"4", Key::k4},         {"escape", Key::kEscape},
                                                 {"up", Key::kUp},       {"down", Key::kDown},
                                                 {"h", Key::kH},         {"backspace", Key::kBackspace}};
}  // namespace

std::optional<Key> KeyFromName(const std::string& name) {
    for (const auto& [n, k] : kKeyNames) {
        if (name == n)
            return k;
    }
    return std::nullopt;
}

std::string KeyName(Key key) {
    for (const auto& [n, k] : kKeyNames) {
        if (key == k)
            return n;
    }
    return "?";
}

// The edges are cleared after the frame, so a press or release set by a command is seen by exactly
// one frame. The position, the pointer's `down` and the held keys stay for the frames that follow.
void ScriptRunner::Step() {
    hooks_.stepFrame(pointer_, keys_);
    pointer_.pressedThisFrame = false;
    pointer_.releasedThisFrame = false;
    keys_.ClearEdges();
}

// Gives the screen position of the first button in the tree's walk that fits and can be reached.
// With one argument, either the handler's name or the node's name or path may match; with two, the
// first must be the handler and the second the node.
std::optional<Vec2> ScriptRunner::FindClickTarget(EngineLoop& loop, const std::vector<std::string>& args) {
    SceneTree& tree = loop.tree();
    const Camera& camera = loop.context().camera;
    std::optional<Vec2> found;
    tree.WalkActive([&](NodeRef ref, Node& n) {
        // The walk goes on after a match, so `found` is what keeps the first one.
        if (found || !n.button || !n.button->interactable)
            return;
        bool match;
        const std::string path = tree.PathOf(ref);
        auto nameMatches = [&](const std::string& want) {
            // The end of a path matches only from a whole name on: Panel/Ok fits Root/Panel/Ok,
            // but not Root/SidePanel/Ok, where the character before the match is not '/'.
            return n.name == want || path == want ||
                   (path.size() > want.size() &&
                    path.compare(path.size() - want.size(), want.size(), want) == 0 &&
                    path[path.size() - want.size() - 1] == '/');
        };
        if (args.size() == 2) {
            match = n.button->handlerName == args[0] && nameMatches(args[1]);
        } else {
            match = n.button->handlerName == args[0] || nameMatches(args[0]);
        }
        if (!match)
            return;
        // Only a button that a tap at its centre would reach counts as visible.
        const Vec3 centre = tree.WorldPosition(ref);
        // A button that fails here is passed over and the walk continues, so a covered button does
        // not hide a reachable one that matches too.
        if (PointerRouter::ButtonAt(tree, centre) != ref)
            return;
        found = camera.WorldToScreen(centre);
    });
    return found;
}

// Runs the begin hook at most once. RunLine calls it before the first command that is not a start
// value, and Run and RunStream call it at their end, so a script of start values alone still
// begins the run.
void ScriptRunner::Begin() {
    if (begun_)
        return;
    begun_ = true;
    if (hooks_.begin)
        hooks_.begin();
}

// Expects a line that LineOfText accepted: the arguments are indexed and decoded without checks. A
// failure returns before the command's own Step, and the pointer and key state carries over from
// line to line.
Status ScriptRunner::RunLine(const ScriptLine& line) {
    const auto& a = line.args;
    if (IsStartValue(line)) {
        if (begun_) {
            return Status::Failed(LineError(line.number, kSetTooLate));
        }
        if (hooks_.startValue)
            hooks_.startValue(StartValueOf(line));
        return Status::Ok();
    }
    Begin();
    auto num = [](const std::string& s) { return std::strtod(s.c_str(), nullptr); };
    if (line.command == "frames") {
        for (long i = 0, n = static_cast<long>(num(a[0])); i < n; ++i) Step();
    } else if (line.command == "seconds") {
        // A second is 120 frames here, rounded to the nearest whole frame: 0.5 gives 60, and 0.004
        // gives 0.48, so none.
        const long n = std::lround(num(a[0]) * 120.0);
        for (long i = 0; i < n; ++i) Step();
    } else if (line.command == "press") {
        pointer_.positionPx = {static_cast<float>(num(a[0])), static_cast<float>(num(a[1]))};
        pointer_.down = true;
        pointer_.pressedThisFrame = true;
        Step();
    } else if (line.command == "move") {
        pointer_.positionPx = {static_cast<float>(num(a[0])), static_cast<float>(num(a[1]))};
        Step();
    } else if (line.command == "release") {
        // The position stays where the last press, move, tap or click put it, so a drag is a
        // press, some moves and a release.
        pointer_.down = false;
        pointer_.releasedThisFrame = true;
        Step();
    } else if (line.command == "tap") {
        pointer_.positionPx = {static_cast<float>(num(a[0])), static_cast<float>(num(a[1]))};
        // Both edges fall into a single frame and `down` is already false, because it tells the
        // state at the frame's end.
        pointer_.down = false;
        pointer_.pressedThisFrame = true;
        pointer_.releasedThisFrame = true;
        Step();
    } else if (line.command == "key") {
        const int k = static_cast<int>(*KeyFromName(a[0]));
        if (a[1] == "down" || a[1] == "tap") {
            // A `down` for a key already held is no new press, and an `up` for a free key is no
            // release. A `tap` passes through both blocks: on a free key it sets pressed and
            // released in one frame and leaves it up.
            keys_.pressed[k] = !keys_.held[k];
            keys_.held[k] = true;
        }
        if (a[1] == "up" || a[1] == "tap") {
            keys_.released[k] = keys_.held[k];
            keys_.held[k] = false;
        }
        Step();
    } else if (line.command == "type" || line.command == "paste") {
        std::string text;
        // The words are joined again with one space each, however many stood in the script;
        // further spaces have to be written as \x20. `paste` without words asks for the clipboard
        // instead of pasting an empty text.
        for (size_t i = 0; i < a.size(); ++i) text += (i ? " " : "") + *TextOfScriptWord(a[i]);
        TextInput& input = loop_.text();
        if (line.command == "type")
            input.Typed(text);
        else if (a.empty())
            input.RequestPaste();
        else
            input.Pasted(text);
        Step();
    } else if (line.command == "click") {
        // The button is looked up in the tree as the last frame left it, and the click then runs
        // as a tap at that place.
        const std::optional<Vec2> target = FindClickTarget(loop_, a);
        if (!target) {
            return Status::Failed(LineError(
                line.number, "no visible button " + Quoted(a.size() == 2 ? a[0] + " " + a[1] : a[0])));
        }
        pointer_.positionPx = *target;
        pointer_.down = false;
        pointer_.pressedThisFrame = true;
        pointer_.releasedThisFrame = true;
        Step();
    } else if (line.command == "until") {
        double maxSeconds = 60.0;
        size_t condWords = a.size();
        if (a.size() >= 2 && a[a.size() - 2] == "max") {
            maxSeconds = num(a.back());
            condWords -= 2;
        }
        std::string condition;
        for (size_t i = 0; i < condWords; ++i) condition += (i ? " " : "") + a[i];
        const long maxFrames = std::lround(maxSeconds * 120.0);
        // The condition is tested before each step, so one that already holds costs no frame. With
        // `max 1` there are at most 120 steps and 121 tests, the last one after the final step;
        // `max 0` tests once. Without `max` the limit is 60 seconds, or 7200 frames.
        for (long frame = 0;; ++frame) {
            const ConditionResult holds = EvaluateCondition(hooks_.dump(), condition);
            if (!holds.ok())
                return Status::Failed(LineError(line.number, holds.error));
            if (holds.holds)
                break;
            if (frame >= maxFrames) {
                std::ostringstream limit;
                limit << maxSeconds;
                return Status::Failed(
                    LineError(line.number, Quoted(condition) + " did not hold within " + limit.str() + " s"));
            }
            Step();
        }
    } else if (line.command == "dump") {
        // Flushed at once: a program reading the dumps may be waiting for this one to decide its next line.
        errno = 0;
        // Without indentation the JSON stays on one line, so a reader can take one line as one
        // dump. The replace handler puts a substitute character for invalid UTF-8, where the
        // default would throw.
        out_ << hooks_.dump().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n'
             << std::flush;
        // A full disk, or a reader that went away (with SIGPIPE ignored): the run cannot be followed.
        if (!out_) {
            // errno was zeroed before the write, so an older error is not reported as the cause;
            // when it is still 0, a general text stands in.
            return Status::Failed(
                LineError(line.number, std::string("cannot write the dump: ") +
                                           (errno != 0 ? std::strerror(errno) : "the output failed")));
        }
    } else if (line.command == "resize") {
        const Vec2 size{static_cast<float>(num(a[0])), static_cast<float>(num(a[1]))};
        // With a hook, the hook carries out the change and may refuse it; without one, only the
        // camera's screen size is set. The step then runs a frame at the new size.
        if (hooks_.resize) {
            if (const Status resized = hooks_.resize(size); !resized.ok())
                return Status::Failed(LineError(line.number, resized.error));
        } else {
            loop_.SetScreenSize(size);
        }
        Step();
    } else if (line.command == "fullscreen") {
        if (!hooks_.fullscreen) {
            return Status::Failed(
                LineError(line.number, "fullscreen needs a window: run the script with bubblewall --script"));
        }
        if (const Status toggled = hooks_.fullscreen(); !toggled.ok())
            return Status::Failed(LineError(line.number, toggled.error));
        Step();
    } else if (line.command == "screenshot") {
        if (!hooks_.screenshot) {
            return Status::Failed(
                LineError(line.number, "screenshot needs a window: run the script with bubblewall --script"));
        }
        // Unlike most commands this one runs no frame, so the picture is requested without moving
        // the game on.
        if (const Status shot = hooks_.screenshot(a[0]); !shot.ok())
            return Status::Failed(LineError(line.number, shot.error));
    }
    return Status::Ok();
}

// Stops at the first line that fails and returns its error; the final Begin is then not reached.
Status ScriptRunner::Run(const std::vector<ScriptLine>& script) {
    for (const ScriptLine& line : script) {
        if (Status ran = RunLine(line); !ran.ok())
            return ran;
    }
    Begin();
    return Status::Ok();
}

// Reads a line only after the one before has run, so a program can write the script while watching
// its dumps. `number` counts blank lines and comments as well, which keeps error messages in step
// with the input.
Status ScriptRunner::RunStream(std::istream& in) {
    std::string text;
    for (int number = 1;; ++number) {
        const LineRead read = ReadLine(in, text);
        if (read == LineRead::kEnd)
            break;
        if (read == LineRead::kTooLong)
            return Status::Failed(TooLong(number));
        const ParsedScriptLine parsed = ParseScriptLine(text, number);
        if (!parsed.ok())
            return Status::Failed(parsed.error);
        if (!parsed.line)
            continue;
        if (Status ran = RunLine(*parsed.line); !ran.ok())
            return ran;
    }
    // ReadLine reports a failed read as the end, so without this test a script cut short would
    // pass as complete.
    if (in.bad())
        return Status::Failed("the script could not be read to its end");
    Begin();
    return Status::Ok();
}

}  // namespace engine
