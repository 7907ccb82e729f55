// The renderer and the window end to end: on the display, or where there is none on SDL's offscreen
// driver (asked for by name, as the window needs); skips when neither opens.
// The demo frame is also written as a PNG for a look by eye: $BW_SCREENSHOT_DIR/render_demo.png, or
// the test temp folder.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/platform/sdl_window.h"
#include "engine/render/png_writer.h"
#include "engine/render/renderer.h"
#include "engine/render/scene_renderer.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene_tree.h"

namespace engine {
namespace {

// A shaded, glossy ball: darker towards the rim, a soft highlight at the upper left, a smooth edge.
RgbaImage GlossyBall(int side, Color base) {
    RgbaImage image(side, side);
    const float r = side * 0.5f;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const float dx = (x + 0.5f - r) / r;
            const float dy = (r - (y + 0.5f)) / r;  // up is positive
            const float d = std::sqrt(dx * dx + dy * dy);
            const float edge = Clamp01((1.0f - d) * r);  // one pixel of antialiasing
            if (edge <= 0.0f) {
                continue;
            }
            const float shade = 0.55f + 0.45f * std::sqrt(Clamp01(1.0f - d * d));
            const float hx = dx + 0.35f;
            const float hy = dy - 0.4f;
            const float gloss = 0.8f * std::exp(-(hx * hx + hy * hy) * 18.0f);
            image.SetPixel(x, y,
                           {base.r * shade + gloss * (1.0f - base.r * shade),
                            base.g * shade + gloss * (1.0f - base.g * shade),
                            base.b * shade + gloss * (1.0f - base.b * shade), edge});
        }
    }
    return image;
}

// World point to pixel on the default camera (10 units tall, centred) for a w x h drawable.
struct Pixel {
    int x;
    int y;
};
Pixel ToPixel(Vec2 world, int w, int h) {
    const float ppu = h / 10.0f;
    return {static_cast<int>(std::floor(world.x * ppu + w * 0.5f)),
            static_cast<int>(std::floor(h * 0.5f - world.y * ppu))};
}

Color At(const RgbaImage& image, Pixel p) {
    return image.GetPixel(p.x, p.y);
}

bool Near(Color a, Color b, float tolerance = 0.04f) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
           std::fabs(a.b - b.b) <= tolerance;
}

class WindowTest : public testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
        window_ = SdlWindow::Create({"Bubble Wall", 540, 960, false});
        if (!window_) {
            GTEST_SKIP() << "no display";
        }
        renderer_ = Renderer::Create();
        ASSERT_NE(renderer_, nullptr);
        std::printf("video driver: %s, GL: %s, screen kept across swaps: %s\n", SDL_GetCurrentVideoDriver(),
                    window_->GlVersion().c_str(), window_->ScreenKept() ? "yes" : "no");
    }

    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<Renderer> renderer_;
};

const Color kBackground = Color::FromRgba8(0x1B, 0x2A, 0x4A);

