// Turns a played game into a script that a headless run replays to the same state.
//
// The live game runs on exactly the input the script will give it: each frame takes at most one
// change (a press, a move while held, a release, a tap, one key going down, up or both), which is
// one script line and one frame; further changes in the same frame wait for the next frames, and
// frames without a change become `frames N`. Moves while the pointer is up are not passed on (the
// game does not read them), so the replay sees the same pointer as the game did.
#pragma once

#include <deque>
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/input.h"
#include "engine/store/preference_store.h"

namespace engine {

class ScriptRecorder {
public:
    /// Lines go to `out` as they are known, each flushed at once.
    explicit ScriptRecorder(std::ostream& out);

    /// Writes the first lines: a comment with the command that replays the script (its seed, its
    /// screen in pixels and `extraOptions`), then every entry of the store the game started with as
    /// a `set` or `set-text` line, each key and text a ScriptWord (so no stored text can break a
    /// line or add one). `scriptName` is the script's file as the command names it.
    void WriteHeader(uint64_t seed, int screenWidth, int screenHeight,
                     const std::vector<PreferenceEntry>& store, const std::string& extraOptions,
                     const std::string& scriptName);

    /// One frame: takes what the player did since the last frame (`raw`, as the window gathered
    /// it) and returns the input the game steps with, recording it.
    std::pair<PointerState, KeyState> Frame(const PointerState& raw, const KeyState& rawKeys);

    /// Writes the frames still counted; the script then ends with a `dump`.
    void Finish();

private:
    struct Change {
        std::string line;  ///< the script line
        enum Kind { kPress, kMove, kRelease, kTap, kKeyDown, kKeyUp, kKeyTap } kind;
        Vec2 at;
        Key key = Key::kLeft;
    };
    void Apply(const Change& change);

    std::ostream& out_;
    std::deque<Change> waiting_;
    PointerState fedPointer_;  ///< what the game was given last
    KeyState fedKeys_;
    bool rawDown_ = false;  ///< the window's pointer and keys as last seen
    Vec2 rawAt_;
    bool rawHeld_[static_cast<int>(Key::kCount)] = {};
    long quietFrames_ = 0;
};

/// A text as one word of a shell command: as it is when plain, single-quoted when it needs to be,
/// and in $'...' with \xHH escapes when it holds a control character (so it stays on one line).
std::string ShellWord(const std::string& text);

}  // namespace engine
