// Scripts that drive a run: the headless program and the windowed one (for screenshots and
// demos) follow the same commands, one per line:
//
//   frames N            step N frames
//   seconds S           step round(S x 120) frames (the headless step is 1/120 s)
//   press X Y           pointer down at screen pixel (X, Y) (origin top left), one frame
//   move X Y            pointer (held or not) moves to (X, Y), one frame
//   release             pointer up where it is, one frame
//   tap X Y             press and release in one frame
//   key NAME down|up|tap  a key goes down, comes up, or both, in one frame (left right space enter
//                       tab 1 2 3 4 escape up down h backspace)
//   type TEXT...        the words typed into the text field that has the focus, one space
//                       between them, in one frame (nothing when no field takes text)
//   paste [TEXT...]     the words pasted (as Ctrl+V pastes the clipboard), in one frame; with no
//                       words, what the game last copied
//   click NAME          tap the centre of the visible button NAME: the operation its handler is
//   click HANDLER NAME  bound to, or its object name or path of names; with two words, the
//                       button bound to HANDLER whose object name (or path) is NAME
//   until COND [max S]  step frames until COND holds (at most S seconds, 60 by default)
//   dump                print the state as one JSON object on one line
//   screenshot FILE     write a PNG of the window (windowed runs only)
//   set KEY N           before the first frame only: the run starts with the whole number N
//   set-text KEY TEXT   (or the text TEXT) stored under KEY, as --set and --set-text do; a
//                       recording carries the saved progress it started from this way
//   resize W H          the screen becomes W x H pixels (a windowed run resizes its window), then
//                       one frame
//   fullscreen          the window goes fullscreen, or back to its size (windowed runs only), then
//                       one frame
//   # ...               a comment; blank lines are skipped
//
// COND is `KEY`, true when the dump's value there is truthy, or `KEY OP VALUE` with OP one of
// == != < <= > >=; KEY is a path into the dump (`handling`, `CanvasUI[5]`, `store.LevelIndex`,
// `StringBubble.world[1]`), VALUE a number, true, false, null or a text.
// A bad line is an error naming its line number; so is a click with no such button or an
// `until` that runs out of time. Numbers are bounded so that no line can run for ever or overflow:
// one line steps at most an hour of game time (frames 0..432000, seconds and max 0..3600), and
// pixel coordinates lie within +-1000000, and a line holds at most 1048576 bytes (an endless one,
// `< /dev/zero`, is refused once it passes that). A script is read whole before its first frame,
// or, streamed (`play --script -`), line by line as it arrives. An error quotes at most 40 bytes
// of what it names. A dump that cannot be written (a full disk, a closed pipe) ends the run.
// The KEY and TEXT of `set` lines and the words of `type` and `paste` are single words: a backslash, a space,
// a control character or a DEL is written `\\` or `\xHH` (ScriptWord), so no stored value can end the line
// early or start a line of its own; `set-text KEY` alone stores the empty text.
#pragma once

#include <functional>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/file_io.h"
#include "engine/core/math.h"
#include "engine/core/status.h"
#include "engine/platform/input.h"
#include "engine/store/preference_store.h"

namespace engine {

class EngineLoop;

/// The largest `frames N`: one hour at the headless step.
inline constexpr double kMaxScriptFrames = 432000;
/// The largest `seconds S` and `until ... max S`.
inline constexpr double kMaxScriptSeconds = 3600;
/// The largest magnitude of a pixel coordinate.
inline constexpr double kMaxScriptCoordinate = 1000000;
/// The smallest and largest side of a `resize`, in pixels.
inline constexpr double kMinScriptScreen = 16;
inline constexpr double kMaxScriptScreen = 16384;
/// The largest script file the programs read (ReadRegularFile's cap).
inline constexpr size_t kMaxScriptBytes = 256u << 20;
/// The longest script line, in bytes; a longer one is an error, read no further than the cap.
inline constexpr size_t kMaxScriptLineBytes = 1u << 20;

/// Reads a script file whole: a regular file of at most kMaxScriptBytes (file_io.h's
/// ReadRegularFile, which refuses folders, FIFOs and devices), or "/dev/null", the empty script.
FileRead ReadScriptFile(const std::string& path);

struct ScriptLine {
    int number = 0;  ///< 1-based line in the file
    std::string command;
    std::vector<std::string> args;
};

/// One parsed script line: the line, or no line with `error` empty (a blank line or a comment) or
/// set ("line N: ...").
struct ParsedScriptLine {
    std::optional<ScriptLine> line;
    std::string error;