TEST_F(WindowTest, DemoFrameDrawsSpritesFillsAndText) {
    const DrawableSize size = window_->Drawable();
    ASSERT_EQ(size.width, 540);
    ASSERT_EQ(size.height, 960);

    const char* hex[] = {"FC2903", "FCE600", "00D7FF", "1A61F7", "00F700", "EE00F2"};
    std::vector<std::shared_ptr<const Sprite>> balls;
    for (const char* h : hex) {
        balls.push_back(MakeSprite(h, GlossyBall(128, *ParseHtmlColor(h))));
    }
    const auto white = MakeSprite("white ball", GlossyBall(128, Color::White()));

    renderer_->BeginFrame(size.width, size.height, kBackground);
    // A row of bubbles across the top and a bigger one below.
    for (int i = 0; i < 6; ++i) {
        renderer_->DrawSprite({balls[static_cast<size_t>(i)], {-2.1f + i * 0.84f, 3.6f}, {0.8f, 0.8f}});
    }
    renderer_->DrawSprite({balls[0], {-1.2f, 1.8f}, {1.6f, 1.6f}});
    // A ring of radial fill over its empty track: the fill is a quarter, from the top clockwise.
    renderer_->DrawSprite({nullptr, {1.2f, 1.8f}, {1.6f, 1.6f}, 0.0f, Color{0.3f, 0.3f, 0.3f, 1.0f}});
    renderer_->DrawSprite({white,
                           {1.2f, 1.8f},
                           {1.6f, 1.6f},
                           0.0f,
                           Color::FromRgba8(0x00, 0xF7, 0x00),
                           SpriteFill::kRadial360,
                           0.25f});
    // A progress bar three fifths full, and a tinted half-transparent panel over part of it.
    renderer_->DrawSprite({nullptr, {0.0f, 0.0f}, {4.0f, 0.3f}, 0.0f, Color{0.1f, 0.1f, 0.1f, 1.0f}});
    renderer_->DrawSprite({nullptr,
                           {0.0f, 0.0f},
                           {4.0f, 0.3f},
                           0.0f,
                           Color::FromRgba8(0xFC, 0xE6, 0x00),
                           SpriteFill::kHorizontal,
                           0.6f});
    renderer_->DrawSprite({nullptr, {1.5f, -0.6f}, {1.0f, 1.0f}, 30.0f, Color{1.0f, 1.0f, 1.0f, 0.5f}});
    // Labels: centred, left-aligned with wrapping, rotated.
    renderer_->DrawText({"Level 12", {0.0f, -1.8f}, 0.5f, Color::White()});
    renderer_->DrawText({"Watch an advert for 200 coins",
                         {-2.5f, -2.6f},
                         0.3f,
                         Color::FromRgba8(0xFC, 0xE6, 0x00),
                         TextHAlign::kLeft,
                         TextVAlign::kTop,
                         0.0f,
                         3.0f});
    renderer_->DrawText(
        {"12/35", {1.8f, -3.8f}, 0.35f, Color::White(), TextHAlign::kCentre, TextVAlign::kMiddle, 20.0f});
    renderer_->EndFrame();
    const RgbaImage shot = renderer_->ReadPixels();
    window_->SwapBuffers();

    const char* dir = std::getenv("BW_SCREENSHOT_DIR");
    const std::filesystem::path path =
        std::filesystem::path(dir ? dir : testing::TempDir()) / "render_demo.png";
    ASSERT_TRUE(WritePng(shot, path.string()).ok());
    std::printf("screenshot: %s\n", path.c_str());

    const int w = size.width;
    const int h = size.height;
    EXPECT_TRUE(Near(At(shot, {0, 0}), kBackground));
    EXPECT_TRUE(Near(At(shot, {w - 1, h - 1}), kBackground));
    // The big red bubble: reddish in its lower half (no gloss there), background just outside it.
    const Color red = At(shot, ToPixel({-1.2f, 1.5f}, w, h));
    EXPECT_GT(red.r, 0.6f);
    EXPECT_LT(red.g, 0.3f);
    EXPECT_TRUE(Near(At(shot, ToPixel({-1.2f, 2.65f}, w, h)), kBackground));
    // The gloss is the brightest part of the bubble, at its upper left.
    const Color gloss = At(shot, ToPixel({-1.2f - 0.35f * 0.8f, 1.8f + 0.4f * 0.8f}, w, h));
    EXPECT_GT(gloss.g, red.g + 0.3f);
    // Radial fill: green in the top-right quarter only.
    const Color filled = At(shot, ToPixel({1.2f + 0.3f, 1.8f + 0.3f}, w, h));
    EXPECT_GT(filled.g, 0.5f);
    EXPECT_LT(filled.r, 0.3f);
    for (const Vec2 empty : {Vec2{-0.3f, 0.3f}, Vec2{0.3f, -0.3f}, Vec2{-0.3f, -0.3f}}) {
        EXPECT_TRUE(
            Near(At(shot, ToPixel({1.2f + empty.x, 1.8f + empty.y}, w, h)), Color{0.3f, 0.3f, 0.3f, 1.0f}));
    }
    // Bar: yellow up to three fifths, dark after.
    EXPECT_TRUE(Near(At(shot, ToPixel({0.3f, 0.0f}, w, h)), Color::FromRgba8(0xFC, 0xE6, 0x00)));
    EXPECT_TRUE(Near(At(shot, ToPixel({0.5f, 0.0f}, w, h)), Color{0.1f, 0.1f, 0.1f, 1.0f}));
    // Half-transparent white over the background: halfway between.
    const Color over = At(shot, ToPixel({1.5f, -0.6f}, w, h));
    EXPECT_TRUE(Near(
        over, {(kBackground.r + 1.0f) / 2, (kBackground.g + 1.0f) / 2, (kBackground.b + 1.0f) / 2, 1.0f}));

    // Text lies inside its box, and sharp: about half of the inked pixels are the full text colour
    // (blurred, scaled glyphs give about a quarter). The wrapped label's 28.8-pixel size is baked at 29.
    struct Label {
        Vec2 topLeft;  // world
        Vec2 bottomRight;
        Color colour;
    };
    const float levelWidth = Font::Default().MeasureWidth("Level 12", 0.5f);
    const Label labels[] = {
        {{-levelWidth / 2, -1.55f}, {levelWidth / 2, -2.05f}, Color::White()},
        {{-2.5f, -2.6f}, {0.5f, -3.2f}, Color::FromRgba8(0xFC, 0xE6, 0x00)},
    };
    for (const Label& label : labels) {
        const Pixel topLeft = ToPixel(label.topLeft, w, h);
        const Pixel bottomRight = ToPixel(label.bottomRight, w, h);
        int solid = 0;
        int inked = 0;
        int outside = 0;
        for (int y = topLeft.y - 10; y <= bottomRight.y + 10; ++y) {
            for (int x = topLeft.x - 10; x <= bottomRight.x + 10; ++x) {
                const Color c = At(shot, {x, y});
                const bool inside = x >= topLeft.x - 1 && x <= bottomRight.x + 1 && y >= topLeft.y - 1 &&
                                    y <= bottomRight.y + 1;
                if (Near(c, kBackground, 0.01f)) {
                    continue;
                }
                if (!inside) {
                    ++outside;
                    continue;
                }
                ++inked;
                solid += Near(c, label.colour, 0.01f);
            }
        }
        EXPECT_GT(inked, 500);
        EXPECT_GT(solid, inked * 2 / 5) << solid << " of " << inked;
        EXPECT_EQ(outside, 0);
    }

    const RenderStats& stats = renderer_->LastFrameStats();
    EXPECT_EQ(stats.spriteTextures, 7);
    EXPECT_GE(stats.glyphPages, 3);  // three text sizes
    std::printf("draw calls %d, triangles %d\n", stats.drawCalls, stats.triangles);
}

