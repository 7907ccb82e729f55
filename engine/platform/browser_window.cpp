#ifdef __EMSCRIPTEN__

#include "engine/platform/browser_window.h"

#include <GLES2/gl2.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/log.h"

// The JavaScript below is not C++ to clang-format.
// clang-format off
// The canvas' rectangle on the page (left, top, width, height in CSS pixels) into `out`; 0 when there
// is no such element.
EM_JS(int, BwCanvasRect, (const char* selector, double* out), {
    var canvas = document.querySelector(UTF8ToString(selector));
    if (!canvas) return 0;
    var rect = canvas.getBoundingClientRect();
    HEAPF64[(out >> 3) + 0] = rect.left;
    HEAPF64[(out >> 3) + 1] = rect.top;
    HEAPF64[(out >> 3) + 2] = rect.width;
    HEAPF64[(out >> 3) + 3] = rect.height;
    return 1;
});
// clang-format on

namespace engine {

namespace {

struct KeyCode {
    const char* code;
    Key key;
};

constexpr KeyCode kKeys[] = {
    {"ArrowLeft", Key::kLeft},
    {"ArrowRight", Key::kRight},
    {"Space", Key::kSpace},
    {"Enter", Key::kEnter},
    {"NumpadEnter", Key::kEnter},
    {"Tab", Key::kTab},
    {"Digit1", Key::k1},
    {"Numpad1", Key::k1},
    {"Digit2", Key::k2},
    {"Numpad2", Key::k2},
    {"Digit3", Key::k3},
    {"Numpad3", Key::k3},
    {"Digit4", Key::k4},
    {"Numpad4", Key::k4},
    {"Escape", Key::kEscape},
    {"ArrowUp", Key::kUp},
    {"ArrowDown", Key::kDown},
    {"KeyH", Key::kH},
    {"Backspace", Key::kBackspace},
};

// Empty for a code that is not in the table, which KeyEvent reports as a key the page may keep.
std::optional<Key> KeyOf(const char* code) {
    for (const KeyCode& k : kKeys) {
        if (std::strcmp(k.code, code) == 0)
            return k.key;
    }
    return std::nullopt;
}

// The address stays good while the window lives: moving the unique_ptr does not move the object,
// and the destructor removes the listeners.
BrowserWindow& Window(void* data) {
    return *static_cast<BrowserWindow*>(data);
}

// Returning EM_TRUE from a callback makes Emscripten call preventDefault on the event. Button 0 is
// the primary one; moves are passed on whether or not it is held.
EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* data) {
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            if (e->button != 0)
                return EM_FALSE;
            Window(data).MouseDown(e->clientX, e->clientY);
            return EM_TRUE;  // no text selection or dragging of the canvas
        case EMSCRIPTEN_EVENT_MOUSEUP:
            if (e->button == 0)
                Window(data).MouseUp(e->clientX, e->clientY);
            // Releases are heard on the whole page, so the default is left alone for its other
            // elements.
            return EM_FALSE;
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            Window(data).MouseMove(e->clientX, e->clientY);
            return EM_FALSE;
        default:
            return EM_FALSE;
    }
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* data) {
    BrowserWindow::FingerEvent event = BrowserWindow::FingerEvent::kMove;
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART)
        event = BrowserWindow::FingerEvent::kDown;
    if (type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
        event = BrowserWindow::FingerEvent::kUp;
    }
    // The list also holds fingers that did not cause this event, and isChanged picks out those
    // that did. When two land at once both are passed on in list order, and Finger takes the
    // first.
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (t.isChanged)
            Window(data).Finger(event, t.identifier, t.clientX, t.clientY);
    }
    return EM_TRUE;  // no scrolling, zooming, or mouse events made up from the touch
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* data) {
    const bool withModifiers = e->ctrlKey || e->altKey || e->metaKey;
    if (type == EMSCRIPTEN_EVENT_KEYDOWN &&
        Window(data).TextEvent(e->key, e->code, e->repeat != 0, withModifiers))
        return EM_TRUE;
    return Window(data).KeyEvent(e->code, type == EMSCRIPTEN_EVENT_KEYDOWN, withModifiers) ? EM_TRUE
                                                                                           : EM_FALSE;
}

EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void* data) {
    Window(data).LostFocus();
    return EM_FALSE;
}

