/*
 * Polls the controller's state every frame and turns it into what the scene shows, so a win, a
 * loss or an opened offer is read off the grid and the panels' activity. The win is latched when
 * the bubble array has been seen filled and then empty; the time counted from that moment drives
 * both the banner's stars and the score count. That is why the win is followed before the tally
 * within a frame. The remaining steps are independent of each other and do nothing while their
 * nodes are missing.
 */
#include "game/scenes/game_scene_looks.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/engine_context.h"
#include "engine/scene/scene_tree.h"
#include "game/board/bubble.h"
#include "game/board/scene_slots.h"
#include "game/data/coin_text.h"

namespace game::scenes {

namespace {

/// Grows from nothing past full size and settles, over 0..1.
float Pop(float t) {
    // A star whose turn has not come passes a negative time and stays at zero size.
    if (t <= 0.0f)
        return 0.0f;
    if (t >= 1.0f)
        return 1.0f;
    // The sine falls back to zero at 1, so the curve meets full size without a jump: 0.5 gives
    // 0.8, 0.75 gives about 1.07.
    return t * (1.0f + 0.6f * std::sin(t * 3.14159265f));
}

// Leaves equal text untouched, so callers may pass their text every frame.
void SetLabel(engine::SceneTree& tree, engine::NodeRef node, const std::string& text) {
    engine::Node* n = tree.Get(node);
    if (n && n->label && n->label->text != text)
        n->label->text = text;
}

}  // namespace

void GameSceneLooks::Update() {
    FollowWin();
    FollowTally();
    FollowDefeat();
    FollowFalls();
    FollowOffer();
    MirrorLabel();
}

void GameSceneLooks::FollowOffer() {
    if (!game || !tree->IsActiveInHierarchy(offerPanel)) {
        // Closing the panel rearms the count, so the next opening reads the board afresh.
        offerPainted_ = false;
        return;
    }
    if (offerPainted_)
        return;
    offerPainted_ = true;
    // Counted once as the offer opens: the colours the extra shots would be spent on.
    std::array<int, 7> count{};
    for (const GridRow& row : game->grid.BubbleDragonArray) {
        for (engine::NodeRef cell : row) {
            const engine::Node* n = tree->Get(cell);
            const Bubble* b = n ? n->Get<Bubble>() : nullptr;
            if (!b)
                continue;
            for (int c : b->colourIndex) {
                // Keeps the index inside the array; a bubble with several colours adds one to
                // each.
                if (c >= 1 && c <= 6)
                    ++count[static_cast<size_t>(c)];
            }
        }
    }
    std::vector<int> colours;
    for (int c = 1; c <= 6; ++c) {
        if (count[static_cast<size_t>(c)] > 0)
            colours.push_back(c);
    }
    // Most frequent first; ties keep the lower colour first, so counts of 4, 7 and 4 for colours 1
    // to 3 give 2, 1, 3.
    std::stable_sort(colours.begin(), colours.end(), [&](int a, int b) {
        return count[static_cast<size_t>(a)] > count[static_cast<size_t>(b)];
    });
    // An empty list would make the remainder below divide by zero.
    if (colours.empty())
        return;
    for (size_t i = 0; i < offerBubbles.size(); ++i) {
        engine::Node* n = tree->Get(offerBubbles[i]);
        // Fewer colours than pictures repeat in order: 2 and 5 fill the places as 2, 5, 2 and so
        // on.
        const art::SpritePtr& sprite = plainBubbles[static_cast<size_t>(colours[i % colours.size()])];
        if (n && n->image && sprite)
            n->image->sprite = sprite;
    }
}

void GameSceneLooks::FollowWin() {
    if (!game)
        return;
    if (!won_) {
        if (!game->grid.BubbleDragonArray.empty()) {
            sawBubbles_ = true;
            return;
        }
        // An array that has never held a bubble is a board not yet built, not a win.
        if (!sawBubbles_)
            return;
        won_ = true;
        tree->SetActive(banner, true);
    }
    wonFor_ += tree->context() ? tree->context()->time.deltaTime : 0.0f;
    if (engine::Node* rays = tree->Get(bannerRays))
        rays->rotationZ = -12.0f * wonFor_;
    for (size_t i = 0; i < bannerStars.size(); ++i) {
        engine::Node* star = tree->Get(bannerStars[i]);
        if (!star)
            continue;
        // Each star starts kStarStep after the one before it.
        const float s = Pop((wonFor_ - kStarDelay - kStarStep * static_cast<float>(i)) / kStarGrow);
        star->localScale = {s, s, 1.0f};
        if (star->image)
            star->image->sprite = static_cast<int>(i) < game->progress.levelStarCount ? starLit : starUnlit;
    }
}

void GameSceneLooks::FollowTally() {
    if (!game || !won_)
        return;
    // Counts up to the score as it stands, which the last shot may still be raising.
    const float f = engine::Clamp01((wonFor_ - kStarDelay) / kTallySeconds);
    const int score = game->progress.scoreCounter;
    const bool counted = f >= 1.0f;
    // The last step takes the exact score instead of a rounded product; halfway, 1000 shows as
    // 500.
    const int shown = counted ? score : engine::RoundHalfEven(static_cast<double>(f) * score);
    SetLabel(*tree, tallyScore, "Score " + CoinText(shown));
    // The best changes when the count ends, not before: until then it is the best held before (none
    // on a first win).
    const int before = game->tally.bestBefore;
    if (!counted) {
        SetLabel(*tree, tallyBest, before > 0 ? "Best " + CoinText(before) : "");
    } else if (score > before && before > 0) {
        // Only beating an earlier best counts: 800 over 500 is new, while equalling 500 or a first
        // win shows the plain best.
        SetLabel(*tree, tallyBest, "New best!");
    } else {
        SetLabel(*tree, tallyBest, "Best " + CoinText(std::max(score, before)));
    }
    const int coins = game->tally.coinsEarned;
    if (engine::Node* n = tree->Get(tallyCoins))
        n->activeSelf = coins > 0;
    SetLabel(*tree, tallyCoins, "+" + CoinText(coins) + " coins");
}

void GameSceneLooks::FollowFalls() {
    if (!game)
        return;
    const engine::NodeRef board = game->scene.Checkerboard;
    const engine::Node* c = tree->Get(canvas);
    if (!c || !tree->Get(board))
        return;
    // The screen's lower edge in canvas units: the canvas covers the screen.
    const float bottom = -c->size.y * 0.5f;
    const engine::Vec3 origin = tree->WorldPosition(canvas);
    const float scale = tree->WorldScale(canvas).x;
    // The scale divides below.
    if (scale <= 0.0f)
        return;
    for (size_t i = 0; i < tree->ChildCount(board); ++i) {
        const engine::NodeRef b = tree->ChildAt(board, i);
        engine::Node* n = tree->Get(b);
        if (!n || !n->body || !n->image)
            continue;
        const engine::Vec3 world = tree->WorldPosition(b);
        const float x = (world.x - origin.x) / scale, y = (world.y - origin.y) / scale;
        const float limit = wallX - n->size.x * 0.5f;
        // Turns only a bubble still moving outward; otherwise one beyond the limit for two frames
        // would flip back and stick at the wall.
        if ((x > limit && n->body->velocity.x > 0.0f) || (x < -limit && n->body->velocity.x < 0.0f))
            n->body->velocity.x = -n->body->velocity.x;
        // Opaque from fadeBand above the lower edge, half faded midway, gone at the edge.
        n->image->tint.a = engine::Clamp01((y - bottom) / fadeBand);
    }
}

void GameSceneLooks::FollowDefeat() {
    if (!game)
        return;
    const engine::Node* line = tree->Get(defeatLine);
    if (!line || !tree->IsActiveInHierarchy(defeatLine))
        return;
    // The more-shots reminder has nothing left to offer once the level is lost; shown, it would
    // stand bright over the panel's dimmed backdrop.
    if (game->scene.PointPrefab.size() > kMoreShotsReminder)
        tree->SetActive(game->scene.PointPrefab[kMoreShotsReminder], false);
    int left = 0;
    for (const GridRow& row : game->grid.BubbleDragonArray) {
        // Counts live nodes, so empty cells and destroyed bubbles are left out.
        for (engine::NodeRef cell : row) left += tree->IsAlive(cell) ? 1 : 0;
    }
    SetLabel(*tree, defeatLine,
             "Score " + CoinText(game->progress.scoreCounter) + "   " + std::to_string(left) +
                 (left == 1 ? " bubble left" : " bubbles left"));
}

void GameSceneLooks::MirrorLabel() {
    engine::Node* to = tree->Get(mirror);
    const engine::Node* from = tree->Get(mirrored);
    if (to && from && to->label && from->label && to->label->text != from->label->text)
        to->label->text = from->label->text;
}

}  // namespace game::scenes