TEST_F(WindowTest, SpritesOfOneTextureShareADrawCallOnlyWhereOrderCannotShow) {
    const DrawableSize size = window_->Drawable();
    const Color red{1.0f, 0.0f, 0.0f, 1.0f}, blue{0.0f, 0.0f, 1.0f, 1.0f};
    const auto redSquare = MakeSprite("red", RgbaImage(8, 8, red));
    const auto blueSquare = MakeSprite("blue", RgbaImage(8, 8, blue));
    struct Square {
        bool red;
        float x;
        float side;
    };
    struct Probe {
        float x;
        bool red;  // the colour on top there
    };
    struct Case {
        const char* what;
        std::vector<Square> squares;  // drawn in this order, on the x axis
        int drawCalls;
        std::vector<Probe> probes;
    };
    const Case cases[] = {
        {"red and blue apart, taking turns",
         {{true, -2.0f, 0.8f}, {false, -1.0f, 0.8f}, {true, 0.0f, 0.8f}, {false, 1.0f, 0.8f}},
         2,
         {{-2.0f, true}, {-1.0f, false}, {0.0f, true}, {1.0f, false}}},
        // The second red square covers part of the blue one: it cannot be drawn with the first.
        {"a red square over the blue one under it",
         {{true, -1.0f, 1.0f}, {false, -0.4f, 1.0f}, {true, 0.2f, 1.0f}},
         3,
         {{-1.3f, true}, {-0.7f, false}, {-0.1f, true}, {0.5f, true}}},
        // Edge to edge counts as touching (the GL may round a shared edge either way): kept in order.
        {"squares edge to edge", {{true, -1.0f, 1.0f}, {false, 0.0f, 1.0f}, {true, 1.0f, 1.0f}}, 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto renderer = Renderer::Create();
        renderer->BeginFrame(size.width, size.height, kBackground);
        for (const Square& q : c.squares)
            renderer->DrawSprite({q.red ? redSquare : blueSquare, {q.x, 0.0f}, {q.side, q.side}});
        ASSERT_TRUE(renderer->EndFrame());
        EXPECT_EQ(renderer->LastFrameStats().drawCalls, c.drawCalls);
        const RgbaImage shot = renderer->ReadPixels();
        for (const Probe& p : c.probes)
            EXPECT_TRUE(Near(At(shot, ToPixel({p.x, 0.0f}, size.width, size.height)), p.red ? red : blue))
                << "at x " << p.x;
    }
}

TEST_F(WindowTest, SpriteTexturesAreFreedWithTheirSprites) {
    const DrawableSize size = window_->Drawable();
    auto sprite = MakeSprite("temporary", GlossyBall(32, Color::White()));
    renderer_->BeginFrame(size.width, size.height, kBackground);
    renderer_->DrawSprite({sprite});
    renderer_->EndFrame();
    EXPECT_EQ(renderer_->LastFrameStats().spriteTextures, 1);
    sprite.reset();
    renderer_->BeginFrame(size.width, size.height, kBackground);
    renderer_->EndFrame();
    EXPECT_EQ(renderer_->LastFrameStats().spriteTextures, 0);
}

TEST_F(WindowTest, APaintedSpriteKeepsOneCopyAndIsPaintedAgainForANewContext) {
    const DrawableSize size = window_->Drawable();
    const auto ball =
        MakePaintedSprite("ball", [] { return GlossyBall(64, Color::FromRgba8(0xFC, 0x29, 0x03)); });
    auto draw = [&] {
        renderer_->BeginFrame(size.width, size.height, kBackground);
        renderer_->DrawSprite({ball, {0.0f, 0.0f}, {3.0f, 3.0f}});
        renderer_->EndFrame();
        return renderer_->ReadPixels();
    };
    const RgbaImage before = draw();
    EXPECT_FALSE(ball->HoldsPixels());  // the texture is the one copy
    // The context is lost and back: the new renderer has the sprite painted again.
    renderer_->AbandonContext();
    renderer_ = Renderer::Create();
    ASSERT_NE(renderer_, nullptr);
    const RgbaImage after = draw();
    EXPECT_EQ(after.rgba, before.rgba);
    EXPECT_FALSE(Near(At(after, ToPixel({0.0f, 0.0f}, size.width, size.height)), kBackground));
    EXPECT_FALSE(ball->HoldsPixels());
}

TEST_F(WindowTest, AnUnchangedFrameIsNotDrawnAgain) {
    const DrawableSize size = window_->Drawable();
    const auto ball = MakeSprite("ball", GlossyBall(32, Color::White()));
    auto frame = [&](const SpriteDraw& d, Color clear = kBackground) {
        renderer_->BeginFrame(size.width, size.height, clear);
        renderer_->DrawSprite(d);
        renderer_->DrawText({"12/35", {0.0f, -2.0f}, 0.4f, Color::White()});
        return renderer_->EndFrame();
    };
    const SpriteDraw base{ball, {0.0f, 0.0f}, {2.0f, 2.0f}};
    ASSERT_TRUE(frame(base));
    EXPECT_FALSE(frame(base));
    EXPECT_FALSE(renderer_->LastFrameStats().drawn);
    // Whatever changes what is seen draws again: the sprite, where it is, its tint, the clear colour.
    SpriteDraw moved = base;
    moved.position.x = 0.5f;
    SpriteDraw tinted = base;
    tinted.tint = Color{1.0f, 0.0f, 0.0f, 1.0f};
    SpriteDraw other = base;
    other.sprite = MakeSprite("other", GlossyBall(32, Color::White()));
    for (const SpriteDraw& changed : {moved, tinted, other}) {
        EXPECT_TRUE(frame(changed));
        EXPECT_TRUE(frame(base));
    }
    EXPECT_TRUE(frame(base, Color::Black()));
    EXPECT_TRUE(frame(base));
    renderer_->Invalidate();
    EXPECT_TRUE(frame(base));

    // A screenshot after a frame that was not drawn still shows it.
    window_->SwapBuffers();
    ASSERT_FALSE(frame(base));
    const RgbaImage shot = renderer_->ReadPixels();
    EXPECT_TRUE(Near(At(shot, ToPixel({0.0f, 0.0f}, size.width, size.height)), Color::White(), 0.15f));
    EXPECT_TRUE(Near(At(shot, ToPixel({2.0f, 3.0f}, size.width, size.height)), kBackground));
}

TEST_F(WindowTest, AFrameStartKeptInATextureLooksExactlyAsDrawn) {
    const DrawableSize size = window_->Drawable();
    const auto ball = MakeSprite("ball", GlossyBall(32, Color{0.3f, 0.6f, 1.0f, 1.0f}));
    // A board of overlapping, half-transparent balls and a label (the start that stays), then one
    // ball that moves every frame and a camera change after it.
    auto frame = [&](Renderer& r, float moving) {
        r.BeginFrame(size.width, size.height, kBackground);
        for (int i = 0; i < 40; ++i) {
            const int column = i % 15, row = i / 15;  // fifteen to a row
            const float x = -2.6f + 0.37f * static_cast<float>(column);
            const float y = 4.0f - 0.33f * static_cast<float>(row);
            r.DrawSprite({ball, {x, y}, {0.45f, 0.45f}, 7.0f * i, Color{1.0f, 1.0f, 1.0f, 0.6f + 0.01f * i}});
        }
        r.DrawText({"Score 1234", {0.0f, 1.0f}, 0.5f, Color::White()});
        r.DrawSprite({ball, {moving, -1.0f}, {1.0f, 1.0f}});
        r.SetCamera({1.0f, 0.0f}, 12.0f);
        r.DrawSprite({nullptr, {moving, -3.0f}, {0.5f, 0.5f}, 0.0f, Color{1.0f, 0.5f, 0.0f, 0.5f}});
        EXPECT_TRUE(r.EndFrame());
        return r.ReadPixels();
    };
    frame(*renderer_, 0.0f);
    frame(*renderer_, 0.1f);
    const RgbaImage kept = frame(*renderer_, 0.2f);
    const RenderStats keptStats = renderer_->LastFrameStats();
    ASSERT_EQ(keptStats.cachedCommands, 41);
    // Only the moving ball's old and new places: a small part of the picture, not the whole.
    EXPECT_FALSE(keptStats.drawnWhole);
    EXPECT_GE(keptStats.changedRects, 1);
    EXPECT_GT(keptStats.changedPixels, 0);
    EXPECT_LT(keptStats.changedPixels, static_cast<long>(size.width) * size.height / 5);

    auto fresh = Renderer::Create();
    const RgbaImage direct = frame(*fresh, 0.2f);
    ASSERT_EQ(fresh->LastFrameStats().cachedCommands, 0);
    EXPECT_TRUE(fresh->LastFrameStats().drawnWhole);
    EXPECT_EQ(fresh->LastFrameStats().changedRects, 0);
    ASSERT_EQ(kept.rgba.size(), direct.rgba.size());
    // The same picture: blending into the texture may round a hair differently from the window's
    // own format, never by more than one step of 8 bits.
    int worst = 0;
    for (size_t i = 0; i < kept.rgba.size(); ++i)
        worst = std::max(worst, std::abs(int{kept.rgba[i]} - int{direct.rgba[i]}));
    EXPECT_LE(worst, 1);

    // A change in the start draws it afresh, and a resized frame does not use the old texture.
    renderer_->BeginFrame(size.width, size.height, kBackground);
    renderer_->DrawSprite({ball, {0.0f, 0.0f}, {1.0f, 1.0f}});
    EXPECT_TRUE(renderer_->EndFrame());
    EXPECT_EQ(renderer_->LastFrameStats().cachedCommands, 0);
}

TEST_F(WindowTest, AFrameDrawnAgainOnlyWhereItChangedLooksAsIfDrawnWhole) {
    const DrawableSize size = window_->Drawable();
    const auto ball = MakeSprite("ball", GlossyBall(32, Color{0.3f, 0.6f, 1.0f, 1.0f}));
    const auto red = MakeSprite("red", GlossyBall(32, Color{1.0f, 0.2f, 0.1f, 1.0f}));
    // A row of overlapping half-transparent balls with a label over them and a bar drawn after;
    // each case changes the list somewhere in its middle, under what is drawn later.
    struct Scene {
        float moving = 0.0f;   // x of a ball under the label
        bool swapped = false;  // two overlapping balls drawn in the other order
        bool extra = false;    // one more ball in the middle of the list
        bool zoomed = false;   // a camera change in the middle
        float rowSize = 0.5f;  // of the balls in the two rows at the top
        float bob = 0.0f;      // how far those rows stand above their place
    };
    auto frame = [&](Renderer& r, const Scene& s) {
        r.BeginFrame(size.width, size.height, kBackground);
        for (int i = 0; i < 30; ++i) {
            const int column = i % 15, row = i / 15;  // fifteen to a row
            const Vec2 at{-2.6f + 0.37f * static_cast<float>(column),
                          3.0f + s.bob - 0.4f * static_cast<float>(row)};
            r.DrawSprite({ball, at, {s.rowSize, s.rowSize}, 9.0f * i, Color{1.0f, 1.0f, 1.0f, 0.7f}});
        }
        const SpriteDraw a{ball, {-1.0f, 0.0f}, {1.2f, 1.2f}};
        const SpriteDraw b{red, {-0.6f, 0.2f}, {1.2f, 1.2f}, 0.0f, Color{1.0f, 1.0f, 1.0f, 0.8f}};
        r.DrawSprite(s.swapped ? b : a);
        r.DrawSprite(s.swapped ? a : b);
        r.DrawSprite({red, {s.moving, -1.5f}, {0.8f, 0.8f}, 0.0f, Color{1.0f, 1.0f, 1.0f, 0.6f}});
        if (s.extra)
            r.DrawSprite({ball, {1.5f, 1.5f}, {0.6f, 0.6f}});
        if (s.zoomed)
            r.SetCamera({0.3f, 0.0f}, 11.0f);
        r.DrawText({"Score 1234", {0.0f, -1.5f}, 0.5f, Color::White()});
        r.DrawSprite({nullptr, {0.0f, -4.5f}, {6.0f, 0.6f}, 0.0f, Color{0.1f, 0.1f, 0.2f, 0.9f}});
        EXPECT_TRUE(r.EndFrame());
        return r.ReadPixels();
    };
    struct Case {
        const char* what;
        Scene then;
        bool partlyInTexture;  // drawn again only in places, when the picture is kept in a texture
        bool partlyOnScreen;   // ... and when the screen keeps it
    };
    const Case cases[] = {
        {"a ball moves under the label", {.moving = 0.3f}, true, true},
        {"two overlapping balls change order", {.swapped = true}, true, true},
        {"a ball comes in mid-list", {.extra = true}, true, true},
        {"the camera changes mid-list", {.zoomed = true}, false, false},
        // A quarter of the picture: too much to draw again and copy, not too much to draw again.
        {"a wide band of balls bobs", {.rowSize = 2.0f, .bob = 0.05f}, false, true},
    };
    // Kept in a texture, or on a screen that keeps its picture (here the back buffer, never swapped).
    for (const bool onScreen : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (onScreen ? ", on the screen" : ", in a texture"));
            auto kept = Renderer::Create();
            kept->SetScreenKept(onScreen);
            // The first frame is drawn straight to the screen, the next one, changed in places, is kept.
            frame(*kept, Scene{.moving = -0.3f, .rowSize = c.then.rowSize});
            frame(*kept, Scene{.rowSize = c.then.rowSize});
            const RgbaImage again = frame(*kept, c.then);
            EXPECT_EQ(kept->LastFrameStats().cachedCommands > 0,
                      onScreen ? c.partlyOnScreen : c.partlyInTexture);
            auto fresh = Renderer::Create();
            const RgbaImage whole = frame(*fresh, c.then);
            ASSERT_EQ(again.rgba.size(), whole.rgba.size());
            int worst = 0;
            for (size_t i = 0; i < again.rgba.size(); ++i)
                worst = std::max(worst, std::abs(int{again.rgba[i]} - int{whole.rgba[i]}));
            EXPECT_LE(worst, 1);
        }
}

