#include "engine/render/renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/frame_cache.h"
#include "engine/render/gl_util.h"
#include "engine/render/glyph_atlas.h"
#include "engine/render/sprite_geometry.h"
#include "engine/render/text_layout.h"

namespace engine {

namespace {

const char* const kVertexShader = R"(#version 100
attribute vec2 aPosition;
attribute vec2 aUv;
attribute vec4 aColor;
uniform vec4 uView;
varying vec2 vUv;
varying vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition * uView.xy + uView.zw, 0.0, 1.0);
}
)";

const char* const kFragmentShader = R"(#version 100
precision mediump float;
uniform sampler2D uTexture;
varying vec2 vUv;
varying vec4 vColor;
void main() {
    gl_FragColor = texture2D(uTexture, vUv) * vColor;
}
)";

struct Vertex {
    float x, y;        // world units
    float u, v;        // texture coordinates
    float r, g, b, a;  // premultiplied tint
};

// A frame start shorter than this is drawn directly: keeping it in a texture would save less than
// copying the texture costs.
constexpr size_t kMinCachedCommands = 24;

// Glyph sizes unused this many frames are dropped, so a label that grows in leaves no trail of sizes.
constexpr uint64_t kGlyphSizeLifetimeFrames = 120;

// The camera as the renderer applies it; y runs down in pixel coordinates.
struct View {
    Vec2 centre;
    float height = 10.0f;  // world units
    int widthPx = 1;
    int heightPx = 1;

    float PixelsPerUnit() const { return static_cast<float>(heightPx) / height; }
    Vec2 ToPixels(Vec2 world) const {
        const float ppu = PixelsPerUnit();
        return {(world.x - centre.x) * ppu + widthPx * 0.5f, heightPx * 0.5f - (world.y - centre.y) * ppu};
    }
    Vec2 ToWorld(Vec2 px) const {
        const float ppu = PixelsPerUnit();
        return {centre.x + (px.x - widthPx * 0.5f) / ppu, centre.y + (heightPx * 0.5f - px.y) / ppu};
    }
};

// A frame as it was asked for: equal frames draw equal pixels, so an equal one need not be drawn.
struct CameraCommand {
    Vec2 centre;
    float worldHeight = 10.0f;
    bool operator==(const CameraCommand&) const = default;
};
using DrawCommand = std::variant<CameraCommand, SpriteDraw, TextDraw>;
struct RecordedFrame {
    int widthPx = 1;
    int heightPx = 1;
    Color clear;
    std::vector<DrawCommand> commands;
};

}  // namespace

struct Renderer::Impl {
    struct SpriteTexture {
        std::weak_ptr<const Sprite> sprite;
        GLuint texture = 0;
        bool opaque = false;  // every texel fully opaque: drawn without blending when untinted by alpha
    };

    const Font* font = nullptr;
    GlyphAtlas atlas;
    GLuint program = 0;
    GLint viewUniform = -1;
    GLuint vertexBuffer = 0;
    GLuint whiteTexture = 0;
    std::unordered_map<uint64_t, SpriteTexture> spriteTextures;
    std::unordered_map<uint64_t, GLuint> pageTextures;  // glyph page id -> texture

    std::vector<Vertex> batch;
    GLuint batchTexture = 0;
    bool blending = true;
    std::vector<SpriteVertex> scratch;
    View view;
    uint64_t frame = 0;
    RecordedFrame recording;  // this frame, as asked
    RecordedFrame shown;      // the last frame drawn
    bool shownValid = false;  // false: the next frame is drawn whatever it holds
    bool lastDrawn = false;
    RenderStats stats;
    bool reportedGlError = false;

    // The start of the frame kept in a texture (see frame_cache.h): its commands, the frame they
    // were drawn for (size and clear colour) and the camera in force after them.
    FrameCache cache;
    std::vector<DrawCommand> cachedStart;
    int cachedWidth = 0;
    int cachedHeight = 0;
    Color cachedClear;
    View cachedView;
    bool cacheBroken = false;  // the GL cannot draw into a texture: never try again

