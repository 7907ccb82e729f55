#include "game/rules/game.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "game/rules/progress_rules.h"
#include "game/rules/supply.h"

namespace game::rules {

namespace {

/// The frames a loop of `seconds` stepped by `dt` runs before its check `elapsed < seconds` fails.
int StepsOf(float seconds) {
    float elapsed = 0.0f;
    int steps = 0;
    while (elapsed < seconds) {
        elapsed += kFrameSeconds;
        ++steps;
    }
    return steps;
}

/// Draws and drops the throw angles the scene draws for `n` falling bubbles, so the generator stays
/// in step with the scene's for the draws that follow.
void SkipFallThrows(engine::Rng& rng, size_t n) {
    for (size_t i = 0; i < n; ++i) rng.Range(kThrowMinAngle, kThrowMaxAngle);
}

}  // namespace

Game::Game(const Board& board, int shots, uint64_t seed) : board_(board), rng_(seed), shotsLeft_(shots) {
    // The scene's opening: the next bubble is drawn first, then the loaded one, both from the board.
    next_.colours = Colours::One(DrawColour(board_));
    loaded_.colours = Colours::One(DrawColour(board_));
}

Game::Game(const Board& board, const LauncherBubble& loaded, const LauncherBubble& next, int shots,
           uint64_t seed)
    : board_(board), rng_(seed), loaded_(loaded), next_(next), shotsLeft_(shots) {}

int Game::DrawColour(const Board& from) {
    drawList_.clear();
    for (int r = 0; r < from.rowCount(); ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const Cell& cell = from.rows[static_cast<size_t>(r)][static_cast<size_t>(c)];
            if (!cell.filled || (!gone_.empty() && gone_[static_cast<size_t>(r * kColumns + c)]))
                continue;
            for (int i = 0; i < cell.colours.count; ++i)
                drawList_.push_back(cell.colours.values[static_cast<size_t>(i)]);
        }
    }
    if (drawList_.empty())
        return rng_.Range(1, 7);
    return drawList_[static_cast<size_t>(rng_.Range(0, static_cast<int>(drawList_.size())))];
}

void Game::RecolourOne(LauncherBubble& b) {
    if (b.special != Special::None || b.colours.count != 1)
        return;
    SupplyOf(board_, supply_);
    b.colours = Colours::One(SupplyRecolour(supply_, b.colours.front(), rng_));
}

void Game::Recolour() {
    RecolourOne(loaded_);
    RecolourOne(next_);
}

// ---- score and bar ----

void Game::SettleScores(int frame) {
    // Counts end in the order of their end frames (ties in the order started); each sets the score to
    // its own target.
    std::stable_sort(scores_.begin(), scores_.end(),
                     [](const ScoreCount& a, const ScoreCount& b) { return a.endFrame < b.endFrame; });
    size_t done = 0;
    while (done < scores_.size() && scores_[done].endFrame <= frame) committedScore_ = scores_[done++].target;
    scores_.erase(scores_.begin(), scores_.begin() + static_cast<std::ptrdiff_t>(done));
}

void Game::StartScore(int frame, int points) {
    SettleScores(frame);
    static const int kScoreSteps = StepsOf(kScoreSeconds);
    scores_.push_back({committedScore_ + points, frame + kScoreSteps});
}

int Game::score() const {
    int s = committedScore_;
    int lastEnd = -1;
    for (const ScoreCount& c : scores_) {
        if (c.endFrame >= lastEnd) {
            s = c.target;
            lastEnd = c.endFrame;
        }
    }
    return s;
}

void Game::StepGlide(Glide& g) {
    if (g.elapsed >= kBarGlideSeconds) {
        fill_ = engine::Clamp01(g.target);
        g.done = true;
        return;
    }
    fill_ = engine::Clamp01(engine::Lerp(g.start, g.target, g.elapsed / kBarGlideSeconds));
    // One star per step at most; when a step passes both marks, star 1 comes first.
    if (fill_ >= kSecondStarMark && !starWon_[1]) {
        starWon_[1] = true;
    } else if (fill_ > kFirstStarMark && !starWon_[0]) {
        starWon_[0] = true;
    }
    g.elapsed += kFrameSeconds;
}

void Game::StepGlides(int toFrame) {
    for (int f = glideFrame_ + 1; f <= toFrame; ++f) {
        for (Glide& g : glides_) {
            if (!g.done && g.lastFrame < f) {
                StepGlide(g);
                g.lastFrame = f;
            }
        }
    }
    glideFrame_ = std::max(glideFrame_, toFrame);
    glides_.erase(std::remove_if(glides_.begin(), glides_.end(), [](const Glide& g) { return g.done; }),
                  glides_.end());
}

void Game::StartGlide(int frame, float target) {
    StepGlides(frame);
    Glide g;
    g.start = fill_;
    g.target = target;
    g.lastFrame = frame;
    glides_.push_back(g);
    StepGlide(glides_.back());
}

int Game::stars() const {
    Game copy = *this;
    copy.StepGlides(copy.glideFrame_ + 2 * StepsOf(kBarGlideSeconds) + 2);
    return (copy.starWon_[0] ? 1 : 0) + (copy.starWon_[1] ? 1 : 0) + (copy.starWon_[2] ? 1 : 0);
}

float Game::progress() const {
    Game copy = *this;
    copy.StepGlides(copy.glideFrame_ + 2 * StepsOf(kBarGlideSeconds) + 2);
    return copy.fill_;
}

// ---- play ----