TEST_F(WindowTest, F11AndAltEnterToggleFullscreen) {
    window_->PollEvents();
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.sym = SDLK_F11;
    SDL_PushEvent(&k);
    window_->PollEvents();
    EXPECT_TRUE(window_->Placement().fullscreen);
    EXPECT_EQ(window_->Placement().width, 540);  // the size it goes back to
    k.key.keysym.sym = SDLK_RETURN;
    k.key.keysym.mod = KMOD_LALT;
    SDL_PushEvent(&k);
    window_->PollEvents();
    EXPECT_FALSE(window_->Placement().fullscreen);
    EXPECT_FALSE(window_->Keys().Pressed(Key::kEnter));  // alt+enter is the window's, not the game's
}

TEST_F(WindowTest, CameraMovesTheWorld) {
    // With the camera centred on (5, 0) and 20 units tall, a unit square at (5, 0) is 48 pixels wide
    // at the centre of the drawable.
    const DrawableSize size = window_->Drawable();
    renderer_->BeginFrame(size.width, size.height, Color::Black());
    renderer_->SetCamera({5.0f, 0.0f}, 20.0f);
    renderer_->DrawSprite({nullptr, {5.0f, 0.0f}, {1.0f, 1.0f}});
    renderer_->EndFrame();
    const RgbaImage shot = renderer_->ReadPixels();
    const int cx = size.width / 2;
    const int cy = size.height / 2;
    EXPECT_TRUE(Near(At(shot, {cx - 23, cy}), Color::White()));
    EXPECT_TRUE(Near(At(shot, {cx + 23, cy}), Color::White()));
    EXPECT_TRUE(Near(At(shot, {cx - 25, cy}), Color::Black()));
    EXPECT_TRUE(Near(At(shot, {cx + 25, cy}), Color::Black()));
    EXPECT_TRUE(Near(At(shot, {cx, cy - 25}), Color::Black()));
}

