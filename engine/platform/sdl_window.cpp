#include "engine/platform/sdl_window.h"

#include <EGL/egl.h>
#include <GLES2/gl2.h>
#include <SDL.h>

#include <cstdlib>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/window_fit.h"
#include "engine/sdl/sdl_init.h"

namespace engine {

namespace {

// Asks that the back buffer keep its picture across a swap. Only an EGL surface whose config allows
// it can (EGL_SWAP_BEHAVIOR_PRESERVED_BIT), so the answer is read back rather than assumed.
bool KeepScreenAcrossSwaps() {
    const EGLDisplay display = eglGetCurrentDisplay();
    const EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
    if (display == EGL_NO_DISPLAY || surface == EGL_NO_SURFACE)
        return false;  // a GLX context
    if (eglSurfaceAttrib(display, surface, EGL_SWAP_BEHAVIOR, EGL_BUFFER_PRESERVED) != EGL_TRUE)
        return false;
    EGLint behaviour = 0;
    return eglQuerySurface(display, surface, EGL_SWAP_BEHAVIOR, &behaviour) == EGL_TRUE &&
           behaviour == EGL_BUFFER_PRESERVED;
}

std::optional<Key> KeyOf(SDL_Keycode code) {
    switch (code) {
        case SDLK_LEFT:
            return Key::kLeft;
        case SDLK_RIGHT:
            return Key::kRight;
        case SDLK_SPACE:
            return Key::kSpace;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::kEnter;
        case SDLK_TAB:
            return Key::kTab;
        case SDLK_1:
        case SDLK_KP_1:
            return Key::k1;
        case SDLK_2:
        case SDLK_KP_2:
            return Key::k2;
        case SDLK_3:
        case SDLK_KP_3:
            return Key::k3;
        case SDLK_4:
        case SDLK_KP_4:
            return Key::k4;
        case SDLK_ESCAPE:
            return Key::kEscape;
        case SDLK_UP:
            return Key::kUp;
        case SDLK_DOWN:
            return Key::kDown;
        case SDLK_h:
            return Key::kH;
        case SDLK_BACKSPACE:
            return Key::kBackspace;
        default:
            return std::nullopt;
    }
}

/// Through EGL on X11 too (as on Wayland), which can keep the back buffer between frames. SDL reads
/// this as its video starts: set later, it first loads GLX and makes a context there only to look
/// at its extensions, then turns to EGL (on software GL, a second start of the whole driver).
void RouteGlThroughEgl() {
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
}

// Attributes affect only windows and contexts made afterwards, so this has to run before
// SDL_CreateWindow.
void AskForEs2() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
}

/// True when SDL runs on a driver that shows nothing (it falls back to these when no display answers).
bool InvisibleDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver == nullptr || std::string(driver) == "offscreen" || std::string(driver) == "dummy";
}

/// True on a driver that shows nothing that nobody asked for by name.
bool InvisibleDriverUnasked() {
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return InvisibleDriver() && (asked == nullptr || *asked == 0);
}

/// True when nothing names a display nor a driver: SDL would only try its way to a fallback, and
/// its libraries print their own complaints on the way.
bool NothingNamesADisplay() {
    auto unset = [](const char* name) {
        const char* value = std::getenv(name);
        return value == nullptr || *value == 0;
    };
    return unset("DISPLAY") && unset("WAYLAND_DISPLAY") && unset("SDL_VIDEODRIVER");
}

}  // namespace

