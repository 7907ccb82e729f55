// The desktop window: SDL2 with an OpenGL ES 2 context, and its mouse, touch and keyboard input.
//
// Implemented features:
//  - A resizable window of any shape (default 540 x 960 points) with an OpenGL ES 2.0 context; where
//    the driver offers no ES context, whatever context it gives (the renderer's GLSL ES 1.00 shaders
//    also build on desktop Mesa).
//  - Vsync on or off.
//  - The mouse's left button and the first finger as one primary pointer, in drawable pixels (origin
//    top left), so touch screens and high-density displays line up with what is drawn.
//  - The keys of engine::Key, and the window's close button as the quit flag.
//  - Game controllers played as keys (see Gamepads), plugged in or out at any time; looked for once
//    the first frame is shown.
//  - Fullscreen (on the desktop's own mode) toggled by F11 or alt+enter; the window's place and
//    size can be read and set, so a program can remember them.
//  - Without a display: nothing (see Create), never an invisible window that plays on unseen.
//  - Text typed and pasted goes to the text input given (text_input.h), which then uses SDL's clipboard.
// Not implemented: more than one pointer.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/status.h"
#include "engine/platform/gamepad.h"
#include "engine/platform/input_collector.h"
#include "engine/platform/text_input.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

struct WindowConfig {
    std::string title = "Bubble Wall";
    int width = 540;   ///< window points
    int height = 960;  ///< window points
    bool vsync = true;
    std::optional<int> x, y;  ///< window points on the desktop; nothing: centred. Size and place are
                              ///< fitted to the screens there are (window_fit.h) as the window opens.
    bool fullscreen = false;
    /// False: the window keeps its size (no resizing, no fullscreen), as a recorded game needs.
    bool resizable = true;
};

/// Where the window is and how large, in points, for remembering between runs.
struct WindowPlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool fullscreen = false;
};

struct DrawableSize {
    int width = 0;   ///< pixels
    int height = 0;  ///< pixels
};

class SdlWindow {
public:
    /// Opens the window and makes its GL context current. Nothing, with the reason logged, when there
    /// is no display or no GL. SDL's drivers that show nothing (offscreen, dummy) count as a display
    /// only when asked for by name (SDL_VIDEODRIVER=offscreen), never as a silent fallback.
    static std::unique_ptr<SdlWindow> Create(const WindowConfig& config = {});
    /// Ok when a window could be shown; else failed with kNoDisplay. Touches SDL's video and events
    /// only, so a program can check before it touches anything else. When a display is there, they
    /// stay open for the window that follows (bringing them up again would cost the start-up a
    /// second connection), which then need not start them.
    static Status CheckDisplay();
    /// What a program without a display says.
    static constexpr const char* kNoDisplay = "no display: set DISPLAY or run under xvfb-run";
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    /// Starts a frame of input and reads every event waiting. Call once at the start of each frame.
    void PollEvents();
    const PointerState& Pointer() const { return input_.Pointer(); }
    const KeyState& Keys() const { return input_.Keys(); }
    bool QuitRequested() const { return input_.Keys().quit; }

    /// The size of the GL drawable now, in pixels (differs from the window's points on dense displays).
    DrawableSize Drawable() const;
    /// True when the back buffer keeps its picture across a swap: asked of EGL (EGL_BUFFER_PRESERVED)
    /// and granted, so a frame may be drawn only where it changed (Renderer::SetScreenKept).
    bool ScreenKept() const { return screenKept_; }
    /// Shows the frame just drawn.
    void SwapBuffers();
    /// True once after the window system lost what was shown (exposed, restored, resized), so the
    /// next frame must be drawn even if it is unchanged.
    bool TakeRedrawRequest();
    /// The display's refresh rate in Hz, or 60 when it does not say.
    int RefreshRate() const;

    void ToggleFullscreen();
    /// Asks for a window of `width` x `height` points (a script's `resize`); the drawable follows
    /// once the window system agrees.
    void SetSize(int width, int height);
    /// The window's place and size (when fullscreen, those it goes back to).
    WindowPlacement Placement() const;

    /// Called when the window loses the keyboard focus (the player went to another window).
    void SetFocusLostHandler(std::function<void()> onFocusLost) { onFocusLost_ = std::move(onFocusLost); }
    Gamepads& gamepads() { return gamepads_; }
    /// Where typed and pasted text goes (the loop's); it then follows SDL's clipboard.
    void SetTextInput(TextInput* text) {
        text_ = text;
        if (text_)
            text_->UseSdl();
    }

    /// The GL_VERSION text of the context, for logs and test output.
    std::string GlVersion() const;

private:
    SdlWindow() = default;
    void Handle(const SDL_Event& event);
    Vec2 WindowPointsToPixels(float x, float y) const;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    InputCollector input_;
    std::optional<int64_t> finger_;  // the finger that is the primary pointer, while one is down
    /// Started after the first frame is shown: looking for pads waits behind the sound device's
    /// start (SDL's init lock) and is no part of showing the window.
    Gamepads gamepads_{false};
    std::function<void()> onFocusLost_;
    bool redraw_ = true;
    WindowPlacement windowed_;  // the place and size to go back to from fullscreen
    bool resizable_ = true;
    bool screenKept_ = false;
    bool startedVideo_ = false;  ///< SDL's video and events were started by Create, to be stopped with it
    TextInput* text_ = nullptr;
};

}  // namespace engine
