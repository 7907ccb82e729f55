/*
 * Sells the player a planned shot, drawn as a dotted line with a marker where the bubble lands. A
 * press moves the guide from none to waiting, and the frame update plans and shows the hint once
 * the loaded bubble is at rest. The price is checked at the press and again before planning, but
 * taken only when a shot was found. Hiding the hint returns the guide to none, so it can be asked
 * again.
 */
#include "game/scenes/hint_guide.h"

#include <cmath>

#include "engine/scene/scene_tree.h"
#include "game/board/grid.h"
#include "game/progress/grants.h"
#include "game/rules/field.h"
#include "game/specials/prop_slots.h"

namespace game::scenes {

namespace {

/// World units between the ghost line's dots: wider than the guide line's, so the two never blend.
constexpr float kGhostDotSpacing = 0.45f;

// A loaded special is described by its kind alone, without colours. The index belongs to the
// loaded bubble, so the next bubble is passed with `loaded` false.
rules::LauncherBubble LauncherBubbleOf(const GameExplorer& gx, engine::NodeRef bubble, bool loaded) {
    rules::LauncherBubble b;
    if (loaded && gx.launcher.specialIndex != -1) {
        b.special = static_cast<rules::Special>(gx.launcher.specialIndex);
        return b;
    }
    if (const std::vector<int>* colours = gx.ColoursOf(bubble)) {
        for (const int c : *colours) b.colours.Add(c);
    }
    return b;
}

}  // namespace

const char* HintGuide::StateName(State state) {
    switch (state) {
        case State::kWaiting:
            return "waiting";
        case State::kShown:
            return "shown";
        case State::kNone:
            break;
    }
    return "none";
}

void HintGuide::Ask() {
    // Presses while a hint is waiting or shown do nothing, so one hint is not paid for twice.
    if (!game || state_ != State::kNone)
        return;
    game->services.PlayAudioIfAllow(kClickSound);
    if (game->progress.goldCounter < kHintPrice) {
        game->StartCoroutine(specials::InsufficientCoinsCoroutine(game->progress, game->services));
        return;
    }
    state_ = State::kWaiting;
}

void HintGuide::Update() {
    if (!game)
        return;
    // Catches both a swapped bubble and a used shot. Extra shots keep the hint: shown at 12, it
    // stays at 22 and goes at 11.
    if (state_ == State::kShown &&
        (game->launcher.StringBubble != hintedBubble_ || game->launcher.BubbleCount < shotsWhenShown_)) {
        Hide();
    }
    if (state_ != State::kWaiting || !game->enabled)
        return;
    // The aim is back once the loaded bubble rests on the launcher.
    const engine::Node* loaded = tree->Get(game->launcher.StringBubble);
    if (!loaded || loaded->localPosition != rules::kLoadedPlace)
        return;
    Show();
}

void HintGuide::Show() {
    GameExplorer& gx = *game;
    if (gx.progress.goldCounter < kHintPrice) {
        // The coins went on something else while the hint waited.
        state_ = State::kNone;
        gx.StartCoroutine(specials::InsufficientCoinsCoroutine(gx.progress, gx.services));
        return;
    }
    const rules::Game position(gx.grid.board, LauncherBubbleOf(gx, gx.launcher.StringBubble, true),
                               LauncherBubbleOf(gx, gx.launcher.ReadyBubble, false), gx.launcher.BubbleCount,
                               /*seed=*/1);
    hint_ = bot::PlanHint(position);
    // Leaves before the coins are spent, so a position without a plan costs nothing.
    if (!hint_.found) {
        state_ = State::kNone;
        return;
    }
    progress::SpendGold(gx.progress, gx.services, kHintPrice);
    state_ = State::kShown;
    hintedBubble_ = gx.launcher.StringBubble;
    shotsWhenShown_ = gx.launcher.BubbleCount;

    engine::SceneTree& tree = *this->tree;
    const rules::AimPath& path = hint_.path;
    for (int i = 0; i + 1 < path.count; ++i) {
        const engine::Vec2 from = path.points[static_cast<size_t>(i)];
        const engine::Vec2 to = path.points[static_cast<size_t>(i + 1)];
        // Rounding down and dividing by n + 1 keeps steps even and at most kGhostDotSpacing: a leg
        // of 2.0 gives n = 4 and steps of 0.4. The end point is left to the next leg's first dot.
        const int n = static_cast<int>(std::floor(engine::Vec2::Distance(from, to) / kGhostDotSpacing));
        // The first leg's first dot would sit on the loaded bubble itself.
        for (int j = i == 0 ? 1 : 0; j <= n; ++j) {
            const engine::Vec2 p = from + (to - from) * (static_cast<float>(j) / static_cast<float>(n + 1));
            const engine::NodeRef dot = tree.Instantiate(dotTemplate, gx.scene.Launchpad);
            tree.SetWorldPosition(dot, engine::Vec3{p.x, p.y, 0.0f});
            dots_.push_back(dot);
        }
    }
    if (hint_.landing.valid()) {
        marker_ = tree.Instantiate(markerTemplate, gx.scene.Checkerboard);
        tree.Get(marker_)->localPosition =
            game::board::CalculateBubblePosition(gx.grid, hint_.landing.row, hint_.landing.col);
        // Cancels the board's turn, so the marker stands upright.
        tree.Get(marker_)->rotationZ = -tree.WorldRotation(gx.scene.Checkerboard);
    }
}

void HintGuide::Hide() {
    for (const engine::NodeRef dot : dots_) tree->Destroy(dot);
    dots_.clear();
    tree->Destroy(marker_);
    marker_ = {};
    state_ = State::kNone;
}

}  // namespace game::scenes