TEST_F(WindowTest, AShakeJoltsOnlyTheNodesMarkedToShake) {
    // Two white squares on black: the left one shakes, the right one (a bar, a panel) stays put.
    SceneTree tree;
    const auto square = [&](const char* name, float x, bool shakes) {
        const NodeRef ref = tree.Create(name);
        Node& n = *tree.Get(ref);
        n.localPosition = {x, 0.0f, 0.0f};
        n.size = {1.0f, 1.0f};
        n.image = UiImage{};
        n.shakes = shakes;
    };
    square("Board", -2.0f, true);
    square("Bar", 2.0f, false);
    Camera camera;
    const DrawableSize size = window_->Drawable();
    camera.screenSize = {static_cast<float>(size.width), static_cast<float>(size.height)};
    const auto frame = [&](bool shake) {
        SceneRenderer scene;
        if (shake)
            scene.Shake();
        scene.Draw(*renderer_, tree, camera, Color::Black(), 0.01f);
        return renderer_->ReadPixels();
    };
    const RgbaImage still = frame(false), shaken = frame(true);
    const auto column = [&](const RgbaImage& image, float worldX) {
        std::vector<bool> lit;
        const Vec2 px = camera.WorldToScreen({worldX, 0.0f, 0.0f});
        for (int dx = -12; dx <= 12; ++dx) {
            lit.push_back(
                Near(At(image, {static_cast<int>(px.x) + dx, static_cast<int>(px.y)}), Color::White()));
        }
        return lit;
    };
    // Across each square's left edge: the shaking one's edge moved, the other's did not.
    EXPECT_NE(column(still, -2.5f), column(shaken, -2.5f));
    EXPECT_EQ(column(still, 1.5f), column(shaken, 1.5f));
}