    explicit Impl(const Font& f) : font(&f), atlas(f) {}

    void StartGl(int widthPx, int heightPx, Color clear);
    void CameraGl(Vec2 centre, float worldHeight);
    void SpriteGl(const SpriteDraw& draw);
    void TextGl(const TextDraw& draw);
    void FinishGl(RenderStats& lastStats);
    void Draw(const RecordedFrame& frame, RenderStats& lastStats, size_t stablePrefix = 0);
    void DrawCommands(const RecordedFrame& frame, size_t from, size_t to);
    /// How many of `frame`'s first commands the cached texture holds (0: it cannot be used).
    size_t CachedPrefixOf(const RecordedFrame& frame) const;
    /// Draws `frame`'s first `count` commands into the cache texture; false when it cannot.
    bool FillCache(const RecordedFrame& frame, size_t count);
    void CopyCacheToScreen();
    void DropCache();

    ~Impl() {
        for (auto& [id, entry] : spriteTextures) {
            glDeleteTextures(1, &entry.texture);
        }
        for (auto& [id, texture] : pageTextures) {
            glDeleteTextures(1, &texture);
        }
        glDeleteTextures(1, &whiteTexture);
        glDeleteBuffers(1, &vertexBuffer);
        glDeleteProgram(program);
    }

    void Flush() {
        if (batch.empty()) {
            return;
        }
        glBindTexture(GL_TEXTURE_2D, batchTexture);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.size() * sizeof(Vertex)), batch.data(),
                     GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch.size()));
        ++stats.drawCalls;
        stats.triangles += static_cast<int>(batch.size() / 3);
        batch.clear();
    }

    void UseTexture(GLuint texture, bool blend = true) {
        if (texture != batchTexture || blend != blending) {
            Flush();
            batchTexture = texture;
        }
        if (blend != blending) {
            // Opaque pixels need not read what lies beneath: the cheaper path for software GL.
            if (blend) {
                glEnable(GL_BLEND);
            } else {
                glDisable(GL_BLEND);
            }
            blending = blend;
        }
    }

    void ApplyView() {
        Flush();
        const float sx = 2.0f * view.PixelsPerUnit() / static_cast<float>(view.widthPx);
        const float sy = 2.0f / view.height;
        glUniform4f(viewUniform, sx, sy, -view.centre.x * sx, -view.centre.y * sy);
    }

    GLuint TextureFor(const std::shared_ptr<const Sprite>& sprite, bool& opaque) {
        opaque = true;
        if (!sprite) {
            return whiteTexture;
        }
        auto it = spriteTextures.find(sprite->id);
        if (it != spriteTextures.end() && it->second.sprite.lock() == sprite) {
            opaque = it->second.opaque;
            return it->second.texture;
        }
        const std::shared_ptr<const RgbaImage> image = sprite->Pixels();
        if (image->Empty()) {
            return whiteTexture;
        }
        const GLuint texture = gl::CreateTexture(*image, true);
        const std::vector<uint8_t>& px = image->rgba;
        for (size_t i = 3; i < px.size() && opaque; i += 4) opaque = px[i] == 255;
        spriteTextures[sprite->id] = {sprite, texture, opaque};
        // The texture is the one copy now; a sprite that can paint itself again gives up its pixels.
        sprite->DropPixels();
        return texture;
    }

    GLuint TextureFor(const GlyphAtlas::Page& page) {
        GLuint& texture = pageTextures[page.id];
        if (texture == 0) {
            texture = gl::CreateCoverageTexture(page.width, page.height, page.coverage.data());
            atlas.MarkUploaded(page.id);
        } else if (page.dirty) {
            // The batch may hold glyphs of this page placed against its old height: draw them with the
            // old content first.
            if (batchTexture == texture)
                Flush();
            gl::UploadCoverage(texture, page.width, page.height, page.coverage.data());
            atlas.MarkUploaded(page.id);
        }
        return texture;
    }

    void SweepTextures() {
        std::erase_if(spriteTextures, [](auto& entry) {
            if (entry.second.sprite.expired()) {
                glDeleteTextures(1, &entry.second.texture);
                return true;
            }
            return false;
        });
        if (frame > kGlyphSizeLifetimeFrames) {
            for (const uint64_t pageId : atlas.DropSizesUnusedSince(frame - kGlyphSizeLifetimeFrames)) {
                if (auto it = pageTextures.find(pageId); it != pageTextures.end()) {
                    glDeleteTextures(1, &it->second);
                    pageTextures.erase(it);
                }
            }
        }
    }

    void PushTriangles(const std::vector<SpriteVertex>& tris, Color tint) {
        const Color c = {tint.r * tint.a, tint.g * tint.a, tint.b * tint.a, tint.a};
        for (const SpriteVertex& v : tris) {
            batch.push_back({v.position.x, v.position.y, v.uv.x, v.uv.y, c.r, c.g, c.b, c.a});
        }
    }
};

