#include "engine/platform/text_input.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include <vector>
#else
#include <SDL.h>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__
// The JavaScript below is not C++ to clang-format, which would break "===" apart.
// clang-format off

// Listens to the page's paste event once, and keeps the text pasted until the game takes it.
// The page's field (made when first needed) shows a text to copy, or takes a paste where the
// browser does not let the page read the clipboard.
EM_JS(void, BwTextInstall, (), {
    if (Module["bubblewallText"]) return;
    var state = Module["bubblewallText"] = { pending: null, field: null };
    document.addEventListener("paste", function(e) {
        if (state.field && state.field.box.contains(e.target)) return;  // the field's own paste
        var text = e.clipboardData ? e.clipboardData.getData("text") : "";
        if (text) { state.pending = text; e.preventDefault(); }
    });
    state.show = function(text, hint) {
        if (!state.field) {
            var box = document.createElement("div");
            box.style.cssText = "position:fixed;left:8%;right:8%;top:30%;padding:14px;background:#1b2150;" +
                "border:2px solid #f4c21f;border-radius:12px;font:16px sans-serif;color:#c8d2ff;z-index:10";
            var label = document.createElement("div");
            var area = document.createElement("textarea");
            area.rows = 5;
            area.style.cssText = "width:100%;box-sizing:border-box;font:14px monospace;margin:8px 0";
            var ok = document.createElement("button");
            ok.textContent = "OK";
            ok.style.cssText = "font:bold 16px sans-serif;padding:6px 22px";
            box.appendChild(label); box.appendChild(area); box.appendChild(ok);
            document.body.appendChild(box);
            state.field = { box: box, label: label, area: area, ok: ok };
            ok.addEventListener("click", function() {
                if (!area.readOnly && area.value) state.pending = area.value;
                box.style.display = "none";
                Module.canvas.focus();
            });
        }
        var f = state.field;
        f.label.textContent = hint;
        f.area.readOnly = text !== null;
        f.area.value = text === null ? "" : text;
        f.box.style.display = "block";
        f.area.focus();
        if (text !== null) f.area.select();
    };
});

// Copies `text`: through navigator.clipboard where the browser lets the page write it, else the
// page's field shows it selected for the player to copy.
EM_JS(void, BwTextCopy, (const char* utf8), {
    var text = UTF8ToString(utf8);
    var state = Module["bubblewallText"];
    Module["bubblewallCopied"] = text;
    var fallBack = function() { state.show(text, "Copy this text (Ctrl+C or a long press), then press OK"); };
    if (navigator.clipboard && navigator.clipboard.writeText) navigator.clipboard.writeText(text).catch(fallBack);
    else fallBack();
});

// Asks the clipboard for its text: it comes as a paste once the browser answers; where it will not,
// the page's field takes a paste.
EM_JS(void, BwTextRequestPaste, (), {
    var state = Module["bubblewallText"];
    var fallBack = function() { state.show(null, "Paste the text here (Ctrl+V or a long press), then press OK"); };
    if (navigator.clipboard && navigator.clipboard.readText) {
        navigator.clipboard.readText().then(function(text) {
            if (text) state.pending = text; else fallBack();
        }, fallBack);
    } else {
        fallBack();
    }
});

// The text pasted since the last call as UTF-8 in `buffer` (at most `size` bytes): its length, or
// -1 when nothing was pasted.
EM_JS(int, BwTextTakePasted, (char* buffer, int size), {
    var state = Module["bubblewallText"];
    if (!state || state.pending === null) return -1;
    var text = state.pending;
    state.pending = null;
    return stringToUTF8(text, buffer, size);
});
// clang-format on
#endif

TextInput::TextInput() {
#ifdef __EMSCRIPTEN__
    BwTextInstall();
#endif
}

TextInput::~TextInput() = default;

void TextInput::Begin() {
    active_ = true;
#ifndef __EMSCRIPTEN__
    if (sdl_)
        SDL_StartTextInput();
#endif
}

void TextInput::End() {
    active_ = false;
#ifndef __EMSCRIPTEN__
    if (sdl_)
        SDL_StopTextInput();
#endif
}

void TextInput::Typed(std::string_view utf8) {
    if (!active_)
        return;
    typed_.append(utf8.substr(0, kMaxTextBytes - std::min(kMaxTextBytes, typed_.size())));
}

void TextInput::Erase() {
    if (active_)
        ++erased_;
}

void TextInput::Pasted(std::string_view utf8) {
    pasted_ = std::string(utf8.substr(0, kMaxTextBytes));
}

void TextInput::EndFrame() {
    typed_.clear();
    erased_ = 0;
    submitted_ = false;
    pasted_.reset();
#ifdef __EMSCRIPTEN__
    // The page's paste (or the clipboard's answer) counts for the next frame.
    std::vector<char> buffer(kMaxTextBytes + 1);
    const int n = BwTextTakePasted(buffer.data(), static_cast<int>(buffer.size()));
    if (n >= 0)
        Pasted(std::string_view(buffer.data(), static_cast<size_t>(n)));
#endif
}

bool TextInput::Copy(const std::string& text) {
    copied_ = text;
#ifdef __EMSCRIPTEN__
    BwTextCopy(text.c_str());
#else
    if (sdl_)
        return SDL_SetClipboardText(text.c_str()) == 0;
#endif
    return true;
}

void TextInput::RequestPaste() {
#ifdef __EMSCRIPTEN__
    BwTextRequestPaste();
#else
    if (sdl_) {
        if (char* text = SDL_GetClipboardText()) {
            Pasted(text);
            SDL_free(text);
        }
        return;
    }
    Pasted(copied_);
#endif
}

KeyState TextInput::FilterKeys(const KeyState& keys) {
    if (!active_)
        return keys;
    KeyState out = keys;
    auto take = [&](Key k) {
        const int i = static_cast<int>(k);
        out.held[i] = out.pressed[i] = out.released[i] = false;
    };
    if (keys.Pressed(Key::kBackspace))
        ++erased_;
    if (keys.Pressed(Key::kEnter)) {
        submitted_ = true;
        End();
    }
    if (keys.Pressed(Key::kEscape))
        End();
    for (Key k : {Key::kBackspace, Key::kSpace, Key::kEnter, Key::kEscape, Key::k1, Key::k2, Key::k3, Key::k4,
                  Key::kH, Key::kLeft, Key::kRight})
        take(k);
    if (keys.Pressed(Key::kTab) || keys.Pressed(Key::kUp) || keys.Pressed(Key::kDown))
        End();
    return out;
}

#ifndef __EMSCRIPTEN__
void TextInput::UseSdl() {
    sdl_ = true;
    // SDL starts with text input on; it follows the game's fields instead.
    if (active_)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

bool TextInput::HandleSdlEvent(const SDL_Event& event) {
    if (event.type == SDL_TEXTINPUT) {
        Typed(event.text.text);
        return true;
    }
    if (event.type == SDL_KEYDOWN) {
        const SDL_Keycode sym = event.key.keysym.sym;
        const Uint16 mod = event.key.keysym.mod;
        const bool ctrlV = sym == SDLK_v && (mod & (KMOD_CTRL | KMOD_GUI)) != 0;
        const bool shiftInsert = sym == SDLK_INSERT && (mod & KMOD_SHIFT) != 0;
        if (sym == SDLK_BACKSPACE && event.key.repeat != 0 && active_) {
            Erase();
            return true;
        }
        if ((ctrlV || shiftInsert) && event.key.repeat == 0) {
            RequestPaste();
            return true;
        }
    }
    return false;
}
#endif

}  // namespace engine