EM_BOOL OnContext(int type, const void*, void* data) {
    if (type == EMSCRIPTEN_EVENT_WEBGLCONTEXTLOST) {
        Window(data).ContextLostEvent();
        return EM_TRUE;  // prevents the default, which tells the browser the page wants it back
    }
    Window(data).ContextRestoredEvent();
    return EM_TRUE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* data) {
    Window(data).VisibilityEvent(e->hidden != 0);
    return EM_FALSE;
}

}  // namespace

std::unique_ptr<BrowserWindow> BrowserWindow::Create(const BrowserWindowConfig& config) {
    std::unique_ptr<BrowserWindow> w(new BrowserWindow());
    w->canvas_ = config.canvas;
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = config.antialias ? EM_TRUE : EM_FALSE;
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    // The last frame stays in the buffer, so the next is drawn only where it changed.
    attributes.preserveDrawingBuffer = EM_TRUE;
    // The renderer is plain WebGL 1 and asks for no extension: turning them all on at the start
    // would cost a slow phone about 25 ms before the first frame.
    attributes.enableExtensionsByDefault = EM_FALSE;
    w->context_ = emscripten_webgl_create_context(w->canvas_.c_str(), &attributes);
    if (w->context_ <= 0) {
        LogError("no WebGL on the canvas " + w->canvas_ + " (error " + std::to_string(w->context_) +
                 "): the browser has WebGL off or no graphics for it");
        return nullptr;
    }
    emscripten_webgl_make_context_current(w->context_);
    EmscriptenWebGLContextAttributes granted;
    w->screenKept_ =
        emscripten_webgl_get_context_attributes(w->context_, &granted) == EMSCRIPTEN_RESULT_SUCCESS &&
        granted.preserveDrawingBuffer == EM_TRUE;

    const char* canvas = w->canvas_.c_str();
    void* self = w.get();
    emscripten_set_mousedown_callback(canvas, self, EM_TRUE, OnMouse);
    // Followed on the whole page: a drag that leaves the canvas still moves and ends.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, OnMouse);
    emscripten_set_touchstart_callback(canvas, self, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(canvas, self, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(canvas, self, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(canvas, self, EM_TRUE, OnTouch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, OnKey);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, OnBlur);
    emscripten_set_webglcontextlost_callback(canvas, self, EM_TRUE, OnContext);
    emscripten_set_webglcontextrestored_callback(canvas, self, EM_TRUE, OnContext);
    emscripten_set_visibilitychange_callback(self, EM_TRUE, OnVisibility);
    w->BeginFrame();
    return w;
}

BrowserWindow::~BrowserWindow() {
    // This removes the html5.h listeners of the whole module, not just this window's. It comes
    // first so that no callback can reach a window that is going away.
    emscripten_html5_remove_all_event_listeners();
    if (context_ > 0) {
        emscripten_webgl_destroy_context(context_);
    }
}

void BrowserWindow::BeginFrame() {
    double rect[4] = {0.0, 0.0, 0.0, 0.0};
    // With no such element on the page, the last rectangle and buffer size stay in force.
    if (BwCanvasRect(canvas_.c_str(), rect) == 0) {
        return;
    }
    canvasLeft_ = rect[0];
    canvasTop_ = rect[1];
    // A canvas that is not displayed measures 0 x 0; the 1 keeps ClientToPixels from dividing by
    // zero.
    canvasWidth_ = rect[2] > 0.0 ? rect[2] : 1.0;
    canvasHeight_ = rect[3] > 0.0 ? rect[3] : 1.0;
    // A canvas of 390 x 844 CSS pixels at ratio 3 is held to ratio 2 and gets a buffer of 780 x
    // 1688. At a width of 1 and a ratio of 0.4 the rounding gives 0, which the lower bound turns
    // into 1.
    const double ratio = std::min(emscripten_get_device_pixel_ratio(), kMaxPixelRatio);
    CanvasSize want;
    want.width = std::max(1, static_cast<int>(std::lround(canvasWidth_ * ratio)));
    want.height = std::max(1, static_cast<int>(std::lround(canvasHeight_ * ratio)));
    // Setting a canvas' size clears it even when the numbers are the same, so it is done only on a
    // real change.
    if (want.width != size_.width || want.height != size_.height) {
        emscripten_set_canvas_element_size(canvas_.c_str(), want.width, want.height);
        size_ = want;
    }
}

// With the canvas at left 100, 400 CSS pixels wide, and a buffer 800 wide, clientX 150 gives (150
// - 100) x 800 / 400 = 100. Nothing is clamped: a drag outside the canvas gives negative values or
// values past the buffer's size.
Vec2 BrowserWindow::ClientToPixels(double clientX, double clientY) const {
    return {static_cast<float>((clientX - canvasLeft_) * size_.width / canvasWidth_),
            static_cast<float>((clientY - canvasTop_) * size_.height / canvasHeight_)};
}

void BrowserWindow::MouseDown(double clientX, double clientY) {
    if (!finger_)
        input_.PointerDown(ClientToPixels(clientX, clientY));
}

void BrowserWindow::MouseMove(double clientX, double clientY) {
    if (!finger_)
        input_.PointerMove(ClientToPixels(clientX, clientY));
}

void BrowserWindow::MouseUp(double clientX, double clientY) {
    if (!finger_)
        input_.PointerUp(ClientToPixels(clientX, clientY));
}

// Say finger 7 lands and becomes the pointer. Finger 9 is then ignored, and it does not take over
// when 7 lifts, because only a new touch can set finger_ again.
void BrowserWindow::Finger(FingerEvent event, long id, double clientX, double clientY) {
    const Vec2 at = ClientToPixels(clientX, clientY);
    if (event == FingerEvent::kDown) {
        if (!finger_) {
            finger_ = id;
            input_.PointerDown(at);
        }
    } else if (finger_ == id) {
        if (event == FingerEvent::kUp) {
            finger_.reset();
            input_.PointerUp(at);
        } else {
            input_.PointerMove(at);
        }
    }
}

bool BrowserWindow::TextEvent(const char* key, const char* code, bool repeat, bool withModifiers) {
    if (!text_ || !text_->active() || withModifiers)
        return false;
    if (repeat && std::strcmp(code, "Backspace") == 0) {
        text_->Erase();
        return true;
    }
    // A key's value is its character, or a name ("Enter", "Shift") of more than one character.
    const size_t n = std::strlen(key);
    const bool oneCharacter = n > 0 && n <= 4 && ((static_cast<unsigned char>(key[0]) & 0xc0) != 0x80) &&
                              (n == 1 || static_cast<unsigned char>(key[0]) >= 0xc0);
    if (!oneCharacter)
        return false;
    text_->Typed(key);
    // The key goes on as a key too, which the text input takes out while entry is on, so that its
    // press and release stay paired.
    KeyEvent(code, true, false);
    return true;
}

bool BrowserWindow::KeyEvent(const char* code, bool down, bool withModifiers) {
    const std::optional<Key> key = KeyOf(code);
    if (!key)
        return false;
    if (down) {
        // With Ctrl, Alt or Meta the key belongs to the browser (Ctrl+1 picks a tab).
        if (withModifiers)
            return false;
        input_.KeyDown(*key);  // a repeat of a held key is no new press
    } else {
        input_.KeyUp(*key);  // always, so a key released with a modifier held does not stay down
    }
    return true;
}

void BrowserWindow::LostFocus() {
    for (int k = 0; k < static_cast<int>(Key::kCount); ++k) {
        input_.KeyUp(static_cast<Key>(k));
    }
    finger_.reset();
    // No event brings a position here, so the release happens where the pointer was last seen.
    // With finger_ cleared, a late lift of the old finger matches nothing and is dropped.
    input_.PointerUp(input_.Pointer().positionPx);
}

void BrowserWindow::ContextLostEvent() {
    LogWarning("the WebGL context was lost; waiting for it to come back");
    contextLost_ = true;
}

void BrowserWindow::ContextRestoredEvent() {
    LogWarning("the WebGL context is back; rebuilding the textures");
    // The handle outlives the loss, but the GL objects do not. contextLost_ says whether to draw
    // now, while contextRestored_ remembers the rebuild until TakeContextRestored collects it.
    emscripten_webgl_make_context_current(context_);
    contextLost_ = false;
    contextRestored_ = true;
}

bool BrowserWindow::TakeContextRestored() {
    const bool restored = contextRestored_;
    contextRestored_ = false;
    return restored;
}

void BrowserWindow::VisibilityEvent(bool hidden) {
    if (hidden) {
        // Input is let go before the handler runs, so the handler does not find a key or the
        // pointer still held.
        LostFocus();
    }
    if (onVisibility_) {
        onVisibility_(hidden);
    }
}

std::string BrowserWindow::GlVersion() const {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // glGetString gives null on an error, and a std::string cannot be built from that.
    return version != nullptr ? version : "unknown";
}

}  // namespace engine

#endif  // __EMSCRIPTEN__