void Game::PathTowards(engine::Vec3 worldPoint, AimPath& path) const {
    TraceAim(board_, AimDirectionTowards(board_, worldPoint), path);
}

bool Game::ShootAtAngle(float angleDegrees, ShotResult& result, int delay) {
    return Shoot(AimPointAtAngle(board_, angleDegrees), result, delay);
}

bool Game::Shoot(engine::Vec3 worldPoint, ShotResult& result, int delay) {
    if (over() || offerPending_)
        return false;
    const engine::Vec3 direction = AimDirectionTowards(board_, worldPoint);
    if (!IsAimAllowed(AimAngle(direction.xy())))
        return false;
    AimPath path;
    TraceAim(board_, direction, path);

    const int release = readyFrame_ + std::max(0, delay);
    lastRelease_ = release;
    shotsLeft_ = std::max(0, shotsLeft_ - 1);
    ++shotsFired_;
    const LauncherBubble shot = loaded_;
    before_ = board_;
    ResolveShot(board_, path, shot.colours, shot.special, scratch_, result);

    // Frames, absolute: the release is frame 1 of the shot's own counts.
    static const int kArcSteps = StepsOf(kArcSeconds);
    const int arcEnd = release + kArcSteps;
    const bool fire = shot.special == Special::Fire;
    const int cleared = release + (fire ? result.fire.frames : result.flight.frames) - 1;
    const int fireStart = release + result.fire.firstBurnFrame - 1;

    // Three draws of the shot, in the order the scene's tasks make them: the next bubble's colour
    // when the launcher's arc ends (from the board as it is then), one throw per dropped bubble,
    // and the launcher's recolouring when the aim comes back (not after a win). Within one frame,
    // tasks run in the order they were started: the flight, the arc, a fire run, the board's move.
    using Key = std::pair<int, int>;
    const Key draw{arcEnd, 1};
    const Key clear{cleared, fire && cleared != fireStart ? 2 : 0};
    const bool moved = result.advance.kind != Advance::Kind::None;
    const Key aimBack = moved ? Key{cleared + result.advance.frames - 1, 3} : clear;
    const bool recolour = !result.won;
    if (draw < clear) {
        gone_.assign(static_cast<size_t>(before_.rowCount() + 1) * kColumns, 0);
        for (size_t i = 0; fire && i < result.cleared.size(); ++i) {
            const Key burn{release + result.clearFrames[i] - 1,
                           release + result.clearFrames[i] - 1 == fireStart ? 0 : 2};
            if (burn < draw)
                gone_[static_cast<size_t>(result.cleared[i].row * kColumns + result.cleared[i].col)] = 1;
        }
        loaded_ = next_;
        next_ = LauncherBubble{Colours::One(DrawColour(before_)), Special::None};
        gone_.clear();
        SkipFallThrows(rng_, result.falling.size());
        if (recolour)
            Recolour();
    } else {
        SkipFallThrows(rng_, result.falling.size());
        if (recolour && aimBack < draw) {
            // The shot's own bubble, on the board or gone, needs no new colour.
            RecolourOne(next_);
            loaded_ = next_;
            next_ = LauncherBubble{Colours::One(DrawColour(board_)), Special::None};
        } else {
            loaded_ = next_;
            next_ = LauncherBubble{Colours::One(DrawColour(board_)), Special::None};
            if (recolour)
                Recolour();
        }
    }
    if (shot.special != Special::None)
        displacedColour_ = -1;

    // The score's count, the bar's glide, the win, the aim's return.
    if (result.burst) {
        const float target = ProgressTarget(board_);
        StepGlides(cleared);
        if (target <= kLastGlide && target > fill_)
            StartGlide(cleared, target);
        StartScore(cleared, result.score);
    }
    if (result.won) {
        won_ = true;
        if (shotsLeft_ > kShotsForFullBar) {
            StartGlide(cleared, 1.0f);
            starWon_[2] = true;
        }
        return true;
    }
    const int handling =
        result.advance.kind == Advance::Kind::None ? cleared : cleared + result.advance.frames - 1;
    if (shotsLeft_ == 0) {
        lost_ = true;
        return true;
    }
    if (shotsLeft_ == kOfferAtShots && !offered_) {
        offered_ = true;
        offerPending_ = true;
    }
    readyFrame_ = std::max(handling, arcEnd) + 1;
    return true;
}

bool Game::Swap(int delay) {
    if (over() || offerPending_)
        return false;
    const int at = readyFrame_ + std::max(0, delay);
    lastSwap_ = at;
    if (loaded_.special != Special::None) {
        loaded_ = LauncherBubble{Colours::One(displacedColour_), Special::None};
        displacedColour_ = -1;
    }
    std::swap(loaded_, next_);
    ++swaps_;
    static const int kArcSteps = StepsOf(kArcSeconds);
    // The exchange waits for the arc's end and gives the aim back in that frame.
    readyFrame_ = at + kArcSteps + 1;
    return true;
}

void Game::LoadSpecial(Special special) {
    if (special == Special::None)
        return;
    if (loaded_.special == Special::None) {
        displacedColour_ = loaded_.colours.empty() ? -1 : loaded_.colours.front();
        loaded_ = LauncherBubble{Colours{}, special};
    } else if (loaded_.special == special) {
        loaded_ = LauncherBubble{Colours::One(displacedColour_), Special::None};
        displacedColour_ = -1;
    } else {
        loaded_ = LauncherBubble{Colours{}, special};
    }
}

}  // namespace game::rules
