// Text the player types or pastes, and the clipboard, for every platform: SDL's text events and
// clipboard on the desktop, the page's key and paste events and navigator.clipboard in the browser,
// and a clipboard of the run's own for headless runs and tests (scripts type and paste with `type`
// and `paste`).
//
// The game asks for text with Begin() (a text field took the focus) and stops with End(); loading
// a scene ends it too, as a field belongs to its scene. While
// entry is on, the frame's typed text, erasures and the enter key that ends it are read here, and
// FilterKeys takes the keys that are text (space, the digits, letters) out of the frame's keys, so
// typing in a field never presses a button. A paste (Ctrl+V or Shift+Insert on the desktop, the
// page's paste event, a script's `paste`, or what RequestPaste fetched) arrives whether entry is on
// or not: the game decides what a paste means where it is.
//
// Implemented features:
//  - Desktop: SDL_TEXTINPUT while entry is on (SDL's text input is off otherwise, so a phone's or
//    an input method's keyboard shows only for a field); SDL_SetClipboardText and
//    SDL_GetClipboardText.
//  - Browser: the keys' characters while entry is on; the page's paste event at any time;
//    navigator.clipboard.writeText and readText where the browser grants them, and where it does
//    not (an older browser, a page without the permission) a text field on the page that shows the
//    text selected to copy, or takes a paste, with an OK button.
//  - Headless: the clipboard is a text kept by the run.
// Not implemented: moving a caret inside the text, selection, an input method's composition text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/input.h"

union SDL_Event;

namespace engine {

class TextInput {
public:
    /// The most bytes kept of one frame's typed or pasted text: more than any text the game reads
    /// (the longest board level text is about 1.7 KB); the rest is dropped.
    static constexpr size_t kMaxTextBytes = 16384;

    TextInput();
    ~TextInput();
    TextInput(const TextInput&) = delete;
    TextInput& operator=(const TextInput&) = delete;

    // ---- for the game ----

    /// Starts text entry (a field took the focus): typing now makes text, not key presses.
    void Begin();
    /// Ends text entry; what was typed stays with whoever read it.
    void End();
    bool active() const { return active_; }

    /// The UTF-8 text typed this frame while entry was on (empty for none).
    const std::string& typed() const { return typed_; }
    /// How many characters backspace erased this frame while entry was on.
    int erased() const { return erased_; }
    /// True when enter ended entry this frame (the field's text is done).
    bool submitted() const { return submitted_; }
    /// Text pasted this frame, or nothing.
    const std::optional<std::string>& pasted() const { return pasted_; }

    /// Puts `text` on the clipboard. False when the platform has no clipboard for the game; in the
    /// browser a refusal shows the page's text field with the text selected, so the player copies it.
    bool Copy(const std::string& text);
    /// Asks for the clipboard's text: it arrives as pasted() in this frame or a later one (the
    /// browser's clipboard answers later; where it refuses, the page's field takes a paste).
    void RequestPaste();
    /// What Copy last put on the clipboard (the headless run's clipboard; the platforms' too, as
    /// far as the game knows).
    const std::string& copied() const { return copied_; }

    /// The keys of this frame as the game should see them: while entry is on, backspace, space,
    /// enter and the digit and letter keys are text, so they are taken out (enter ends entry and
    /// sets submitted(), escape ends it, tab and the up and down arrows end it and move on as keys).
    KeyState FilterKeys(const KeyState& keys);

    // ---- for the platform ----

    /// Text typed (one or more characters of UTF-8); ignored while entry is off.
    void Typed(std::string_view utf8);
    /// Backspace repeated while held (its first press comes as Key::kBackspace); ignored while
    /// entry is off.
    void Erase();
    /// Text pasted, from the clipboard or the page.
    void Pasted(std::string_view utf8);
    /// Forgets this frame's text; the platform calls it once the frame has been stepped.
    void EndFrame();

#ifndef __EMSCRIPTEN__
    /// Reads an SDL event: text typed while entry is on, Ctrl+V or Shift+Insert (pasting from
    /// SDL's clipboard). True when the event was text, so that it is not also read as a key.
    bool HandleSdlEvent(const SDL_Event& event);
    /// Copy and RequestPaste go through SDL's clipboard (else the run keeps its own); SDL's text
    /// events follow Begin and End.
    void UseSdl();
#endif

private:
    bool active_ = false;
#ifndef __EMSCRIPTEN__
    bool sdl_ = false;  ///< UseSdl was called
#endif
    std::string typed_;
    int erased_ = 0;
    bool submitted_ = false;
    std::optional<std::string> pasted_;
    std::string copied_;
};

}  // namespace engine