Status SdlWindow::CheckDisplay() {
    RouteGlThroughEgl();
    if (NothingNamesADisplay() || !InitSdl(SDL_INIT_VIDEO | SDL_INIT_EVENTS))
        return Status::Failed(kNoDisplay);
    if (InvisibleDriverUnasked()) {
        QuitSdl(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return Status::Failed(kNoDisplay);
    }
    return Status::Ok();
}

std::unique_ptr<SdlWindow> SdlWindow::Create(const WindowConfig& config) {
    // Fingers are read as fingers; without this SDL also reports each touch as a mouse click.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (NothingNamesADisplay()) {
        LogWarning(kNoDisplay);
        return nullptr;
    }
    // Started already by CheckDisplay, they are not started again: the sound may be starting beside,
    // holding SDL's init lock while it looks for a device, and the window need not wait for it.
    constexpr Uint32 kVideo = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
    RouteGlThroughEgl();
    const bool startsVideo = SDL_WasInit(kVideo) != kVideo;
    if (startsVideo && !InitSdl(kVideo)) {
        LogWarning(std::string("no window: ") + SDL_GetError());
        return nullptr;
    }
    if (InvisibleDriverUnasked()) {
        LogWarning(kNoDisplay);
        if (startsVideo)
            QuitSdl(kVideo);
        return nullptr;
    }
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    w->startedVideo_ = startsVideo;
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    AskForEs2();
    // A remembered place or size may come from other screens, or be nonsense: fitted to these.
    // (An invisible driver's screen is a fiction of its own: nothing to fit to.)
    std::vector<ScreenArea> screens;
    for (int i = 0, n = InvisibleDriver() ? 0 : SDL_GetNumVideoDisplays(); i < n; ++i) {
        SDL_Rect r{};
        if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0)
            screens.push_back({r.x, r.y, r.w, r.h});
    }
    const WindowBox box = FitWindow({config.x, config.y, config.width, config.height}, screens);
    const int x = box.x.value_or(SDL_WINDOWPOS_CENTERED);
    const int y = box.y.value_or(SDL_WINDOWPOS_CENTERED);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI |
                         (config.resizable ? static_cast<Uint32>(SDL_WINDOW_RESIZABLE) : 0u);
    w->resizable_ = config.resizable;
    w->window_ = SDL_CreateWindow(config.title.c_str(), x, y, box.width, box.height, flags);
    if (w->window_ == nullptr) {
        // No EGL here: GLX, as SDL picks by itself. SDL turns from EGL to GLX only for a window that
        // asks for no GL ES, so the window is made without, and the context asks for it again.
        SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "0");
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, 0);
        w->window_ = SDL_CreateWindow(config.title.c_str(), x, y, box.width, box.height, flags);
        AskForEs2();
    }
    if (w->window_ == nullptr) {
        LogWarning(std::string("no window: ") + SDL_GetError());
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (w->context_ == nullptr) {
        // Some drivers offer only desktop GL; the window has to be made again for a new profile.
        LogWarning(std::string("no OpenGL ES 2 context (") + SDL_GetError() +
                   "), trying the default context");
        SDL_DestroyWindow(w->window_);
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        w->window_ = SDL_CreateWindow(config.title.c_str(), x, y, box.width, box.height, flags);
        w->context_ = w->window_ != nullptr ? SDL_GL_CreateContext(w->window_) : nullptr;
        if (w->context_ == nullptr) {
            LogWarning(std::string("no OpenGL context: ") + SDL_GetError());
            return nullptr;
        }
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
    w->screenKept_ = KeepScreenAcrossSwaps();
    // Adaptive vsync where offered, else plain vsync; off when asked.
    if (!config.vsync || SDL_GL_SetSwapInterval(-1) != 0) {
        SDL_GL_SetSwapInterval(config.vsync ? 1 : 0);
    }
    w->windowed_ = w->Placement();
    if (config.fullscreen)
        w->ToggleFullscreen();
    return w;
}

SdlWindow::~SdlWindow() {
    if (context_ != nullptr) {
        SDL_GL_DeleteContext(context_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    if (startedVideo_)
        QuitSdl(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindow::PollEvents() {
    // Comes before the loop so that the events read below fall in the new frame.
    input_.BeginFrame();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        Handle(event);
    }
}

// Scales by the ratio of drawable to window size: with 540 points across 1080 pixels, x = 100
// becomes 200. Both sizes are asked for on each call, so the result stays right after a resize,
// and a size of zero is replaced by 1 to avoid dividing by it.
Vec2 SdlWindow::WindowPointsToPixels(float x, float y) const {
    int pointsW = 1;
    int pointsH = 1;
    SDL_GetWindowSize(window_, &pointsW, &pointsH);
    const DrawableSize px = Drawable();
    return {x * static_cast<float>(px.width) / static_cast<float>(pointsW > 0 ? pointsW : 1),
            y * static_cast<float>(px.height) / static_cast<float>(pointsH > 0 ? pointsH : 1)};
}

void SdlWindow::Handle(const SDL_Event& event) {
    if (text_ && text_->HandleSdlEvent(event))
        return;
    switch (event.type) {
        case SDL_QUIT:
            input_.RequestQuit();
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
                input_.PointerDown(WindowPointsToPixels(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
                input_.PointerUp(WindowPointsToPixels(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID && !finger_) {
                input_.PointerMove(WindowPointsToPixels(event.motion.x, event.motion.y));
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions come as fractions of the window.
            const DrawableSize px = Drawable();
            const Vec2 at = {event.tfinger.x * px.width, event.tfinger.y * px.height};
            const int64_t finger = event.tfinger.fingerId;
            if (event.type == SDL_FINGERDOWN && !finger_) {
                finger_ = finger;
                input_.PointerDown(at);
            } else if (finger_ == finger) {
                if (event.type == SDL_FINGERUP) {
                    finger_.reset();
                    input_.PointerUp(at);
                } else {
                    input_.PointerMove(at);
                }
            }
            break;
        }
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    redraw_ = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    if (onFocusLost_)
                        onFocusLost_();
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN:
            if (event.key.repeat == 0 &&
                (event.key.keysym.sym == SDLK_F11 ||
                 ((event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) &&
                  (event.key.keysym.mod & KMOD_ALT) != 0))) {
                ToggleFullscreen();
                break;
            }
            if (event.key.repeat == 0) {
                if (const auto key = KeyOf(event.key.keysym.sym)) {
                    input_.KeyDown(*key);
                }
            }
            break;
        case SDL_KEYUP:
            if (const auto key = KeyOf(event.key.keysym.sym)) {
                input_.KeyUp(*key);
            }
            break;
        default:
            gamepads_.Handle(event, input_);
            break;
    }
}

bool SdlWindow::TakeRedrawRequest() {
    // redraw_ starts out true, so the first call asks for a frame even before any event.
    const bool wanted = redraw_;
    redraw_ = false;
    return wanted;
}

int SdlWindow::RefreshRate() const {
    SDL_DisplayMode mode;
    // The mode is read only after the call succeeded, as a failure may leave it unset; SDL gives a
    // rate of 0 when it is unspecified.
    if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 60;
}

void SdlWindow::SetSize(int width, int height) {
    SDL_SetWindowSize(window_, width, height);
    redraw_ = true;
}

void SdlWindow::ToggleFullscreen() {
    if (!resizable_)
        return;
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (!full)
        windowed_ = Placement();
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (full) {
        // Back to the size and place it had: without a window manager nothing else restores them.
        SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
    redraw_ = true;
}

WindowPlacement SdlWindow::Placement() const {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (full) {
        // A copy of the saved placement with only the flag changed; windowed_ itself is stored
        // only while windowed, so its own flag stays false.
        WindowPlacement p = windowed_;
        p.fullscreen = true;
        return p;
    }
    WindowPlacement p;
    SDL_GetWindowPosition(window_, &p.x, &p.y);
    SDL_GetWindowSize(window_, &p.width, &p.height);
    return p;
}

DrawableSize SdlWindow::Drawable() const {
    DrawableSize size;
    SDL_GL_GetDrawableSize(window_, &size.width, &size.height);
    return size;
}

void SdlWindow::SwapBuffers() {
    SDL_GL_SwapWindow(window_);
    gamepads_.Start();
}

std::string SdlWindow::GlVersion() const {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // glGetString gives null when no context is current, and a std::string must not be built from
    // null.
    return version != nullptr ? version : "unknown";
}

}  // namespace engine
