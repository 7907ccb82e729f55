#include "game/rules/whole_game.h"

#include "engine/scene/camera.h"

namespace game::rules {

namespace {

/// The launcher's arc that brings the next bubble up lasts 0.25 s; the new next bubble is drawn
/// in the frame it ends.
constexpr float kArcSeconds = 0.25f;
/// The bar glides to each target in one second; the last stretch above 0.95 is left to the win.
constexpr float kFillSeconds = 1.0f;
constexpr float kLastBarTarget = 0.95f;
constexpr float kFirstStarMark = 0.13f;
constexpr float kSecondStarMark = 0.5f;
/// A win with more shots left than this earns the third star.
constexpr int kThirdStarShots = 15;

/// The frame (release frame = 1) in which a task stepping `seconds` of `dt` ends, as the
/// scene's `while (elapsed < seconds)` loops count it.
int EndFrame(float seconds, float dt) {
    float elapsed = 0.0f;
    int frame = 1;
    while (elapsed < seconds) {
        elapsed += dt;
        ++frame;
    }
    return frame;
}

}  // namespace

WholeGame::WholeGame(LayoutView layout, int shots, uint64_t seed, engine::Vec2 screen)
    : board_(Board::FromLayout(layout, screen)),
      rng_(seed),
      screen_(screen),
      shotsGiven_(shots),
      shotsLeft_(shots) {
    // The scene starts drawing the next bubble, then draws the loaded one (InitialBubble).
    next_ = Colours::One(DrawColour());
    loaded_ = Colours::One(DrawColour());
}

int WholeGame::DrawColour() {
    // One entry per colour of every bubble in the grid, row by row.
    int count = 0;
    for (const Row& row : board_.rows) {
        for (const Cell& c : row) count += c.filled ? c.colours.count : 0;
    }
    if (count == 0)
        return rng_.Range(1, 7);
    int pick = rng_.Range(0, count);
    for (const Row& row : board_.rows) {
        for (const Cell& c : row) {
            if (!c.filled)
                continue;
            if (pick < c.colours.count)
                return c.colours.values[static_cast<size_t>(pick)];
            pick -= c.colours.count;
        }
    }
    return 1;
}

engine::Vec3 WholeGame::DirectionOfPixel(engine::Vec2 pixel) const {
    engine::Camera camera;
    camera.screenSize = screen_;
    return AimDirectionTowards(board_, camera.ScreenToWorld(pixel));
}

bool WholeGame::Forecast(engine::Vec3 direction, ShotResult& result) const {
    if (over() || !IsAimAllowed(AimAngle(direction.xy())))
        return false;
    Board copy = board_;
    TraceAim(copy, direction, path_);
    ResolveShot(copy, path_, loaded_, Special::None, scratch_, result);
    return true;
}

bool WholeGame::Shoot(engine::Vec3 direction, ShotResult& result) {
    if (over() || !IsAimAllowed(AimAngle(direction.xy())))
        return false;
    --shotsLeft_;
    TraceAim(board_, direction, path_);
    // The next bubble comes up at once; the new next one is drawn when its arc ends, which may
    // come before or after the landing (in the same frame the landing goes first).
    const Colours shot = loaded_;
    loaded_ = next_;
    const bool drawFirst = EndFrame(kArcSeconds, kFrameSeconds) < FlyShot(board_, path_).frames;
    if (drawFirst)
        next_ = Colours::One(DrawColour());
    ResolveShot(board_, path_, shot, Special::None, scratch_, result);
    // Each falling bubble is thrown at a random angle.
    for (size_t i = 0; i < result.falling.size(); ++i) rng_.Range(0.0f, 1.0f);
    if (!drawFirst)
        next_ = Colours::One(DrawColour());

    score_ += result.score;
    if (result.advance.kind == Advance::Kind::Down && result.advance.rows > 0)
        rowsAdvanced_ += result.advance.rows;
    if (result.burst) {
        const float target = ProgressTarget(board_);
        if (target <= kLastBarTarget && target > fill_)
            FillBar(target);
    }
    if (result.won) {
        won_ = true;
        if (shotsLeft_ > kThirdStarShots) {
            FillBar(1.0f);
            ++stars_;
        }
    }
    return true;
}

void WholeGame::FillBar(float target) {
    // The scene's glide, step by step: a mark counts when a step before the last passes it, and
    // one star a step at most, the second mark's first.
    const float start = fill_;
    float elapsed = 0.0f;
    while (elapsed < kFillSeconds) {
        const float fill = engine::Clamp01(engine::Lerp(start, target, elapsed / kFillSeconds));
        if (fill >= kSecondStarMark && !markStars_[1]) {
            markStars_[1] = true;
            ++stars_;
        } else if (fill > kFirstStarMark && !markStars_[0]) {
            markStars_[0] = true;
            ++stars_;
        }
        elapsed += kFrameSeconds;
    }
    fill_ = engine::Clamp01(target);
}

void WholeGame::Swap() {
    std::swap(loaded_, next_);
}

}  // namespace game::rules
