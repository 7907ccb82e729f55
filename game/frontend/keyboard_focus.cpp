#include "game/frontend/keyboard_focus.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/platform/engine_loop.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/pointer_router.h"

namespace game {

namespace {

struct Candidate {
    engine::NodeRef ref;
    engine::Vec2 px;  ///< centre on the screen
};

/// The buttons a tap at their centre would reach, on the screen, in reading order.
std::vector<Candidate> Reachable(engine::EngineLoop& loop) {
    engine::SceneTree& tree = loop.tree();
    const engine::Camera& camera = loop.context().camera;
    std::vector<Candidate> out;
    tree.WalkActive([&](engine::NodeRef ref, engine::Node& n) {
        if (!n.button || !n.button->interactable)
            return;
        const engine::Vec3 centre = tree.WorldPosition(ref);
        const engine::Vec2 px = camera.WorldToScreen(centre);
        if (px.x < 0 || px.y < 0 || px.x > camera.screenSize.x || px.y > camera.screenSize.y)
            return;
        if (engine::PointerRouter::ButtonAt(tree, centre) != ref)
            return;
        out.push_back({ref, px});
    });
    // Rows a few pixels apart read as one row, left to right.
    const float row = camera.screenSize.y / 100.0f;
    std::stable_sort(out.begin(), out.end(), [row](const Candidate& a, const Candidate& b) {
        const float ra = std::round(a.px.y / row), rb = std::round(b.px.y / row);
        return ra != rb ? ra < rb : a.px.x < b.px.x;
    });
    return out;
}

/// The nearest candidate from `from` in direction `dir` (a unit step on one axis), off-axis distance
/// counting double; -1 when none lies that way.
int Nearest(const std::vector<Candidate>& all, engine::Vec2 from, engine::Vec2 dir) {
    int best = -1;
    float bestCost = 0.0f;
    for (size_t i = 0; i < all.size(); ++i) {
        const engine::Vec2 d = all[i].px - from;
        const float along = d.x * dir.x + d.y * dir.y;
        if (along <= 1.0f)
            continue;
        const float across = std::fabs(d.x * dir.y - d.y * dir.x);
        const float cost = along + 2.0f * across;
        if (best < 0 || cost < bestCost) {
            best = static_cast<int>(i);
            bestCost = cost;
        }
    }
    return best;
}

}  // namespace

void KeyboardFocus::Drop(engine::EngineLoop& loop) {
    if (!ring_.IsNull())
        loop.tree().Destroy(ring_);
    ring_ = {};
    focus_ = {};
}

void KeyboardFocus::Focus(engine::EngineLoop& loop, engine::NodeRef button) {
    Drop(loop);
    engine::SceneTree& tree = loop.tree();
    const engine::Node* b = tree.Get(button);
    if (!b)
        return;
    focus_ = button;
    ring_ = tree.Create("FocusRing", button);
    // Four bars round the button, in gold, that take no pointer.
    const engine::Vec2 outer =
        b->size + engine::Vec2{2.0f * (kRingGap + kRingWidth), 2.0f * (kRingGap + kRingWidth)};
    const float h = outer.x * 0.5f - kRingWidth * 0.5f, v = outer.y * 0.5f - kRingWidth * 0.5f;
    const struct {
        engine::Vec2 at, size;
    } bars[4] = {{{0, v}, {outer.x, kRingWidth}},
                 {{0, -v}, {outer.x, kRingWidth}},
                 {{-h, 0}, {kRingWidth, outer.y}},
                 {{h, 0}, {kRingWidth, outer.y}}};
    for (const auto& bar : bars) {
        const engine::NodeRef r = tree.Create("Bar", ring_);
        engine::Node& n = *tree.Get(r);
        n.localPosition = {bar.at.x, bar.at.y, 0.0f};
        n.size = bar.size;
        engine::UiImage image;
        image.tint = engine::Color::FromRgba8(255, 214, 64);
        image.raycastTarget = false;
        n.image = image;
    }
}

std::optional<engine::Vec2> KeyboardFocus::Apply(engine::EngineLoop& loop, const engine::KeyState& keys,
                                                 bool pointerPressed, bool enterTapsDefault) {
    using engine::Key;
    engine::SceneTree& tree = loop.tree();
    if (!focus_.IsNull() && (!tree.IsAlive(focus_) || pointerPressed))
        Drop(loop);
    const bool up = keys.Pressed(Key::kUp), down = keys.Pressed(Key::kDown);
    const bool left = keys.Pressed(Key::kLeft), right = keys.Pressed(Key::kRight),
               tab = keys.Pressed(Key::kTab);
    const bool enter = keys.Pressed(Key::kEnter) || keys.Pressed(Key::kSpace);
    if (!up && !down && !left && !right && !tab && !enter)
        return std::nullopt;

    const std::vector<Candidate> all = Reachable(loop);
    if (all.empty()) {
        Drop(loop);
        return std::nullopt;
    }
    const auto at = std::find_if(all.begin(), all.end(), [&](const Candidate& c) { return c.ref == focus_; });
    if (at == all.end() && enter && enterTapsDefault) {
        // A panel of settings switches (the pause panel) is left by enter, as its retry and map
        // would throw the level away; elsewhere the main button is the first that is neither a
        // close nor a switch.
        const bool settings = std::any_of(all.begin(), all.end(), [&](const Candidate& c) {
            const engine::Node* n = tree.Get(c.ref);
            return n && n->button->handlerName == "OFForON";
        });
        const auto main = std::find_if(all.begin(), all.end(), [&](const Candidate& c) {
            const engine::Node* n = tree.Get(c.ref);
            if (!n)
                return false;
            if (settings)
                return n->name == "Close";
            return n->name != "Close" && n->button->handlerName != "OFForON";
        });
        const Candidate& chosen = main != all.end() ? *main : all.front();
        Focus(loop, chosen.ref);
        return chosen.px;
    }
    if (at == all.end()) {
        // No focus yet, or its button went out of reach (a panel opened over it): start at the
        // scene's play button when there is one, else at the first in reading order.
        const auto play = std::find_if(all.begin(), all.end(), [&](const Candidate& c) {
            const engine::Node* n = tree.Get(c.ref);
            return n && n->button->handlerName == "PlayGame";
        });
        Focus(loop, (play != all.end() ? *play : all.front()).ref);
        return std::nullopt;  // the first key shows where the focus is
    }
    if (enter)
        return at->px;
    const size_t index = static_cast<size_t>(at - all.begin());
    int next = -1;
    if (tab)
        next = static_cast<int>((index + 1) % all.size());
    if (up)
        next = Nearest(all, at->px, {0, -1});
    if (down)
        next = Nearest(all, at->px, {0, 1});
    if (left)
        next = Nearest(all, at->px, {-1, 0});
    if (right)
        next = Nearest(all, at->px, {1, 0});
    if (next >= 0)
        Focus(loop, all[static_cast<size_t>(next)].ref);
    return std::nullopt;
}

}  // namespace game
