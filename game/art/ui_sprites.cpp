/*
 * Paints the interface's panels, buttons, bars, rails and ribbon, and keeps the results for reuse.
 * A painter function sizes a Picture, runs one or two shaders over it that turn a point into a
 * colour and a signed edge distance, and finishes it as a sprite; with slicing on, the uniform
 * middle is left out and stretched back later. GameUiSprites sits on top: a getter turns its
 * arguments into a text key, looks it up in the shared map made_, and on a miss stores a sprite
 * whose painter runs only when its pixels or layout are first needed. Whatever changes a picture
 * therefore has to be in its key.
 */
#include "game/art/ui_sprites.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/art/ui_paint.h"

namespace game::art::ui {

namespace {

/// Texels per canvas unit: large pictures at half a texel per unit (more than the reference
/// window's 0.43 pixels per unit), small ones at one, so that thin rims keep a few texels.
float TexelsFor(Vec2 size) {
    // The longer side decides for both axes: 600 x 200 units become 300 x 100 texels, while 290 x
    // 100 units stay 290 x 100.
    return std::max(size.x, size.y) >= 300.0f ? 0.5f : 1.0f;
}

struct ButtonColours {
    Color top, bottom, lip, outline;
};

// kCool leaves the switch for the return below it, so a value outside the enum also gets the blue
// set and no path ends without colours.
ButtonColours ColoursOf(ButtonLook look) {
    switch (look) {
        case ButtonLook::kGo:
            return {Rgb(124, 226, 92), Rgb(38, 154, 56), Rgb(22, 100, 36), Rgb(10, 46, 18)};
        case ButtonLook::kWarm:
            return {Rgb(255, 204, 74), Rgb(240, 128, 20), Rgb(172, 78, 8), Rgb(76, 36, 6)};
        case ButtonLook::kCool:
            break;
    }
    return {Rgb(108, 170, 255), Rgb(48, 98, 222), Rgb(28, 58, 150), Rgb(12, 22, 70)};
}

/// Units kept past where a picture stops being uniform: its soft edges reach a texel further.
constexpr float kMargin = 4.0f;

/// The edges of a picture sliced across its width (uniform along x in its middle), or down its
/// height; none when it is to be painted whole.
engine::Edges Across(Slicing slicing, float edge) {
    // The fields run left, right, top, bottom. A zero pair makes Picture keep that axis whole.
    return slicing == Slicing::kSliced ? engine::Edges{edge, edge, 0.0f, 0.0f} : engine::Edges{};
}
engine::Edges Down(Slicing slicing, float edge) {
    return slicing == Slicing::kSliced ? engine::Edges{0.0f, 0.0f, edge, edge} : engine::Edges{};
}

// Builds the text that tells kept pictures apart. Sizes are rounded to whole units and colour
// channels to three decimals, so requests closer than that share one picture. `kind` must differ
// between painters, because they all share one map, and `extra` carries whatever else alters the
// picture.
std::string Key(const char* kind, Vec2 size, Color c = Color::White(), int extra = 0) {
    char text[96];
    std::snprintf(text, sizeof text, "%s %.0fx%.0f %.3f,%.3f,%.3f,%.3f %d", kind, size.x, size.y, c.r, c.g,
                  c.b, c.a, extra);
    return text;
}

}  // namespace

SpritePtr PanelSprite(Vec2 size, Color bandColour, float band, Slicing slicing) {
    // The corner radius plus the margin puts the slice 60 units from each side. At half a texel
    // per unit that is 30 texels a side and 2 in the middle, so a panel 800 units wide keeps 62 of
    // its 400 columns.
    constexpr float kRadius = 56.0f, kOutline = 5.0f, kRim = 13.0f, kSeam = 7.0f;
    // Between its round corners a panel changes only down its height.
    Picture p(size, TexelsFor(size), Across(slicing, kRadius + kMargin));
    const float hx = size.x * 0.5f, hy = size.y * 0.5f;
    // With a height of 600 and a band of 100, the band runs from y = 300 down to 200, its seam
    // from 200 to 193, and its shadow fades out at 153.
    const float bandBottom = hy - band;
    const Color bodyTop = Rgb(62, 70, 150), bodyBottom = Rgb(32, 36, 90);
    const Color bandTop = Lighter(bandColour, 0.22f), bandLow = Darker(bandColour, 0.14f),
                seam = Darker(bandColour, 0.5f);
    const Color rimTop = Rgb(180, 196, 255), rimBottom = Rgb(90, 100, 204), outline = Rgb(14, 16, 44);
    // Away from the rim the colour changes only down the panel.
    auto alongY = [&](float y) {
        Color c = Mix(bodyTop, bodyBottom, (hy - y) / size.y);
        if (band <= 0.0f) {
            // Step leaves zero half a texel below its edge, which is one unit at 0.5 texels per
            // unit; lower points can skip the mix. The other one-unit allowances in the painters
            // have the same reason.
            if (y > -1.0f)
                c = Mix(c, Color::White(), 0.06f * p.Step(0.0f, y));
        } else if (y > bandBottom - kSeam - 40.0f) {
            // The band casts a soft shadow on the body below its seam.
            c = Darker(c, 0.3f * (1.0f - Clamp01((bandBottom - kSeam - y) / 40.0f)));
            // Seam goes over shadow and band over seam, so each layer hides the part of the one
            // before it that reaches too high.
            c = Mix(c, seam, p.Step(bandBottom - kSeam, y));
            if (y > bandBottom - 1.0f) {
                Color top = Mix(bandTop, bandLow, (hy - y) / band);
                // A faint gloss over the upper half of the band.
                top = Mix(top, Color::White(), 0.14f * p.Step(hy - band * 0.5f, y));
                c = Mix(c, top, p.Step(bandBottom, y));
            }
        }
        return c;
    };
    constexpr float kShadow = 24.0f;  // the reach of the shadow inside the rim
    // 13 + 24 = 37 units in from the edge, neither the rim nor its shadow reaches any more.
    constexpr float kPlain = kRim + kShadow;
    // The painter goes row by row, so the colour along y is worked out once a row.
    float rowY = hy + 1.0f;
    // rowY starts above the topmost texel centre, so the first point always fills `row` before it
    // is read.
    Color row;
    p.Paint([&](float x, float y) {
        // The exact comparison works because Picture computes y once per row and passes the same
        // value for every texel in it.
        if (y != rowY) {
            rowY = y;
            row = alongY(y);
        }
        const float ax = std::fabs(x), ay = std::fabs(y);
        // The shortcut for most of a large panel: the point is outside the corner squares and more
        // than 37 units from each side, so the row's colour is final. Any distance well below zero
        // gives full coverage, so the exact one isn't needed.
        if ((ax <= hx - kRadius || ay <= hy - kRadius) && ax < hx - kPlain && ay < hy - kPlain) {
            return Shade{row, -kPlain};
        }
        const float d = RoundBoxDist(x, y, hx, hy, kRadius);
        if (p.Outside(d))
            return Shade{outline, d};
        // A soft shadow inside the rim, so the body reads as a recess.
        const float inside = -d - kRim;
        // Inside the rim the body is 30% darker, easing to nothing 24 units further in; 12 units
        // in it is 15% darker.
        Color c = inside < kShadow ? Darker(row, 0.3f * (1.0f - Clamp01(inside / kShadow))) : row;
        if (inside < 1.0f) {
            // The rim covers everything shallower than 13 units, then the outline takes the outer
            // 5, leaving 8 units of rim visible. Swapping the two lines would bury the outline.
            c = Mix(c, Mix(rimTop, rimBottom, (hy - y) / size.y), p.Step(-kRim, d));
            c = Mix(c, outline, p.Step(-kOutline, d));
        }
        return Shade{c, d};
    });
    return p.Finish("ui_panel");
}

SpritePtr ButtonSprite(ButtonLook look, Vec2 size, Slicing slicing) {
    const ButtonColours colours = ColoursOf(look);
    const float hx = size.x * 0.5f, hy = size.y * 0.5f;
    // A button 100 high gets a radius of 45; from about 102 upwards it stays at 46. The gloss
    // below stops curving 0.95 of the radius plus 6 units from the end, which is why the slice
    // adds 6 to the radius.
    const float radius = std::min(hy * 0.9f, 46.0f);
    // The face, its lip and its gloss are straight between the round ends.
    Picture p(size, TexelsFor(size), Across(slicing, radius + 6.0f + kMargin));
    constexpr float kOutline = 4.0f;
    // The lip is 8% of the height but at least 6 units. The face box is moved up by half the lip
    // and shortened by as much, so its top meets the outline and its bottom stops short: at height
    // 100 the face spans y = 46 to -38, and the lip shows from -38 to -46.
    const float lip = std::max(6.0f, size.y * 0.08f);
    const Color shine = Lighter(colours.top, 0.4f);
    p.Paint([&](float x, float y) {
        const float d = RoundBoxDist(x, y, hx, hy, radius);
        if (p.Outside(d))
            return Shade{colours.outline, d};
        // The face stands on a darker lip, so the button looks raised.
        const float face =
            RoundBoxDist(x, y - lip * 0.5f, hx - kOutline, hy - kOutline - lip * 0.5f, radius - kOutline);
        Color c = Mix(colours.top, colours.bottom, (hy - y) / size.y);
        if (y > 0.0f) {
            // The gloss lies between 0.12 and 0.72 of the half height above the middle, drawn in
            // from the round ends.
            const float gloss =
                RoundBoxDist(x, y - hy * 0.42f, hx - radius * 0.45f - 6.0f, hy * 0.3f, radius * 0.5f);
            c = Mix(c, Color::White(), 0.26f * p.Step(0.0f, -gloss));
            // A bright line along the face's outer 3 units, on the upper half only.
            c = Mix(c, shine, p.Step(-3.0f, face) * p.Step(0.0f, y));
        }
        // Whatever lies beyond the face turns into lip, which also trims gloss and shine that ran
        // over. The outline must still come after this.
        c = Mix(colours.lip, c, p.Step(0.0f, -face));
        if (d > -kOutline - 1.0f)
            c = Mix(c, colours.outline, p.Step(-kOutline, d));
        return Shade{c, d};
    });
    return p.Finish("ui_button");
}

SpritePtr NoticeSprite(Vec2 size, Color edge, Slicing slicing) {
    const float hx = size.x * 0.5f, hy = size.y * 0.5f;
    const float radius = std::min(hy, 60.0f);
    Picture p(size, TexelsFor(size), Across(slicing, radius + kMargin));
    p.Paint([&](float x, float y) {
        const float d = RoundBoxDist(x, y, hx, hy, radius);
        if (p.Outside(d))
            return Shade{edge, d};
        Color c = Mix(Rgb(40, 44, 96, 245), Rgb(18, 20, 50, 245), (hy - y) / size.y);
        // The coloured line is made opaque whatever alpha `edge` has, over a slightly see-through
        // body. The next mix takes its outer 4 units for a dark outline, leaving 6.
        c = Mix(c, WithAlpha(edge, 1.0f), p.Step(-10.0f, d));
        c = Mix(c, Rgb(10, 12, 32), p.Step(-4.0f, d));
        return Shade{c, d};
    });
    return p.Finish("ui_notice");
}

SpritePtr InsetSprite(Vec2 size, float radius, Slicing slicing) {
    // The edge line needs room even when the corners are nearly square, hence the minimum of 4.
    Picture p(size, TexelsFor(size), Across(slicing, std::max(radius, 4.0f) + kMargin));
    const float hx = size.x * 0.5f, hy = size.y * 0.5f;
    p.Paint([&](float x, float y) {
        const float ax = std::fabs(x), ay = std::fabs(y);
        // Away from the edges only the colour down the inset changes.
        const bool plain = (ax <= hx - radius || ay <= hy - radius) && ax < hx - 4.0f && ay < hy - 18.0f;
        // Away from the corners the plain box distance equals the rounded one, so the square root
        // can be skipped. The 18 units kept clear at top and bottom match the reach of the top
        // shadow.
        const float d = plain ? std::max(ax - hx, ay - hy) : RoundBoxDist(x, y, hx, hy, radius);
        if (p.Outside(d))
            return Shade{Color::Transparent(), d};
        // Shadowed under its top edge and lit along its bottom edge: a recess in the panel.
        Color c = Mix(Rgb(10, 12, 34, 220), Rgb(22, 26, 62, 220), (hy - y) / size.y);
        if (hy - y < 18.0f)
            c = Darker(c, 0.4f * Clamp01(1.0f - (hy - y) / 18.0f));
        // The 3-unit edge line is dark on the upper half and light on the lower, switching at the
        // middle.
        if (d > -4.0f)
            c = Mix(c, Mix(Rgb(6, 6, 20, 240), Rgb(120, 134, 220, 230), p.Step(0.0f, -y)), p.Step(-3.0f, d));
        return Shade{c, d};
    });
    return p.Finish("ui_inset");
}

SpritePtr BarSprite(Vec2 size, bool top, Slicing slicing) {
    constexpr float kRadius = 44.0f;
    Picture p(size, TexelsFor(size), Across(slicing, kRadius + kMargin));
    const float hx = size.x * 0.5f, hy = size.y * 0.5f;
    // The box reaches past the screen's edge, so only the corners facing the field are round.
    const float reach = top ? kRadius : -kRadius;
    p.Paint([&](float x, float y) {
        // The box is 44 units taller each way than the picture and shifted by 44. For a top bar
        // its lower edge falls on the picture's lower edge and its upper one 88 units above the
        // picture, so the rounding there is never seen. The bottom bar is the mirror image.
        const float d = RoundBoxDist(x, y - reach, hx, hy + kRadius, kRadius);
        if (p.Outside(d))
            return Shade{Color::Transparent(), d};
        const float fromEdge = top ? (hy - y) / size.y : (y + hy) / size.y;  // 0 at the screen's edge
        Color c = Mix(Rgb(54, 62, 136), Rgb(34, 38, 92), fromEdge);
        // A light tint on the half nearer the screen's edge.
        c = Mix(c, Color::White(), 0.05f * p.Step(0.0f, top ? y : -y));
        if (d > -9.0f) {
            c = Mix(c, Rgb(126, 146, 236), p.Step(-8.0f, d));
            c = Mix(c, Rgb(12, 14, 38), p.Step(-3.0f, d));
        }
        return Shade{c, d};
    });
    return p.Finish(top ? "ui_top_bar" : "ui_bottom_bar");
}

SpritePtr ProgressTrackSprite(Vec2 size, Slicing slicing) {
    Picture p(size, TexelsFor(size), Across(slicing, size.y * 0.5f + kMargin));
    const float hx = size.x * 0.5f, hy = size.y * 0.5f;
    p.Paint([&](float x, float y) {
        // A radius of half the height makes both ends semicircles; RoundBoxDist lowers it by
        // itself if the track is narrower than it is high.
        const float d = RoundBoxDist(x, y, hx, hy, hy);
        Color c = Mix(Rgb(14, 16, 40), Rgb(30, 34, 72), (hy - y) / size.y);
        c = Mix(c, Mix(Rgb(6, 8, 22), Rgb(110, 124, 206), p.Step(0.0f, -y)), p.Step(-3.0f, d));
        return Shade{c, d};
    });
    return p.Finish("ui_progress_track");
}

SpritePtr ProgressFillSprite(Vec2 size, Slicing slicing) {
    Picture p(size, TexelsFor(size), Across(slicing, size.y * 0.5f + kMargin));
    const float hx = size.x * 0.5f, hy = size.y * 0.5f;
    constexpr float kInset = 5.0f;
    p.Paint([&](float x, float y) {
        // The capsule is drawn 5 units smaller all round within the full picture, so laid over a
        // track of equal size it leaves the track's edge showing. The gradient below is fitted to
        // the smaller shape: at height 40 it runs over 30 units, from y = 15 to -15.
        const float d = RoundBoxDist(x, y, hx - kInset, hy - kInset, hy - kInset);
        Color c = Mix(Rgb(170, 246, 96), Rgb(36, 168, 64), (hy - kInset - y) / (size.y - 2.0f * kInset));
        // The gloss covers the upper half and stays 3 units clear of the capsule's edge.
        c = Mix(c, Color::White(), 0.3f * p.Step(2.0f, y) * p.Step(0.0f, -d - 3.0f));
        return Shade{c, d};
    });
    return p.Finish("ui_progress_fill");
}

SpritePtr SwitchTrackSprite(Vec2 size, Slicing slicing) {
    Picture p(size, TexelsFor(size), Across(slicing, size.y * 0.5f + kMargin));
    const float hx = size.x * 0.5f, hy = size.y * 0.5f;
    p.Paint([&](float x, float y) {
        const float d = RoundBoxDist(x, y, hx, hy, hy);
        Color c = Mix(Rgb(206, 206, 206), Rgb(250, 250, 250), (hy - y) / size.y);
        // A shadow under the top edge, 25% at its darkest and gone 22 units down.
        c = Darker(c, 0.25f * Clamp01(1.0f - (hy - y) / 22.0f));
        c = Mix(c, Rgb(40, 40, 48), p.Step(-4.0f, d));
        return Shade{c, d};
    });
    return p.Finish("ui_switch_track");
}

SpritePtr SwitchKnobSprite(float diameter) {
    Picture p({diameter, diameter}, 1.0f);
    const float r = diameter * 0.5f;
    // The knob's shadow, painted first so that the disc covers its middle. Dividing the distance
    // widens the usual one-texel edge to 0.12 r. With r = 50 the shadow has radius 43, sits 4
    // units low and fades between 40 and 46, so it just ends at the picture's bottom.
    p.Paint([&](float x, float y) {
        return Shade{Rgb(0, 0, 20, 110),
                     CircleDist(x, y + r * 0.08f, r * 0.86f) / (r * 0.12f * p.texelsPerUnit())};
    });
    p.Paint([&](float x, float y) {
        const float d = CircleDist(x, y, r * 0.84f);
        // The factor 0.6 fits the shading to the disc's radius of 0.84 r: about 0 (white) at its
        // top and 1 at its bottom.
        Color c = Mix(Color::White(), Rgb(206, 212, 232), 0.5f - 0.6f * y / r);
        c = Mix(c, Rgb(140, 146, 184), p.Step(-3.0f, d));
        return Shade{c, d};
    });
    return p.Finish("ui_switch_knob");
}

SpritePtr WallSprite(Vec2 size, Slicing slicing) {
    // A rail changes only across its width between its round ends.
    Picture p(size, TexelsFor(size), Down(slicing, size.x * 0.5f + kMargin));
    const float hx = size.x * 0.5f, hy = size.y * 0.5f;
    p.Paint([&](float x, float y) {
        const float d = RoundBoxDist(x, y, hx, hy, hx);
        // The lightest line lies 0.3 of the half width left of the middle, so the right side ends
        // darker than the left and the rail looks round.
        Color c = Mix(Rgb(104, 120, 204), Rgb(40, 46, 104), std::fabs(x + hx * 0.3f) / hx);
        c = Mix(c, Rgb(14, 16, 44), p.Step(-2.5f, d));
        return Shade{c, d};
    });
    return p.Finish("ui_wall");
}

SpritePtr CeilingSprite(Vec2 size, int columns, float spacing, Slicing slicing) {
    // Knobs and rim need the lowest part of the picture whole: the shading ends 75 units up, and
    // the slice keeps 94. The width is not sliced, because the knobs repeat across it.
    constexpr float kKnob = 30.0f, kRim = 12.0f;
    const float hx = size.x * 0.5f, hy = size.y * 0.5f;
    // Above the knobs and the rim the rock is the same all the way up.
    const engine::Edges edges = slicing == Slicing::kSliced
                                    ? engine::Edges{0.0f, 0.0f, kMargin, 3.0f * kKnob + kMargin}
                                    : engine::Edges{};
    Picture p(size, TexelsFor(size), edges);
    // The x of the first knob, with the row centred: 11 columns 62 apart start at -310.
    const float first = -spacing * static_cast<float>(columns - 1) * 0.5f;
    p.Paint([&](float x, float y) {
        // The body ends kKnob above the bottom; a knob hangs below it over each cell.
        float d = std::max(-hy + kKnob - y, std::fabs(x) - hx);
        // Only the nearest knob can set the distance, so one circle test serves any number of
        // columns. At x = -250 with the row above, 60 / 62 rounds to knob 1, centred on -248. The
        // clamp stops knobs from appearing beyond the first and last column.
        const float nearest = std::round((x - first) / spacing);
        const float k = std::clamp(nearest, 0.0f, static_cast<float>(columns - 1));
        // The smaller of two distances joins the shapes, so rim and dark line follow body and
        // knobs as one outline.
        d = std::min(d, CircleDist(x - (first + k * spacing), y - (-hy + kKnob), kKnob));
        const float up = Clamp01((y + hy) / (2.5f * kKnob));
        Color c = Mix(Rgb(74, 96, 186), Rgb(30, 36, 86), up);
        // An icy rim just inside the edge, and a dark line on it.
        c = Mix(c, Rgb(178, 214, 255), p.Step(-kRim, d));
        c = Mix(c, Rgb(16, 20, 54), p.Step(-3.0f, d));
        return Shade{c, d};
    });
    return p.Finish("ui_ceiling");
}

SpritePtr RibbonSprite(Vec2 size, Slicing slicing) {
    const float hx = size.x * 0.5f, hy = size.y * 0.5f;
    // The tails start 60 units inside the band's end, so the slice must reach that far: at width
    // 800 the band ends at 320, the tails begin at 260, and 144 units are kept a side.
    const float bandX = hx * 0.8f, bandY = hy * 0.7f;
    // Between the tails the band is straight.
    Picture p(size, TexelsFor(size), Across(slicing, hx - bandX + 60.0f + kMargin));
    // The tails: behind the band, lower, with a notch cut in their ends.
    const Vec2 tail[5] = {{hx, hy * 0.3f},
                          {bandX - 60.0f, hy * 0.3f},
                          {bandX - 60.0f, -hy},
                          {hx, -hy},
                          {hx - 70.0f, -hy * 0.35f}};
    p.Paint([&](float x, float y) {
        // Taking |x| draws both tails from the one right-hand polygon.
        const float d = PolygonDist(std::fabs(x), y, tail, 5);
        Color c = Mix(Rgb(176, 36, 62), Rgb(118, 18, 42), (hy * 0.3f - y) / (hy * 1.3f));
        c = Mix(c, Rgb(60, 8, 24), p.Step(-5.0f, d));
        return Shade{c, d};
    });
    p.Paint([&](float x, float y) {
        // The band sits a little above the middle and is painted second, hiding the tails' inner
        // ends. It reaches down to -0.58 of the half height, the tails to -1, so they show beneath
        // it.
        const float d = RoundBoxDist(x, y - hy * 0.12f, bandX, bandY, 26.0f);
        Color c = Mix(Rgb(246, 78, 100), Rgb(188, 30, 64), (bandY + hy * 0.12f - y) / (2.0f * bandY));
        c = Mix(c, Color::White(), 0.14f * p.Step(hy * 0.12f + bandY * 0.2f, y));
        // Gold for the outer 13 units, then a dark line over the outer 5 of them.
        c = Mix(c, Rgb(255, 206, 76), p.Step(-13.0f, d));
        c = Mix(c, Rgb(80, 14, 30), p.Step(-5.0f, d));
        return Shade{c, d};
    });
    return p.Finish("ui_ribbon");
}

SpritePtr RaysSprite(float diameter) {
    // Soft all over, so a coarse picture loses nothing.
    Picture p({diameter, diameter}, 0.2f);
    const float r = diameter * 0.5f;
    p.Paint([&](float x, float y) {
        const float u = Length(x, y) / r;
        // The clear colour is what empties these texels: at 0.2 texels per unit, a distance of 1
        // alone would still count as partly covered.
        if (u >= 1.0f)
            return Shade{Color::Transparent(), 1.0f};
        // Fourteen rays round the circle; cubing the wave below narrows them and darkens the gaps.
        const float wave = 0.5f + 0.5f * std::cos(14.0f * std::atan2(y, x));
        const float left = 1.0f - u;
        // Rays plus a glow that fades faster. Halfway out, alpha is about 0.28 on a ray and 0.07
        // between two; at the centre the sum passes 1 and is clamped.
        const float alpha =
            Clamp01(wave * wave * wave * left * std::sqrt(left) * 0.6f + left * left * left * 0.55f);
        return Shade{Rgb(255, 232, 150, static_cast<int>(alpha * 255.0f)), -1.0f};
    });
    return p.Finish("ui_rays");
}

namespace {

/// A sprite painted by `make` (one of the painters above) the first time it is drawn or sampled.
template <typename Make>
SpritePtr Later(const char* name, Make make) {
    // `make` is copied into the closure because it runs after the caller has returned. The border
    // and texel density are handed on with the pixels, so a sliced picture still stretches to its
    // full size.
    return engine::MakePaintedSprite(name, [make] {
        const SpritePtr painted = make();
        const engine::SpriteLayout layout = painted->Layout();
        return engine::SpritePicture(*painted->Pixels(), layout.border, layout.texelsPerUnit);
    });
}

}  // namespace

// These two have one fixed size each, so they are members rather than entries in the keyed map.
GameUiSprites::GameUiSprites()
    : knob(Later("ui_switch_knob", [] { return SwitchKnobSprite(100.0f); })),
      rays(Later("ui_rays", [] { return RaysSprite(1200.0f); })) {}

// Finds the picture for `key` or adds one that is still unpainted. `name` only labels the sprite
// and plays no part in the lookup; if two calls share a key, the second gets the first one's
// picture and its `make` is dropped.
template <typename Make>
const SpritePtr& GameUiSprites::Kept(const char* name, const std::string& key, Make make) const {
    auto it = made_.find(key);
    if (it == made_.end())
        it = made_.emplace(key, Later(name, std::move(make))).first;
    return it->second;
}

// Adds up 4 bytes a texel over the map's pictures; knob and rays are not counted. Asking for the
// layouts paints whatever was still waiting, so the call can be slow.
size_t GameUiSprites::KeptPixelBytes() const {
    size_t bytes = 0;
    for (const auto& [key, sprite] : made_) {
        const engine::SpriteLayout layout = sprite->Layout();  // painted, if it was not yet
        bytes += static_cast<size_t>(layout.width) * static_cast<size_t>(layout.height) * 4;
    }
    return bytes;
}

const SpritePtr& GameUiSprites::Panel(Vec2 size, Color bandColour, float band) const {
    // The key holds the band's height without its fraction, while the painter gets the exact
    // value: bands of 100.2 and 100.7 share whichever was asked for first.
    return Kept("ui_panel", Key("panel", size, bandColour, static_cast<int>(band)),
                [=] { return PanelSprite(size, bandColour, band); });
}

const SpritePtr& GameUiSprites::Button(ButtonLook look, Vec2 size) const {
    // The look's number keeps the three colourings of one size apart.
    return Kept("ui_button", Key("button", size, Color::White(), static_cast<int>(look)),
                [=] { return ButtonSprite(look, size); });
}

const SpritePtr& GameUiSprites::Notice(Vec2 size, Color edge) const {
    return Kept("ui_notice", Key("notice", size, edge), [=] { return NoticeSprite(size, edge); });
}

const SpritePtr& GameUiSprites::Inset(Vec2 size, float radius) const {
    return Kept("ui_inset", Key("inset", size, Color::White(), static_cast<int>(radius)),
                [=] { return InsetSprite(size, radius); });
}

const SpritePtr& GameUiSprites::Bar(Vec2 size, bool top) const {
    return Kept(top ? "ui_top_bar" : "ui_bottom_bar", Key("bar", size, Color::White(), top ? 1 : 0),
                [=] { return BarSprite(size, top); });
}

const SpritePtr& GameUiSprites::ProgressTrack(Vec2 size) const {
    // Track, fill and switch may well have equal sizes; only the first word of the key separates
    // them.
    return Kept("ui_progress_track", Key("track", size), [=] { return ProgressTrackSprite(size); });
}

const SpritePtr& GameUiSprites::ProgressFill(Vec2 size) const {
    return Kept("ui_progress_fill", Key("fill", size), [=] { return ProgressFillSprite(size); });
}

const SpritePtr& GameUiSprites::SwitchTrack(Vec2 size) const {
    return Kept("ui_switch_track", Key("switch", size), [=] { return SwitchTrackSprite(size); });
}

const SpritePtr& GameUiSprites::Wall(Vec2 size) const {
    return Kept("ui_wall", Key("wall", size), [=] { return WallSprite(size); });
}

const SpritePtr& GameUiSprites::Ceiling(Vec2 size, int columns, float spacing) const {
    // Packs two values into one number: 11 columns 62 apart give 1106200. They stay distinct while
    // the spacing is below 1000 units, and spacing counts to a hundredth.
    return Kept("ui_ceiling",
                Key("ceiling", size, Color::White(), columns * 100000 + static_cast<int>(spacing * 100.0f)),
                [=] { return CeilingSprite(size, columns, spacing); });
}

const SpritePtr& GameUiSprites::Ribbon(Vec2 size) const {
    return Kept("ui_ribbon", Key("ribbon", size), [=] { return RibbonSprite(size); });
}

const SpritePtr& GameUiSprites::PropSlot(int slot, const SpritePtr& bubble, float diameter) const {
    // The bubble is not in the key, so a slot number must stand for the same bubble picture
    // throughout; a different one passed later at that diameter has no effect. The closure copies
    // the pointer, which keeps the bubble alive until the slot is painted.
    return Kept("ui_prop_slot", Key("slot", {diameter, diameter}, Color::White(), slot),
                [=] { return PropSlotSprite(bubble, static_cast<int>(std::lround(diameter))); });
}

}  // namespace game::art::ui
