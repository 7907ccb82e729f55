// The one shape of an engine operation that can fail: it returns what went wrong as text, empty on
// success, and never logs on its own. The caller knows whether a failure is worth a warning, an exit
// status or a message on screen, and the text reads the same wherever it ends up.
//
//     if (const engine::Status s = engine::WritePng(image, path); !s.ok())
//         std::cerr << "screenshot: " << s.error << "\n";
//
// An operation that yields a value on success returns a struct of its own with the same two members
// beside the value (`error`, `ok()`): FileRead, ParsedScript. A lookup that can only find or not find
// (a ray cast, a key name) returns std::optional: finding nothing is no error.
#pragma once

#include <string>
#include <utility>

namespace engine {

/// The outcome of an operation that yields nothing else: ok, or what went wrong ("cannot write
/// shot.png: No space left on device"), ready to show.
struct [[nodiscard]] Status {
    std::string error;  ///< empty on success

    bool ok() const { return error.empty(); }
    static Status Ok() { return {}; }
    /// A failure; `what` must say what went wrong (an empty text would read as success).
    static Status Failed(std::string what) { return {what.empty() ? "failed" : std::move(what)}; }
};

}  // namespace engine