std::unique_ptr<Renderer> Renderer::Create(const Font& font) {
    auto impl = std::make_unique<Impl>(font);
    impl->program = gl::LinkProgram(kVertexShader, kFragmentShader, "aPosition", "aUv", "aColor");
    if (impl->program == 0) {
        return nullptr;
    }
    impl->viewUniform = glGetUniformLocation(impl->program, "uView");
    glGenBuffers(1, &impl->vertexBuffer);
    impl->whiteTexture = gl::CreateTexture(RgbaImage(1, 1, Color::White()), false);
    return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

Renderer::Renderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Renderer::~Renderer() = default;

void Renderer::Impl::StartGl(int widthPx, int heightPx, Color clear) {
    Impl& r = *this;
    r.view = View{};
    r.view.widthPx = widthPx > 0 ? widthPx : 1;
    r.view.heightPx = heightPx > 0 ? heightPx : 1;
    r.stats = {};
    r.batch.clear();
    r.batchTexture = 0;
    ++r.frame;

    glViewport(0, 0, r.view.widthPx, r.view.heightPx);
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);  // mirrored sprites turn their triangles round
    glEnable(GL_BLEND);
    r.blending = true;
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);  // textures and tints are premultiplied
    glUseProgram(r.program);
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(glGetUniformLocation(r.program, "uTexture"), 0);
    glBindBuffer(GL_ARRAY_BUFFER, r.vertexBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    // GL takes an attribute's offset in the bound buffer as a pointer.
    glVertexAttribPointer(
        0, 2, GL_FLOAT, GL_FALSE, stride,
        reinterpret_cast<const void*>(offsetof(Vertex, x)));  // NOLINT(performance-no-int-to-ptr)
    glVertexAttribPointer(
        1, 2, GL_FLOAT, GL_FALSE, stride,
        reinterpret_cast<const void*>(offsetof(Vertex, u)));  // NOLINT(performance-no-int-to-ptr)
    glVertexAttribPointer(
        2, 4, GL_FLOAT, GL_FALSE, stride,
        reinterpret_cast<const void*>(offsetof(Vertex, r)));  // NOLINT(performance-no-int-to-ptr)

    r.ApplyView();
}

void Renderer::Impl::CameraGl(Vec2 centre, float worldHeight) {
    Impl& r = *this;
    r.view.centre = centre;
    r.view.height = worldHeight > 0.0f ? worldHeight : 10.0f;
    r.ApplyView();
}

void Renderer::Impl::SpriteGl(const SpriteDraw& draw) {
    Impl& r = *this;
    r.scratch.clear();
    const Vec2 pivot = draw.sprite ? draw.sprite->pivot : Vec2{0.5f, 0.5f};
    AppendSpriteTriangles(draw, pivot, r.scratch);
    if (r.scratch.empty() || draw.tint.a <= 0.0f) {
        return;
    }
    bool opaque = false;
    const GLuint texture = r.TextureFor(draw.sprite, opaque);
    r.UseTexture(texture, !(opaque && draw.tint.a >= 1.0f));
    r.PushTriangles(r.scratch, draw.tint);
}