void Push(SDL_Event event) {
    ASSERT_EQ(SDL_PushEvent(&event), 1);
}

TEST_F(WindowTest, MouseAndFingerBecomeThePrimaryPointerInPixels) {
    window_->PollEvents();  // take whatever the window system sent on opening

    // A click inside one frame reports both edges.
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 200;
    Push(e);
    e.type = SDL_MOUSEBUTTONUP;
    e.button.x = 110;
    Push(e);
    window_->PollEvents();
    EXPECT_TRUE(window_->Pointer().pressedThisFrame);
    EXPECT_TRUE(window_->Pointer().releasedThisFrame);
    EXPECT_FALSE(window_->Pointer().down);
    EXPECT_EQ(window_->Pointer().positionPx, (Vec2{110.0f, 200.0f}));

    // A finger: fractions of the window become drawable pixels; the edges last one frame.
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.fingerId = 7;
    f.tfinger.x = 0.5f;
    f.tfinger.y = 0.25f;
    Push(f);
    window_->PollEvents();
    EXPECT_TRUE(window_->Pointer().pressedThisFrame);
    EXPECT_TRUE(window_->Pointer().down);
    EXPECT_EQ(window_->Pointer().positionPx, (Vec2{270.0f, 240.0f}));
    // A second finger does not move the pointer; the first one does.
    f.type = SDL_FINGERMOTION;
    f.tfinger.fingerId = 8;
    f.tfinger.x = 0.9f;
    Push(f);
    f.tfinger.fingerId = 7;
    f.tfinger.x = 0.25f;
    Push(f);
    window_->PollEvents();
    EXPECT_FALSE(window_->Pointer().pressedThisFrame);
    EXPECT_TRUE(window_->Pointer().down);
    EXPECT_EQ(window_->Pointer().positionPx, (Vec2{135.0f, 240.0f}));
    f.type = SDL_FINGERUP;
    Push(f);
    window_->PollEvents();
    EXPECT_TRUE(window_->Pointer().releasedThisFrame);
    EXPECT_FALSE(window_->Pointer().down);

    // Keys: held until released, the edges for one frame; the close button sets quit.
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.sym = SDLK_SPACE;
    Push(k);
    window_->PollEvents();
    EXPECT_TRUE(window_->Keys().Pressed(Key::kSpace));
    window_->PollEvents();
    EXPECT_FALSE(window_->Keys().Pressed(Key::kSpace));
    EXPECT_TRUE(window_->Keys().Held(Key::kSpace));
    SDL_Event q{};
    q.type = SDL_QUIT;
    Push(q);
    window_->PollEvents();
    EXPECT_TRUE(window_->QuitRequested());
}

}  // namespace
}  // namespace engine
