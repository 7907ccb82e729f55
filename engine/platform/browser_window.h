// The browser window, for the web build only: a WebGL 1 context on a canvas of the page, and the
// page's mouse, touch and keyboard input (Emscripten's html5.h).
//
// Implemented features:
//  - A WebGL 1 context (no alpha, no depth or stencil, antialiased) on the canvas; the renderer's
//    GLSL ES 1.00 shaders are WebGL 1's.
//  - The drawing buffer kept at the canvas' size on the page times the device pixel ratio (at most 2:
//    past that a phone fills four times the pixels for no visible gain), so the frame is drawn in
//    physical pixels at any shape of the page.
//  - Only the first finger is the pointer: a second finger during an aim is ignored, and so are the
//    mouse events a browser makes up from a touch.
//  - The mouse's left button and the first finger as one primary pointer, in drawing-buffer pixels
//    (origin top left). A press starts on the canvas; moves and the release are followed on the whole
//    page, so a drag that leaves the canvas still ends.
//  - The keys of engine::Key by their place on the keyboard (any layout), without Ctrl, Alt or Meta so
//    the browser's own shortcuts keep working; the page does not scroll or move focus on them.
//  - Losing focus releases the pointer and every held key, whose releases the page would not see.
//  - A lost WebGL context (phones drop it for pages in the background) is asked back; while it is
//    lost nothing should be drawn, and once it is back the caller rebuilds what lived in it.
//  - The page being hidden or shown again (another tab, the phone's home screen) is reported.
//  - Text typed while a field asks for it goes to the text input (text_input.h).
// Not implemented: more than one pointer, game controllers, the quit flag (a page is
// closed by the browser).
#pragma once

#ifdef __EMSCRIPTEN__

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/input_collector.h"
#include "engine/platform/text_input.h"

namespace engine {

struct BrowserWindowConfig {
    std::string canvas = "#canvas";  ///< CSS selector of the canvas element
    bool antialias = true;
};

/// The drawing buffer's size, in physical pixels.
struct CanvasSize {
    int width = 0;
    int height = 0;
};

class BrowserWindow {
public:
    /// Makes the WebGL context current and starts listening to the page. Nothing, with the reason
    /// logged, when the canvas is missing or the browser offers no WebGL.
    static std::unique_ptr<BrowserWindow> Create(const BrowserWindowConfig& config = {});
    ~BrowserWindow();
    BrowserWindow(const BrowserWindow&) = delete;
    BrowserWindow& operator=(const BrowserWindow&) = delete;

    /// Call at the start of each animation frame, before drawing: fits the drawing buffer to the
    /// canvas' size on the page.
    void BeginFrame();
    /// Call at the end of each frame: forgets this frame's presses and releases. The page's events
    /// arrive between frames and count for the next one.
    void EndFrame() { input_.BeginFrame(); }

    const PointerState& Pointer() const { return input_.Pointer(); }
    const KeyState& Keys() const { return input_.Keys(); }
    CanvasSize Drawable() const { return size_; }
    /// True when the drawing buffer keeps its picture between frames (preserveDrawingBuffer, asked
    /// for and granted), so a frame may be drawn only where it changed.
    bool ScreenKept() const { return screenKept_; }

    /// Largest device pixel ratio the drawing buffer follows.
    static constexpr double kMaxPixelRatio = 2.0;

    /// True while the WebGL context is lost: draw nothing.
    bool ContextLost() const { return contextLost_; }
    /// True once after the context came back: every texture, buffer and program must be made again.
    bool TakeContextRestored();
    /// Called with true when the page is hidden, false when it shows again.
    void SetVisibilityHandler(std::function<void(bool hidden)> handler) {
        onVisibility_ = std::move(handler);
    }

    /// The GL_VERSION text of the context, for logs.
    std::string GlVersion() const;

    // The page's events, as html5.h's callbacks pass them on; positions are the page's client
    // coordinates (CSS pixels from the top left of the viewport).
    void MouseDown(double clientX, double clientY);
    void MouseMove(double clientX, double clientY);
    void MouseUp(double clientX, double clientY);
    enum class FingerEvent { kDown, kMove, kUp };
    void Finger(FingerEvent event, long id, double clientX, double clientY);
    /// `code` is the KeyboardEvent's code ("ArrowLeft", "Digit1"). True when the key is one of the
    /// game's, so the page should not act on it as well.
    bool KeyEvent(const char* code, bool down, bool withModifiers);
    /// A key went down with KeyboardEvent's `key` (its character) and `code`: while text entry is
    /// on, a character is typed (and a held backspace erases again). True when it was text.
    bool TextEvent(const char* key, const char* code, bool repeat, bool withModifiers);
    /// Where typed text goes (the loop's); null: none.
    void SetTextInput(TextInput* text) { text_ = text; }
    void LostFocus();
    void ContextLostEvent();
    void ContextRestoredEvent();
    void VisibilityEvent(bool hidden);

private:
    bool screenKept_ = false;
    BrowserWindow() = default;
    /// A point in client coordinates to drawing-buffer pixels.
    Vec2 ClientToPixels(double clientX, double clientY) const;

    std::string canvas_;
    int context_ = 0;  // EMSCRIPTEN_WEBGL_CONTEXT_HANDLE
    CanvasSize size_;
    double canvasLeft_ = 0.0;  // the canvas on the page at the last BeginFrame, CSS pixels
    double canvasTop_ = 0.0;
    double canvasWidth_ = 1.0;
    double canvasHeight_ = 1.0;
    InputCollector input_;
    std::optional<long> finger_;  // the finger that is the primary pointer, while one is down
    bool contextLost_ = false;
    bool contextRestored_ = false;
    std::function<void(bool)> onVisibility_;
    TextInput* text_ = nullptr;
};

}  // namespace engine

#endif  // __EMSCRIPTEN__
