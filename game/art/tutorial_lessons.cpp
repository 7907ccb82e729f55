// The tutorial screen's three lessons, drawn as a small self-contained scene: wanfa_1 drag to aim
// and let go, wanfa_2 a bank shot off the wall, wanfa_3 the swap.
#include <algorithm>
#include <cmath>

#include "game/art/effect_kit.h"

namespace game::art::fx {

namespace {

// ---- the tutorial stage ----
// Laid out in design units on an 800 x 700 rect (the tutorial player's), origin at its centre, y up.
// Each lesson's timeline is written for a 2-second loop and stretched to the animation's length.

constexpr float kLessonSeconds = 2.0f;
constexpr float kBubble = 62.0f;
constexpr float kWallX = 325.0f;  // bubble centres stay within ±kWallX
constexpr float kLandY = 140.0f;  // the row where the lessons' shots land
constexpr float kRowY[3] = {248.0f, 194.0f, 140.0f};
constexpr int kRow0[11] = {5, 3, 6, 4, 3, 4, 6, 1, 2, 5, 3};
constexpr int kRow1[10] = {4, 1, 1, 2, 2, 5, 5, 3, 3, 6};
constexpr Vec2 kSwapCentre{0.0f, -165.0f};  // the launcher's centre: both places lie on a circle round it
constexpr float kSwapRadius = 80.0f;
constexpr Vec2 kLoaded = kSwapCentre + Vec2{0.0f, kSwapRadius};
constexpr Vec2 kNext = kSwapCentre + Vec2{0.7071f * kSwapRadius, -0.7071f * kSwapRadius};
constexpr float kNextScale = 0.85f;
constexpr float kShotSpeed = 1600.0f;  // design units per second
constexpr Vec2 kFingerSize{120.0f, 150.0f};
constexpr float kFingerTilt = 22.0f;  // the hand comes from the lower right

struct Stage {
    Vec2 centre;
    float k = 1.0f;  ///< world units per design unit
    Vec2 At(Vec2 p) const { return centre + p * k; }
    float Len(float d) const { return d * k; }
};

void AddBubble(EffectFrame& f, const Stage& st, int colour, Vec2 at, float scale = 1.0f, float alpha = 1.0f) {
    AddRound(f, Sprites().bubbles[static_cast<size_t>(std::clamp(colour, 1, 6) - 1)], st.At(at),
             st.Len(kBubble * scale), Faded(Color::White(), alpha));
}

/// The field, its side walls, the launcher's ring and the next bubble's pad.
void DrawField(EffectFrame& f, const Stage& st) {
    const EffectSprites& sp = Sprites();
    Add(f, sp.field, st.At({0.0f, -32.0f}), {st.Len(740.0f), st.Len(636.0f)}, Color::White());
    const Color wall{0.42f, 0.5f, 0.86f, 0.9f};
    for (const float side : {-1.0f, 1.0f}) {
        Add(f, sp.white, st.At({side * 362.0f, -32.0f}), {st.Len(10.0f), st.Len(600.0f)}, wall);
    }
    AddRound(f, sp.ring, st.At(kLoaded), st.Len(86.0f), Faded(Color::White(), 0.35f));
    AddRound(f, sp.glow, st.At(kNext), st.Len(70.0f), Faded(Color{0.0f, 0.0f, 0.0f, 1.0f}, 0.35f));
}

void DrawCaption(EffectFrame& f, const Stage& st, const char* caption) {
    engine::TextDraw t;
    t.utf8 = caption;
    t.anchor = st.At({0.0f, 318.0f});
    t.size = st.Len(46.0f);
    t.colour = kText;
    t.wrapWidth = st.Len(780.0f);
    f.texts.push_back(std::move(t));
}

/// The board's bubbles. Those next to `landing` of colour `colour` burst at `popAt` (seconds of
/// the lesson) and grow back at the end of the loop; a negative `popAt` bursts nothing.
void DrawBoard(EffectFrame& f, const Stage& st, float t, Vec2 landing, int colour, float popAt) {
    auto draw = [&](int c, Vec2 at) {
        const bool pops = popAt >= 0.0f && c == colour && Vec2::Distance(at, landing) < kBubble * 1.1f;
        const float burst = Ramp(popAt, popAt + 0.08f, t);
        if (!pops || t < popAt) {
            AddBubble(f, st, c, at);
        } else if (burst < 1.0f) {
            AddBubble(f, st, c, at, 1.0f + 0.2f * burst, 1.0f - burst);
        } else if (t > 1.8f) {
            AddBubble(f, st, c, at, EaseOut(Ramp(1.8f, 2.0f, t)));
        }
    };
    for (int i = 0; i < 11; ++i) draw(kRow0[i], {-310.0f + kBubble * static_cast<float>(i), kRowY[0]});
    for (int i = 0; i < 10; ++i) draw(kRow1[i], {-279.0f + kBubble * static_cast<float>(i), kRowY[1]});
}

/// A bubble of the lessons bursting: the board's own burst, at the lesson's scale.
void DrawPop(EffectFrame& f, const Stage& st, Vec2 at, int colour, float u, uint32_t variant) {
    if (u <= 0.0f || u >= 1.0f)
        return;
    EffectView burst;
    burst.centre = st.At(at);
    burst.size = Vec2{1.0f, 1.0f} * st.Len(kBubble * 1.5f);
    burst.tint = kBubbleColours[static_cast<size_t>(std::clamp(colour, 1, 6) - 1)];
    burst.variant = variant;
    Burst(burst, u, f);
}

/// A ring spreading from where the finger touches.
void DrawTouch(EffectFrame& f, const Stage& st, Vec2 at, float u) {
    if (u <= 0.0f || u >= 1.0f)
        return;
    AddRound(f, Sprites().softRing, st.At(at), st.Len(40.0f + 80.0f * EaseOut(u)),
             Faded(Color::White(), 0.7f * (1.0f - u)));
}

/// The hand; `press` 0..1 pushes it down a little and lights the touched point.
void DrawFinger(EffectFrame& f, const Stage& st, Vec2 tip, float press) {
    const EffectSprites& sp = Sprites();
    AddRound(f, sp.glow, st.At(tip), st.Len(50.0f), Faded(Color::White(), 0.6f * press));
    const Vec2 size = Vec2{st.Len(kFingerSize.x), st.Len(kFingerSize.y)} * (1.0f - 0.1f * press);
    Add(f, sp.finger, st.At(tip + Vec2{10.0f, -12.0f}), size, Color{0.0f, 0.0f, 0.0f, 0.25f}, kFingerTilt);
    Add(f, sp.finger, st.At(tip), size, Color::White(), kFingerTilt);
}

/// The path a shot from `from` towards `dir` takes: straight, bouncing off the side walls, ending
/// on the landing row.
std::vector<Vec2> AimPath(Vec2 from, Vec2 dir) {
    std::vector<Vec2> points{from};
    Vec2 d = dir.Normalized();
    if (d.y < 0.1f)
        d = Vec2{d.x, 0.1f}.Normalized();
    Vec2 p = from;
    for (int bounce = 0; bounce < 4; ++bounce) {
        const float toRow = (kLandY - p.y) / d.y;
        const float toWall = d.x > 0.0f   ? (kWallX - p.x) / d.x
                             : d.x < 0.0f ? (-kWallX - p.x) / d.x
                                          : std::numeric_limits<float>::infinity();
        if (toRow <= toWall)
            break;
        p = p + d * toWall;
        points.push_back(p);
        d.x = -d.x;
    }
    points.push_back(p + d * ((kLandY - p.y) / d.y));
    return points;
}

float PathLength(const std::vector<Vec2>& path) {
    float sum = 0.0f;
    for (size_t i = 1; i < path.size(); ++i) sum += Vec2::Distance(path[i - 1], path[i]);
    return sum;
}

Vec2 AlongPath(const std::vector<Vec2>& path, float distance) {
    for (size_t i = 1; i < path.size(); ++i) {
        const float leg = Vec2::Distance(path[i - 1], path[i]);
        if (distance <= leg)
            return Vec2::Lerp(path[i - 1], path[i], leg > 0.0f ? distance / leg : 0.0f);
        distance -= leg;
    }
    return path.back();
}

/// The dotted aim line with a larger dot at every bounce; the dots drift slowly outwards.
void DrawAimLine(EffectFrame& f, const Stage& st, const std::vector<Vec2>& path, int colour, float t,
                 float alpha) {
    if (alpha <= 0.0f)
        return;
    const EffectSprites& sp = Sprites();
    const Color tint =
        Faded(Mix(kBubbleColours[static_cast<size_t>(colour - 1)], Color::White(), 0.35f), alpha);
    constexpr float kSpacing = 36.0f;
    const float length = PathLength(path);
    for (float d = kBubble * 0.7f + std::fmod(t * 40.0f, kSpacing); d < length - kBubble * 0.4f;
         d += kSpacing) {
        AddRound(f, sp.dot, st.At(AlongPath(path, d)), st.Len(18.0f), tint);
    }
    for (size_t i = 1; i + 1 < path.size(); ++i) AddRound(f, sp.dot, st.At(path[i]), st.Len(26.0f), tint);
    AddRound(f, sp.ring, st.At(path.back()), st.Len(kBubble), Faded(Color::White(), 0.5f * alpha));
}

struct AimLesson {
    int shot;      ///< colour of the loaded bubble
    int next;      ///< colour of the next bubble
    Vec2 landing;  ///< where the shot lands, next to two bubbles of its colour
    bool bank;     ///< the shot bounces off the right wall on its way
    Vec2 press;    ///< where the finger first touches
    float reach;   ///< how far from the launcher the finger lets go
    const char* caption;
};

constexpr float kRelease = 1.0f;  // lesson seconds when the finger lets go

/// Press on the field, drag to aim while the dotted line follows, let go: the bubble flies along
/// the line, lands by two of its colour and the three burst.
void AimAndShoot(const Stage& st, const AimLesson& lesson, float t, EffectFrame& f) {
    const Vec2 aimAt =
        lesson.bank ? Vec2{2.0f * kWallX - lesson.landing.x, lesson.landing.y} : lesson.landing;
    const Vec2 letGo = kLoaded + (aimAt - kLoaded).Normalized() * lesson.reach;
    // The hand never leaves: it comes down from its rest, drags, lifts away from the launcher's
    // side after letting go, and drifts back to its rest for the next loop.
    const Vec2 rest = lesson.press + Vec2{70.0f, -90.0f};
    const Vec2 away = letGo + Vec2{letGo.x < 0.0f ? -60.0f : 60.0f, -90.0f};
    Vec2 tip;
    if (t < 0.25f) {
        tip = Vec2::Lerp(rest, lesson.press, EaseOut(t / 0.25f));
    } else if (t < 0.35f) {
        tip = lesson.press;
    } else if (t < 0.95f) {
        tip = Vec2::Lerp(lesson.press, letGo, EaseInOut((t - 0.35f) / 0.6f));
    } else if (t < 1.5f) {
        tip = Vec2::Lerp(letGo, away, EaseInOut((t - 1.05f) / 0.45f));
    } else {
        tip = Vec2::Lerp(away, rest, EaseInOut((t - 1.5f) / 0.5f));
    }
    const float press = Ramp(0.25f, 0.3f, t) * (1.0f - Ramp(kRelease, kRelease + 0.06f, t));

    const std::vector<Vec2> shotPath = AimPath(kLoaded, aimAt - kLoaded);
    const float lands = kRelease + PathLength(shotPath) / kShotSpeed;
    const float pops = lands + 0.06f;

    DrawBoard(f, st, t, lesson.landing, lesson.shot, pops);
    AddBubble(f, st, lesson.next, kNext, kNextScale);
    if (t < kRelease) {
        AddBubble(f, st, lesson.shot, kLoaded);
    } else {
        AddBubble(f, st, lesson.shot, kLoaded, EaseOut(Ramp(kRelease + 0.15f, kRelease + 0.35f, t)));
    }
    const float lineAlpha = Ramp(0.3f, 0.36f, t) * (1.0f - Ramp(kRelease, kRelease + 0.04f, t));
    if (lineAlpha > 0.0f)
        DrawAimLine(f, st, AimPath(kLoaded, tip - kLoaded), lesson.shot, t, lineAlpha);
    if (t >= kRelease && t < lands) {
        AddBubble(f, st, lesson.shot, AlongPath(shotPath, (t - kRelease) * kShotSpeed));
    } else if (t >= lands && t < pops + 0.08f) {
        const float burst = Ramp(pops, pops + 0.08f, t);
        AddBubble(f, st, lesson.shot, lesson.landing, 1.0f + 0.2f * burst, 1.0f - burst);
    }
    const float popU = Ramp(pops, pops + 0.4f, t);
    DrawPop(f, st, lesson.landing, lesson.shot, popU, 1);
    DrawPop(f, st, lesson.landing + Vec2{-kBubble * 0.5f, kRowY[1] - kRowY[2]}, lesson.shot, popU, 2);
    DrawPop(f, st, lesson.landing + Vec2{kBubble * 0.5f, kRowY[1] - kRowY[2]}, lesson.shot, popU, 3);
    DrawTouch(f, st, lesson.press, Ramp(0.28f, 0.6f, t));
    DrawFinger(f, st, tip, press);
    DrawCaption(f, st, lesson.caption);
}

Vec2 OnSwapCircle(float degrees) {
    return kSwapCentre + Polar(degrees * engine::kDegToRad, kSwapRadius);
}

/// Tap the next bubble: the two launcher bubbles trade places, both turning the same way round the
/// launcher. Two swaps a loop bring the colours back where they began.
void Swap(const Stage& st, float t, EffectFrame& f) {
    constexpr int kColours[2] = {3, 6};  // loaded, next at the start of the loop
    constexpr float kSwapSeconds = 0.45f;
    const EffectSprites& sp = Sprites();
    for (int i = 0; i < 24; ++i) {
        AddRound(f, sp.dot, st.At(OnSwapCircle(static_cast<float>(i) * 15.0f)), st.Len(8.0f),
                 Faded(Color::White(), 0.22f));
    }
    DrawBoard(f, st, t, {}, 0, -1.0f);
    // During a swap the loaded bubble goes 225 degrees round (by the left) to the next place and the
    // next bubble 135 degrees up the right to the loaded place, so they never cross.
    int done = 0;
    float u = -1.0f;
    for (const float start : {0.3f, 1.3f}) {
        if (t >= start + kSwapSeconds)
            ++done;
        else if (t >= start)
            u = EaseInOut((t - start) / kSwapSeconds);
    }
    const int atLoaded = kColours[done % 2];
    const int atNext = kColours[(done + 1) % 2];
    if (u >= 0.0f) {
        AddBubble(f, st, atLoaded, OnSwapCircle(90.0f + 225.0f * u), 1.0f - (1.0f - kNextScale) * u);
        AddBubble(f, st, atNext, OnSwapCircle(-45.0f + 135.0f * u), kNextScale + (1.0f - kNextScale) * u);
    } else {
        AddBubble(f, st, atNext, kNext, kNextScale);
        AddBubble(f, st, atLoaded, kLoaded);
    }
    // The finger rests just off the next bubble and taps it at 0.3 and 1.3 seconds.
    const Vec2 rest = kNext + Vec2{55.0f, 20.0f};
    float down = 0.0f;
    for (const float tap : {0.3f, 1.3f}) {
        down = std::max(down, Ramp(tap - 0.25f, tap - 0.05f, t) * (1.0f - Ramp(tap + 0.05f, tap + 0.25f, t)));
    }
    const float press = Ramp(0.6f, 1.0f, down);
    DrawTouch(f, st, kNext, Ramp(0.28f, 0.6f, t));
    DrawTouch(f, st, kNext, Ramp(1.28f, 1.6f, t));
    DrawFinger(f, st, Vec2::Lerp(rest, kNext, EaseInOut(down)), press);
    DrawCaption(f, st, "Tap to swap bubbles");
}

constexpr AimLesson kAimLesson{
    1, 4, {-186.0f, kLandY}, false, {50.0f, 60.0f}, 180.0f, "Drag to aim, let go to shoot"};
constexpr AimLesson kBankLesson{
    2, 5, {-62.0f, kLandY}, true, {40.0f, 60.0f}, 200.0f, "Bounce shots off the walls"};

}  // namespace

void Tutorial(const EffectView& v, float phase, EffectFrame& f) {
    Stage st;
    st.centre = v.centre;
    st.k = std::min(v.size.x / 800.0f, v.size.y / 700.0f);
    DrawField(f, st);
    const float t = phase * kLessonSeconds;
    if (v.animation == "wanfa_1") {
        AimAndShoot(st, kAimLesson, t, f);
    } else if (v.animation == "wanfa_2") {
        AimAndShoot(st, kBankLesson, t, f);
    } else {
        Swap(st, t, f);
    }
}

}  // namespace game::art::fx
