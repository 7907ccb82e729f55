#include "engine/render/renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/frame_cache.h"
#include "engine/render/frame_diff.h"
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

// Glyph sizes unused this many frames are dropped, so a label that grows in leaves no trail of sizes.
constexpr uint64_t kGlyphSizeLifetimeFrames = 120;
// How many draw calls back a sprite looks for one of its texture to join (see GatherSprite).
constexpr size_t kGatherLookBack = 16;

using View = PixelView;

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

    // Sprites gathered into draw calls by texture before they are drawn (GatherSprite).
    struct GatheredSprite {
        size_t first = 0, count = 0;  // in gatheredVertices
        Color tint;
        PixelRect pixels;  // every pixel it may touch
    };
    struct DrawCall {
        GLuint texture = 0;
        bool blend = true;
        std::vector<GatheredSprite> sprites;
        PixelRect pixels;  // of them all
    };
    std::vector<DrawCall> gathered;
    size_t gatheredCalls = 0;  // the calls of `gathered` in use (the rest keep their memory)
    std::vector<SpriteVertex> gatheredVertices;
    View view;
    uint64_t frame = 0;
    RecordedFrame recording;  // this frame, as asked
    RecordedFrame shown;      // the last frame drawn
    bool shownValid = false;  // false: the next frame is drawn whatever it holds
    bool lastDrawn = false;
    RenderStats stats;
    bool reportedGlError = false;

    // The last frame drawn, kept in a texture (see frame_cache.h) when keptValid: a frame that
    // differs from it in a few places is drawn again only there (frame_diff.h), then copied.
    FrameCache cache;
    bool keptValid = false;
    // The last frame drawn changed everywhere. So is the first: a screen that keeps changing
    // everywhere (the title's bobbing wave) never needs the texture.
    bool lastWhole = true;
    bool cacheBroken = false;  // the GL cannot draw into a texture: never try again
    bool screenKept = false;   // the back buffer keeps the last frame (SetScreenKept)
    bool screenValid = false;  // ... and it holds the frame shown

    explicit Impl(const Font& f) : font(&f), atlas(f) {}

    /// Starts drawing on the bound target, cleared unless `cleared` is false; `clip`, when given,
    /// limits drawing and the clear to it.
    void StartGl(int widthPx, int heightPx, Color clear, const PixelRect* clip = nullptr,
                 bool cleared = true);
    void CameraGl(Vec2 centre, float worldHeight);
    /// Keeps `draw` to be drawn by DrawGathered, in the draw call of an earlier sprite of the same
    /// texture when nothing gathered after that one touches its pixels: draws that share no pixel
    /// give the same picture in either order, so sprites of a few textures interleaved (a wall of
    /// bubbles in six colours) take a few draw calls rather than one each.
    void GatherSprite(const SpriteDraw& draw);
    /// Draws the gathered sprites, call by call.
    void DrawGathered();
    void TextGl(const TextDraw& draw);
    void FinishGl(RenderStats& lastStats);
    /// Draws `frame`: only inside `changed` over the kept picture when given, else whole.
    void Draw(const RecordedFrame& frame, RenderStats& lastStats,
              const std::optional<std::vector<PixelRect>>& changed);
    /// Draws the commands, or only those whose `bounds` reach into `clip`; marks in `drawn` which it
    /// drew.
    void DrawCommands(const RecordedFrame& frame, const PixelRect* clip, std::vector<bool>* drawn,
                      const std::vector<PixelRect>* bounds);
    /// Draws `frame` again only inside `rects` on the bound target, adding up the draw calls and
    /// triangles, and the commands whose pixels stayed as they were.
    void DrawChangedRects(const RecordedFrame& frame, const std::vector<PixelRect>& rects, int& drawCalls,
                          int& triangles, int& cachedCommands);
    /// Draws `frame` whole into the kept texture; false when the GL cannot.
    bool DrawWholeIntoKept(const RecordedFrame& frame);
    void CopyCacheToScreen();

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