void Renderer::Impl::TextGl(const TextDraw& draw) {
    Impl& r = *this;
    if (draw.utf8.empty() || draw.size <= 0.0f || draw.colour.a <= 0.0f) {
        return;
    }
    const TextLayout layout =
        LayoutText(*r.font, draw.utf8, {draw.size, draw.hAlign, draw.vAlign, draw.wrapWidth});

    const View& view = r.view;
    const float pixelsPerUnit = view.PixelsPerUnit();
    const float pixelSize = draw.size * pixelsPerUnit;
    const int bucket = GlyphAtlas::BucketFor(pixelSize);
    const float unitsPerTexel = pixelSize / static_cast<float>(bucket) / pixelsPerUnit;
    // Unrotated text is drawn one texel per pixel on whole pixels, so it stays sharp. The glyphs are
    // then at most half a pixel off their true size; the pen positions stay exact.
    const bool snap = draw.rotationDeg == 0.0f && std::fabs(pixelSize - static_cast<float>(bucket)) <= 0.5f;
    const float rad = draw.rotationDeg * kDegToRad;
    const float cosA = std::cos(rad);
    const float sinA = std::sin(rad);
    auto rotate = [&](Vec2 p) { return Vec2{p.x * cosA - p.y * sinA, p.x * sinA + p.y * cosA}; };

    for (const PlacedGlyph& placed : layout.glyphs) {
        const GlyphAtlas::Glyph& glyph = r.atlas.Get(placed.codepoint, bucket, r.frame);
        if (glyph.page == nullptr) {
            continue;
        }
        const float pageWidth = static_cast<float>(glyph.page->width);
        const float pageHeight = static_cast<float>(glyph.page->height);
        const float u0 = glyph.x / pageWidth;
        const float v0 = glyph.y / pageHeight;
        const float u1 = (glyph.x + glyph.width) / pageWidth;
        const float v1 = (glyph.y + glyph.height) / pageHeight;

        Vec2 corners[4];  // top-left, top-right, bottom-right, bottom-left, in world units
        if (snap) {
            const Vec2 pen = view.ToPixels(draw.anchor + placed.pen);
            const float left = std::round(pen.x) + static_cast<float>(glyph.offsetX);
            const float top = std::round(pen.y) + static_cast<float>(glyph.offsetY);
            const float right = left + static_cast<float>(glyph.width);
            const float bottom = top + static_cast<float>(glyph.height);
            corners[0] = view.ToWorld({left, top});
            corners[1] = view.ToWorld({right, top});
            corners[2] = view.ToWorld({right, bottom});
            corners[3] = view.ToWorld({left, bottom});
        } else {
            const float left = placed.pen.x + glyph.offsetX * unitsPerTexel;
            const float top = placed.pen.y - glyph.offsetY * unitsPerTexel;
            const float right = left + glyph.width * unitsPerTexel;
            const float bottom = top - glyph.height * unitsPerTexel;
            corners[0] = draw.anchor + rotate({left, top});
            corners[1] = draw.anchor + rotate({right, top});
            corners[2] = draw.anchor + rotate({right, bottom});
            corners[3] = draw.anchor + rotate({left, bottom});
        }
        r.scratch.clear();
        r.scratch.insert(r.scratch.end(), {{corners[0], {u0, v0}},
                                           {corners[1], {u1, v0}},
                                           {corners[2], {u1, v1}},
                                           {corners[0], {u0, v0}},
                                           {corners[2], {u1, v1}},
                                           {corners[3], {u0, v1}}});
        r.UseTexture(r.TextureFor(*glyph.page));
        r.PushTriangles(r.scratch, draw.colour);
    }
}