    bool ok() const { return error.empty(); }
};

/// Parses one line of a script (`number` is its 1-based line).
ParsedScriptLine ParseScriptLine(const std::string& text, int number);

/// A parsed script: its lines, or on a bad line none, with `error` ("line N: ...").
struct ParsedScript {
    std::vector<ScriptLine> lines;
    std::string error;

    bool ok() const { return error.empty(); }
};

/// Parses a whole script.
ParsedScript ParseScript(std::istream& in);

/// `text` as one word of a script line: `\\` for a backslash, `\xHH` for a space, a control
/// character or DEL; every other byte as it is.
std::string ScriptWord(const std::string& text);

/// The text a ScriptWord stands for; nothing when `word` holds a bad escape.
std::optional<std::string> TextOfScriptWord(const std::string& word);

/// The values the `set` and `set-text` lines at the top of `script` store, in their order.
std::vector<PreferenceEntry> StartValues(const std::vector<ScriptLine>& script);

/// Stores one start value in `store` (SetInt or SetString, as its kind says).
void StoreStartValue(PreferenceStore& store, const PreferenceEntry& entry);

/// Whether a condition holds for a dump, or why it cannot be read (`error`).
struct ConditionResult {
    bool holds = false;
    std::string error;

    bool ok() const { return error.empty(); }
};

/// Evaluates a condition against a dump.
ConditionResult EvaluateCondition(const nlohmann::json& dump, const std::string& condition);

/// Reads a value at a path of a dump (`a.b[2].c`); null json when absent.
nlohmann::json ValueAtPath(const nlohmann::json& dump, const std::string& path);

struct ScriptHooks {
    /// One frame with this pointer and key state (the platform renders and presents after it, if it
    /// has a window).
    std::function<void(const PointerState&, const KeyState&)> stepFrame;
    /// The state as JSON.
    std::function<nlohmann::json()> dump;
    /// Writes a screenshot; null when the run has no window.
    std::function<Status(const std::string& file)> screenshot;
    /// Stores one value of the `set` lines, before the first frame; null: the program took them
    /// in itself (StartValues) before it started the game, and the runner passes over them.
    std::function<void(const PreferenceEntry&)> startValue;
    /// Called once, after the `set` lines and before the first frame or dump (or at the end of a
    /// script with neither): where a run that takes the `set` lines starts its game. May be null.
    std::function<void()> begin;
    /// Makes the screen `px` pixels; null: the loop's screen size is set directly (headless runs).
    std::function<Status(Vec2 px)> resize;
    /// Takes the window fullscreen or back; null when the run has no window.
    std::function<Status()> fullscreen;
};

class ScriptRunner {
public:
    ScriptRunner(EngineLoop& loop, ScriptHooks hooks, std::ostream& out);

    /// Runs every line. Fails ("line N: ...") on the first line that fails.
    Status Run(const std::vector<ScriptLine>& script);

    /// Reads and runs one line at a time as it arrives, so a program on the other end of a pipe
    /// can read each dump (written and flushed at once) before it sends its next line. Stops at
    /// the end of the input; fails on the first bad or failing line, or when reading `in` failed
    /// (badbit) before its end.
    Status RunStream(std::istream& in);

    /// The screen-pixel centre of the visible button that `click` would tap, or nothing.
    static std::optional<Vec2> FindClickTarget(EngineLoop& loop, const std::vector<std::string>& args);

private:
    Status RunLine(const ScriptLine& line);
    void Begin();
    void Step();

    EngineLoop& loop_;
    ScriptHooks hooks_;
    std::ostream& out_;
    PointerState pointer_;
    KeyState keys_;
    bool begun_ = false;
};

/// The key a script names ("left", "space", "1", ...), or nothing.
std::optional<Key> KeyFromName(const std::string& name);
/// The name a script gives `key`.
std::string KeyName(Key key);

}  // namespace engine