void Renderer::Impl::StartGl(int widthPx, int heightPx, Color clear, const PixelRect* clip, bool cleared) {
    Impl& r = *this;
    r.view = View{};
    r.view.widthPx = widthPx > 0 ? widthPx : 1;
    r.view.heightPx = heightPx > 0 ? heightPx : 1;
    r.stats = {};
    r.batch.clear();
    r.batchTexture = 0;
    ++r.frame;

    glViewport(0, 0, r.view.widthPx, r.view.heightPx);
    if (clip) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(clip->x0, r.view.heightPx - clip->y1, clip->x1 - clip->x0, clip->y1 - clip->y0);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    if (cleared) {
        glClearColor(clear.r, clear.g, clear.b, clear.a);
        glClear(GL_COLOR_BUFFER_BIT);
    }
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

void Renderer::Impl::GatherSprite(const SpriteDraw& draw) {
    Impl& r = *this;
    r.scratch.clear();
    const Vec2 pivot = draw.sprite ? draw.sprite->pivot : Vec2{0.5f, 0.5f};
    AppendSpriteTriangles(draw, pivot, r.scratch);
    if (r.scratch.empty() || draw.tint.a <= 0.0f) {
        return;
    }
    bool opaque = false;
    const GLuint texture = r.TextureFor(draw.sprite, opaque);
    const bool blend = !(opaque && draw.tint.a >= 1.0f);
    // A pixel is drawn when its centre is inside a triangle, so none outside the triangles' box
    // rounded outwards; a hundredth of a pixel more for the GL's own rounding of the corners.
    Vec2 lo = r.view.ToPixels(r.scratch.front().position);
    Vec2 hi = lo;
    for (const SpriteVertex& v : r.scratch) {
        const Vec2 p = r.view.ToPixels(v.position);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    auto whole = [](float v) { return static_cast<int>(std::clamp(v, -1.0e6f, 1.0e6f)); };
    const PixelRect pixels{whole(std::floor(lo.x - 0.01f)), whole(std::floor(lo.y - 0.01f)),
                           whole(std::ceil(hi.x + 0.01f)), whole(std::ceil(hi.y + 0.01f))};
    const GatheredSprite sprite{r.gatheredVertices.size(), r.scratch.size(), draw.tint, pixels};
    r.gatheredVertices.insert(r.gatheredVertices.end(), r.scratch.begin(), r.scratch.end());

    // The latest call of this texture that no later call's sprites stand in the way of.
    DrawCall* into = nullptr;
    for (size_t k = r.gatheredCalls; k-- > 0 && r.gatheredCalls - k <= kGatherLookBack;) {
        DrawCall& call = r.gathered[k];
        if (call.texture == texture && call.blend == blend) {
            into = &call;
            break;
        }
        if (call.pixels.Overlaps(pixels) &&
            std::any_of(call.sprites.begin(), call.sprites.end(),
                        [&](const GatheredSprite& other) { return other.pixels.Overlaps(pixels); }))
            break;
    }
    if (!into) {
        if (r.gatheredCalls == r.gathered.size())
            r.gathered.emplace_back();
        into = &r.gathered[r.gatheredCalls++];
        into->texture = texture;
        into->blend = blend;
        into->sprites.clear();
        into->pixels = {};
    }
    into->sprites.push_back(sprite);
    into->pixels = into->pixels.Union(pixels);
}

void Renderer::Impl::DrawGathered() {
    Impl& r = *this;
    for (size_t k = 0; k < r.gatheredCalls; ++k) {
        const DrawCall& call = r.gathered[k];
        r.UseTexture(call.texture, call.blend);
        for (const GatheredSprite& sprite : call.sprites) {
            const Color c = {sprite.tint.r * sprite.tint.a, sprite.tint.g * sprite.tint.a,
                             sprite.tint.b * sprite.tint.a, sprite.tint.a};
            for (size_t i = sprite.first; i < sprite.first + sprite.count; ++i) {
                const SpriteVertex& v = r.gatheredVertices[i];
                r.batch.push_back({v.position.x, v.position.y, v.uv.x, v.uv.y, c.r, c.g, c.b, c.a});
            }
        }
    }
    r.gatheredCalls = 0;
    r.gatheredVertices.clear();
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
    r.keptValid = false;
    r.spriteTextures.clear();
    r.pageTextures.clear();
    r.whiteTexture = 0;
    r.vertexBuffer = 0;
    r.program = 0;
    r.batch.clear();
    r.batchTexture = 0;
}

void Renderer::Impl::DrawCommands(const RecordedFrame& f, const PixelRect* clip, std::vector<bool>* drawn,
                                  const std::vector<PixelRect>* bounds) {
    for (size_t i = 0; i < f.commands.size(); ++i) {
        const DrawCommand& c = f.commands[i];
        if (const auto* camera = std::get_if<CameraCommand>(&c)) {
            DrawGathered();
            CameraGl(camera->centre, camera->worldHeight);
            continue;
        }
        if (clip && !(*bounds)[i].Overlaps(*clip))
            continue;
        if (drawn)
            (*drawn)[i] = true;
        if (const auto* sprite = std::get_if<SpriteDraw>(&c)) {
            GatherSprite(*sprite);
        } else {
            DrawGathered();
            TextGl(std::get<TextDraw>(c));
        }
    }
    DrawGathered();
    Flush();
}

bool Renderer::Impl::DrawWholeIntoKept(const RecordedFrame& f) {
    if (cacheBroken || !cache.BeginDrawingInto(f.widthPx, f.heightPx)) {
        cacheBroken = true;
        cache.Release();
        return false;
    }
    StartGl(f.widthPx, f.heightPx, f.clear);
    DrawCommands(f, nullptr, nullptr, nullptr);
    cache.EndDrawingInto();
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
}

void Renderer::Impl::DrawChangedRects(const RecordedFrame& f, const std::vector<PixelRect>& rects,
                                      int& drawCalls, int& triangles, int& cachedCommands) {
    // Each command's pixels, found once for all the rectangles (a text's takes laying it out).
    std::vector<PixelRect> bounds(f.commands.size());
    PixelView v;
    v.widthPx = f.widthPx;
    v.heightPx = f.heightPx;
    for (size_t i = 0; i < f.commands.size(); ++i) {
        if (const auto* camera = std::get_if<CameraCommand>(&f.commands[i]))
            v = v.After(*camera);
        else
            bounds[i] = CommandBounds(f.commands[i], v, *font);
    }
    std::vector<bool> drawn(f.commands.size(), false);
    for (const PixelRect& rect : rects) {
        StartGl(f.widthPx, f.heightPx, f.clear, &rect);
        DrawCommands(f, &rect, &drawn, &bounds);
        drawCalls += stats.drawCalls;
        triangles += stats.triangles;
    }
    glDisable(GL_SCISSOR_TEST);
    for (size_t i = 0; i < f.commands.size(); ++i)
        cachedCommands += !drawn[i] && !std::holds_alternative<CameraCommand>(f.commands[i]);
}

void Renderer::Impl::Draw(const RecordedFrame& f, RenderStats& lastStats,
                          const std::optional<std::vector<PixelRect>>& changed) {
    int drawCalls = 0;
    int triangles = 0;
    int cachedCommands = 0;
    bool kept = false;
    if (screenKept) {
        if (changed && screenValid) {
            DrawChangedRects(f, *changed, drawCalls, triangles, cachedCommands);
        } else {
            StartGl(f.widthPx, f.heightPx, f.clear);
            DrawCommands(f, nullptr, nullptr, nullptr);
            drawCalls = stats.drawCalls;
            triangles = stats.triangles;
        }
        screenValid = true;
        stats.drawCalls = drawCalls;
        stats.triangles = triangles;
        stats.cachedCommands = cachedCommands;
        FinishGl(lastStats);
        return;
    }
    if (changed && keptValid && cache.BeginDrawingInto(f.widthPx, f.heightPx)) {
        // The kept picture is the last frame: draw again only where this one differs.
        DrawChangedRects(f, *changed, drawCalls, triangles, cachedCommands);
        cache.EndDrawingInto();
        kept = true;
        lastWhole = false;
    } else if (changed || !lastWhole) {
        // A frame that changed in places with no picture kept, or one that changed everywhere after
        // one that did not (a panel pops): kept, as the frames after it will likely change in places.
        kept = DrawWholeIntoKept(f);
        drawCalls = stats.drawCalls;
        triangles = stats.triangles;
        lastWhole = !changed;
    }
    if (kept) {
        keptValid = true;
        // The copy covers every pixel, opaque: nothing to clear first.
        StartGl(f.widthPx, f.heightPx, f.clear, nullptr, false);
        CopyCacheToScreen();
    } else {
        // Changing everywhere frame after frame (a scroll): drawn straight to the screen.
        keptValid = false;
        lastWhole = true;
        StartGl(f.widthPx, f.heightPx, f.clear);
        DrawCommands(f, nullptr, nullptr, nullptr);
    }
    stats.drawCalls += drawCalls;
    stats.triangles += triangles;
    stats.cachedCommands = cachedCommands;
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
    // Where this frame differs from the last one drawn: nowhere, and it need not be drawn again; in a
    // few places, and only those are drawn again over the kept picture.
    std::optional<std::vector<PixelRect>> changed;
    if (r.shownValid)
        changed = ChangedRects(before, now, *r.font,
                               r.screenKept ? kWholeAboveShareOnScreen : kWholeAboveShareInTexture);
    if (changed && changed->empty()) {
        r.lastDrawn = false;
    } else {
        r.lastDrawn = true;
        // The frame shown before lets go of its sprites first, so textures no one holds are freed.
        std::swap(r.recording, r.shown);
        r.recording.commands.clear();
        r.Draw(r.shown, lastStats_, changed);
        r.shownValid = true;
    }
    lastStats_.drawn = r.lastDrawn;
    lastStats_.drawnWhole = r.lastDrawn && !changed;
    lastStats_.changedRects = changed ? static_cast<int>(changed->size()) : 0;
    lastStats_.changedPixels = 0;
    if (changed)
        for (const PixelRect& rect : *changed) lastStats_.changedPixels += rect.Area();
    return r.lastDrawn;
}

void Renderer::Invalidate() {
    impl_->shownValid = false;
    impl_->keptValid = false;
    impl_->screenValid = false;
}

void Renderer::SetScreenKept(bool kept) {
    if (kept != impl_->screenKept) {
        impl_->screenKept = kept;
        impl_->screenValid = false;
        impl_->keptValid = false;
        impl_->cache.Release();  // no texture to keep the frame in
    }
}

RgbaImage Renderer::ReadPixels() {
    Impl& r = *impl_;
    // A frame that was not drawn left the back buffer as the last swap did: draw it again.
    if (!r.lastDrawn && r.shownValid) {
        r.Draw(r.shown, lastStats_, std::vector<PixelRect>{});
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