void Renderer::Impl::FinishGl(RenderStats& lastStats) {
    Impl& r = *this;
    r.Flush();
    r.SweepTextures();
    r.stats.spriteTextures = static_cast<int>(r.spriteTextures.size());
    r.stats.glyphPages = static_cast<int>(r.pageTextures.size());
    lastStats = r.stats;
#ifndef NDEBUG
    // Debug builds only: glGetError waits for the GPU to finish the frame (in a browser, 20-180 ms).
    if (const GLenum error = glGetError(); error != GL_NO_ERROR && !r.reportedGlError) {
        // Once is enough: the same fault would repeat every frame.
        LogError("renderer: " + gl::ErrorName(error));
        r.reportedGlError = true;
    }
#endif
}

void Renderer::AbandonContext() {
    Impl& r = *impl_;
    r.cache.Abandon();
    r.cachedStart.clear();
    r.spriteTextures.clear();
    r.pageTextures.clear();
    r.whiteTexture = 0;
    r.vertexBuffer = 0;
    r.program = 0;
    r.batch.clear();
    r.batchTexture = 0;
}

void Renderer::Impl::DrawCommands(const RecordedFrame& f, size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) {
        const DrawCommand& c = f.commands[i];
        if (const auto* camera = std::get_if<CameraCommand>(&c)) {
            CameraGl(camera->centre, camera->worldHeight);
        } else if (const auto* sprite = std::get_if<SpriteDraw>(&c)) {
            SpriteGl(*sprite);
        } else {
            TextGl(std::get<TextDraw>(c));
        }
    }
}

size_t Renderer::Impl::CachedPrefixOf(const RecordedFrame& f) const {
    const size_t n = cachedStart.size();
    if (n == 0 || cache.Texture() == 0 || f.widthPx != cachedWidth || f.heightPx != cachedHeight ||
        !(f.clear == cachedClear) || f.commands.size() <= n)
        return 0;
    return std::equal(cachedStart.begin(), cachedStart.end(), f.commands.begin()) ? n : 0;
}

bool Renderer::Impl::FillCache(const RecordedFrame& f, size_t count) {
    if (cacheBroken || !cache.BeginDrawingInto(f.widthPx, f.heightPx)) {
        cacheBroken = true;
        DropCache();
        return false;
    }
    StartGl(f.widthPx, f.heightPx, f.clear);
    DrawCommands(f, 0, count);
    Flush();
    cache.EndDrawingInto();
    cachedStart.assign(f.commands.begin(), f.commands.begin() + static_cast<std::ptrdiff_t>(count));
    cachedWidth = f.widthPx;
    cachedHeight = f.heightPx;
    cachedClear = f.clear;
    cachedView = view;
    return true;
}

void Renderer::Impl::CopyCacheToScreen() {
    // Texel for pixel and unblended: the copy is what drawing the commands again would give (to within
    // the rounding of blending into the texture's format rather than the window's: one 8-bit step).
    const Vec2 topLeft = view.ToWorld({0.0f, 0.0f});
    const Vec2 bottomRight =
        view.ToWorld({static_cast<float>(view.widthPx), static_cast<float>(view.heightPx)});
    const Vec2 topRight = {bottomRight.x, topLeft.y};
    const Vec2 bottomLeft = {topLeft.x, bottomRight.y};
    // The texture's first row is the bottom of the picture.
    scratch.clear();
    scratch.insert(scratch.end(), {{topLeft, {0.0f, 1.0f}},
                                   {topRight, {1.0f, 1.0f}},
                                   {bottomRight, {1.0f, 0.0f}},
                                   {topLeft, {0.0f, 1.0f}},
                                   {bottomRight, {1.0f, 0.0f}},
                                   {bottomLeft, {0.0f, 0.0f}}});
    UseTexture(cache.Texture(), false);
    PushTriangles(scratch, Color::White());
    view = cachedView;
    ApplyView();
}

void Renderer::Impl::DropCache() {
    cachedStart.clear();
    cache.Release();
}

