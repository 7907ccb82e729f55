/*
 * Turns live window input into a script that replays the same game. The header goes out first,
 * since its set lines count only before the first frame. Then each call of Frame compares the raw
 * input with the previous frame's, queues the differences as script lines, writes at most one of
 * them and returns the input state that this line produces. The game has to be stepped with that
 * returned state and not with the raw one, because a replay also spends one frame on each such
 * line. Finish closes the script with the frames still uncounted and a dump.
 */
#include "engine/platform/script_recorder.h"

#include <cstdio>
#include <ostream>

#include "engine/platform/script.h"

namespace engine {

namespace {

// Three decimals always leave a point in the text, so stripping zeros stops there and "100.000"
// becomes "100", not "1".
std::string Number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", static_cast<double>(v));
    // Trailing zeros say nothing: "120.500" -> "120.5", "96.000" -> "96".
    std::string s = text;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    return s;
}

std::string At(Vec2 p) {
    return Number(p.x) + " " + Number(p.y);
}

}  // namespace

// Quotes only when needed; an empty text counts as not plain and comes out as '', so that it still
// stands as an argument.
std::string ShellWord(const std::string& text) {
    bool plain = !text.empty();
    bool control = false;
    for (const char c : text) {
        const bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                          c == '_' || c == '-' || c == '.' || c == '/' || c == '=' || c == ':' || c == ',';
        plain = plain && safe;
        // The cast keeps bytes from 0x80 up, negative where char is signed, from passing for
        // control characters.
        control = control || static_cast<unsigned char>(c) < ' ' || c == 0x7f;
    }
    if (plain)
        return text;
    if (control) {
        // A newline inside quotes would still end the comment line the command stands on.
        static const char kHex[] = "0123456789abcdef";
        std::string quoted = "$'";
        for (const char c : text) {
            const auto byte = static_cast<unsigned char>(c);
            if (c == '\\' || c == '\'') {
                quoted += '\\';
                quoted += c;
            } else if (byte < ' ' || byte == 0x7f) {
                // Always two digits, so a hex digit that follows in the text is not taken into the
                // escape: a newline then "b" gives \x0ab, read as \x0a and b.
                quoted += "\\x";
                quoted += kHex[byte >> 4];
                quoted += kHex[byte & 15];
            } else {
                quoted += c;
            }
        }
        return quoted + "'";
    }
    std::string quoted = "'";
    // A single-quoted string cannot hold its own quote, so each one closes the string, adds an
    // escaped quote and reopens it: it's becomes 'it'\''s'.
    for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

ScriptRecorder::ScriptRecorder(std::ostream& out) : out_(out) {}

// `extraOptions` is written as given, so any quoting it needs is up to the caller; `scriptName` is
// quoted here.
void ScriptRecorder::WriteHeader(uint64_t seed, int screenWidth, int screenHeight,
                                 const std::vector<PreferenceEntry>& store, const std::string& extraOptions,
                                 const std::string& scriptName) {
    out_ << "# bubblewall-cli play --seed " << seed << " --screen " << screenWidth << "x" << screenHeight;
    if (!extraOptions.empty())
        out_ << " " << extraOptions;
    out_ << " --script " << ShellWord(scriptName) << "\n";
    out_ << "# A game played in the window, recorded: the command above replays it";
    out_ << (store.empty() ? ".\n" : ", from the saved progress it started with (the set lines).\n");
    for (const auto& [key, value] : store) {
        if (const int* number = std::get_if<int>(&value)) {
            out_ << "set " << ScriptWord(key) << " " << *number << "\n";
        } else {
            const std::string& text = std::get<std::string>(value);
            // An empty text leaves the key alone on the line, which the script format reads as the
            // empty text.
            out_ << "set-text " << ScriptWord(key) << (text.empty() ? "" : " " + ScriptWord(text)) << "\n";
        }
    }
    out_ << std::flush;
}

std::pair<PointerState, KeyState> ScriptRecorder::Frame(const PointerState& raw, const KeyState& rawKeys) {
    // What changed since the last frame, in the order it most likely happened.
    if (raw.pressedThisFrame && raw.releasedThisFrame && !raw.down) {
        waiting_.push_back({"tap " + At(raw.positionPx), Change::kTap, raw.positionPx});
    } else {
        // A release line carries no position, so a pointer that moved in its last frame gets a
        // move line first. Release is queued before press, so a pointer let go and pressed again
        // within one frame ends up down.
        if (raw.releasedThisFrame && rawDown_) {
            if (!(raw.positionPx == rawAt_))
                waiting_.push_back({"move " + At(raw.positionPx), Change::kMove, raw.positionPx});
            waiting_.push_back({"release", Change::kRelease, raw.positionPx});
        }
        if (raw.pressedThisFrame) {
            waiting_.push_back({"press " + At(raw.positionPx), Change::kPress, raw.positionPx});
        } else if (raw.down && rawDown_ && !(raw.positionPx == rawAt_)) {
            // A held pointer's moves: only the latest of those still waiting matters.
            if (!waiting_.empty() && waiting_.back().kind == Change::kMove)
                waiting_.pop_back();
            waiting_.push_back({"move " + At(raw.positionPx), Change::kMove, raw.positionPx});
        }
    }
    rawDown_ = raw.down;
    rawAt_ = raw.positionPx;
    for (int k = 0; k < static_cast<int>(Key::kCount); ++k) {
        const Key key = static_cast<Key>(k);
        const std::string name = "key " + KeyName(key);
        // A press reported for a key already held is no change and queues nothing.
        const bool pressed = rawKeys.pressed[k] && !rawHeld_[k];
        const bool released = rawKeys.released[k] && (rawHeld_[k] || pressed);
        if (pressed && released && !rawKeys.held[k]) {
            waiting_.push_back({name + " tap", Change::kKeyTap, {}, key});
        } else {
            // A key pressed, released and pressed again within one frame was not held before, so
            // it gets no up line, just the down.
            if (released && rawHeld_[k])
                waiting_.push_back({name + " up", Change::kKeyUp, {}, key});
            if (pressed)
                waiting_.push_back({name + " down", Change::kKeyDown, {}, key});
        }
        rawHeld_[k] = rawKeys.held[k];
    }

    // Edges last a single frame, while positions and held states carry over to the next.
    fedPointer_.pressedThisFrame = fedPointer_.releasedThisFrame = false;
    fedKeys_.ClearEdges();
    if (waiting_.empty()) {
        ++quietFrames_;
    } else {
        // The quiet frames came before this change, so they are written before it: 30 idle frames
        // and a tap give "frames 30", then the tap line.
        if (quietFrames_ > 0)
            out_ << "frames " << quietFrames_ << "\n";
        quietFrames_ = 0;
        // One change a frame: a press and a key down arriving together reach the game in two
        // successive frames, as they will in the replay.
        const Change change = waiting_.front();
        waiting_.pop_front();
        // Flushed line by line: a game that ends without Finish (its window closed from outside, a
        // crash) still leaves what was played.
        out_ << change.line << "\n" << std::flush;
        Apply(change);
    }
    KeyState keys = fedKeys_;
    // Quit bypasses the queue and is never written; it is set on the copy, so it does not stay in
    // fedKeys_.
    keys.quit = rawKeys.quit;
    return {fedPointer_, keys};
}

void ScriptRecorder::Apply(const Change& c) {
    // The same state changes the script's lines make when they are replayed.
    switch (c.kind) {
        case Change::kPress:
            fedPointer_.positionPx = c.at;
            fedPointer_.down = true;
            fedPointer_.pressedThisFrame = true;
            break;
        case Change::kMove:
            fedPointer_.positionPx = c.at;
            break;
        case Change::kRelease:
            fedPointer_.down = false;
            fedPointer_.releasedThisFrame = true;
            break;
        case Change::kTap:
            fedPointer_.positionPx = c.at;
            fedPointer_.down = false;
            fedPointer_.pressedThisFrame = true;
            fedPointer_.releasedThisFrame = true;
            break;
        case Change::kKeyDown:
        case Change::kKeyUp:
        case Change::kKeyTap: {
            const int k = static_cast<int>(c.key);
            // A tap runs through both branches: from a key that is up, the first sets pressed and
            // held, the second sets released and clears held. Each edge is computed before held
            // changes, so a down on a held key gives no new press.
            if (c.kind != Change::kKeyUp) {
                fedKeys_.pressed[k] = !fedKeys_.held[k];
                fedKeys_.held[k] = true;
            }
            if (c.kind != Change::kKeyDown) {
                fedKeys_.released[k] = fedKeys_.held[k];
                fedKeys_.held[k] = false;
            }
            break;
        }
    }
}

// Changes still waiting are left out, as the game never received them.
void ScriptRecorder::Finish() {
    if (quietFrames_ > 0)
        out_ << "frames " << quietFrames_ << "\n";
    quietFrames_ = 0;
    out_ << "dump\n" << std::flush;
}

}  // namespace engine