void Renderer::Impl::Draw(const RecordedFrame& f, RenderStats& lastStats, size_t stablePrefix) {
    size_t start = CachedPrefixOf(f);
    // A start that stayed the same since the last frame, and is worth more than the one kept, is kept
    // instead. The frame must go on past it, or the frame as a whole would be the thing unchanged.
    if (stablePrefix >= kMinCachedCommands && stablePrefix >= start + kMinCachedCommands &&
        stablePrefix < f.commands.size() && FillCache(f, stablePrefix)) {
        start = stablePrefix;
    }
    if (start == 0 && !cachedStart.empty())
        DropCache();
    StartGl(f.widthPx, f.heightPx, f.clear);
    if (start > 0)
        CopyCacheToScreen();
    DrawCommands(f, start, f.commands.size());
    stats.cachedCommands = static_cast<int>(start);
    FinishGl(lastStats);
}

void Renderer::BeginFrame(int widthPx, int heightPx, Color clear) {
    RecordedFrame& f = impl_->recording;
    f.widthPx = widthPx > 0 ? widthPx : 1;
    f.heightPx = heightPx > 0 ? heightPx : 1;
    f.clear = clear;
    f.commands.clear();
}

void Renderer::SetCamera(Vec2 centre, float worldHeight) {
    impl_->recording.commands.emplace_back(CameraCommand{centre, worldHeight > 0.0f ? worldHeight : 10.0f});
}

void Renderer::DrawSprite(const SpriteDraw& draw) {
    impl_->recording.commands.emplace_back(draw);
}

void Renderer::DrawText(const TextDraw& draw) {
    impl_->recording.commands.emplace_back(draw);
}

bool Renderer::EndFrame() {
    Impl& r = *impl_;
    const RecordedFrame& now = r.recording;
    const RecordedFrame& before = r.shown;
    // How far this frame goes as the last one did: all the way, and it need not be drawn again;
    // part of the way, and that unchanging start may be kept in a texture.
    const bool sameDrawable = r.shownValid && now.widthPx == before.widthPx &&
                              now.heightPx == before.heightPx && now.clear == before.clear;
    size_t stablePrefix = 0;
    if (sameDrawable) {
        const auto [mine, theirs] = std::mismatch(now.commands.begin(), now.commands.end(),
                                                  before.commands.begin(), before.commands.end());
        stablePrefix = static_cast<size_t>(mine - now.commands.begin());
    }
    r.lastDrawn = !(sameDrawable && stablePrefix == now.commands.size() &&
                    now.commands.size() == before.commands.size());
    if (r.lastDrawn) {
        // The frame shown before lets go of its sprites first, so textures no one holds are freed.
        std::swap(r.recording, r.shown);
        r.recording.commands.clear();
        r.Draw(r.shown, lastStats_, stablePrefix);
        r.shownValid = true;
    }
    lastStats_.drawn = r.lastDrawn;
    return r.lastDrawn;
}

void Renderer::Invalidate() {
    impl_->shownValid = false;
}

RgbaImage Renderer::ReadPixels() {
    Impl& r = *impl_;
    // A frame that was not drawn left the back buffer as the last swap did: draw it again.
    if (!r.lastDrawn && r.shownValid) {
        r.Draw(r.shown, lastStats_);
        r.lastDrawn = true;
    }
    r.Flush();
    const int w = r.view.widthPx;
    const int h = r.view.heightPx;
    RgbaImage image(w, h);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL's rows run bottom to top.
    const size_t rowBytes = static_cast<size_t>(w) * 4;
    std::vector<uint8_t> row(rowBytes);
    for (int y = 0; y < h / 2; ++y) {
        uint8_t* a = image.rgba.data() + y * rowBytes;
        uint8_t* b = image.rgba.data() + (h - 1 - y) * rowBytes;
        std::copy(a, a + rowBytes, row.begin());
        std::copy(b, b + rowBytes, a);
        std::copy(row.begin(), row.end(), b);
    }
    for (size_t i = 3; i < image.rgba.size(); i += 4) {
        image.rgba[i] = 255;
    }
    return image;
}

}  // namespace engine
