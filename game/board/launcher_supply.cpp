// The launcher supply: the loaded and the next bubble, drawn from the colours on the board.
#include <cmath>

#include "engine/scene/engine_context.h"
#include "engine/scene/scene_tree.h"
#include "engine/tasks/awaitables.h"
#include "game/board/bubble.h"
#include "game/board/launcher.h"
#include "game/rules/supply.h"

namespace game::board {

namespace {

int DrawColour(engine::Rng& rng, const std::vector<int>& colorIndexList) {
    return rules::DrawSupplyColour(colorIndexList, rng);
}

}  // namespace

// Starts the next bubble's task without awaiting it, so both bubbles grow in over the same half
// second. The arguments are held by reference across frames and must outlive the task.
engine::Task InitialBubble(LauncherPart& launcher, const GridPart& grid, const Services& sv) {
    engine::SceneTree& tree = sv.Tree();
    sv.StartCoroutine(CreateBubbles(launcher, grid, sv, 0.5f));

    std::vector<int> colorIndexList;
    rules::SupplyOf(grid.board, colorIndexList);
    // Every catalogue board has bubbles; an empty hand-made board falls back as the next bubble does.
    const int selectedIndex = colorIndexList.empty() ? sv.Context().rng->Range(1, 7)
                                                     : DrawColour(*sv.Context().rng, colorIndexList);
    // A drawn colour of 4 takes BubblePrefab[3] and is recorded as {4}.
    launcher.StringBubble =
        tree.Instantiate(sv.scene.BubblePrefab[static_cast<size_t>(selectedIndex - 1)], sv.scene.Launchpad);
    tree.Get(launcher.StringBubble)->localPosition = rules::kLoadedPlace;
    if (Bubble* ball = tree.Get(launcher.StringBubble)->Get<Bubble>())
        ball->colourIndex = {selectedIndex};

    if (sv.scene.graphic.size() > kLoadEffect) {
        const engine::NodeRef strat = tree.Instantiate(sv.scene.graphic[kLoadEffect], launcher.StringBubble);
        // The effect is removed once its current clip has run; a template without an effect
        // component is left in place.
        if (engine::Node* s = tree.Get(strat); s && s->effect)
            tree.DestroyAfter(strat, s->effect->CurrentLength());
    }

    float currentTime = 0.0f;
    while (true) {
        // Looked up again each frame, since the node may have been destroyed or replaced while the
        // task slept; the growth then goes on with whatever bubble is loaded.
        engine::Node* loaded = tree.Get(launcher.StringBubble);
        if (currentTime > 0.5f) {
            if (loaded)
                loaded->localScale = {1.0f, 1.0f, 1.0f};
            co_return;
        }
        // Doubling the time maps half a second to full size: at 0.25 s the scale is 0.5.
        const float s = engine::Clamp01(currentTime * 2.0f);
        if (loaded)
            loaded->localScale = {s, s, s};
        currentTime += sv.Context().time.deltaTime;
        co_await engine::NextFrame();
    }
}

// Writes ReadyBubble at once, then grows it frame by frame. `targetTime` must be above 0, because
// the first pass divides a time of 0 by it.
engine::Task CreateBubbles(LauncherPart& launcher, const GridPart& grid, const Services& sv,
                           float targetTime) {
    engine::SceneTree& tree = sv.Tree();
    std::vector<int> colorIndexList;
    rules::SupplyOf(grid.board, colorIndexList);
    const int selectedIndex = colorIndexList.empty() ? sv.Context().rng->Range(1, 7)
                                                     : DrawColour(*sv.Context().rng, colorIndexList);
    launcher.ReadyBubble =
        tree.Instantiate(sv.scene.BubblePrefab[static_cast<size_t>(selectedIndex - 1)], sv.scene.Launchpad);
    tree.Get(launcher.ReadyBubble)->localPosition = rules::kNextPlace;
    if (Bubble* ball = tree.Get(launcher.ReadyBubble)->Get<Bubble>())
        ball->colourIndex = {selectedIndex};

    float currentTime = 0.0f;
    while (true) {
        engine::Node* next = tree.Get(launcher.ReadyBubble);
        // The test is strict, so the last step sets exactly 1 whatever the frame times were. With
        // a target of 0.5, a time of 0.25 gives scale 0.5.
        if (currentTime > targetTime) {
            if (next)
                next->localScale = {1.0f, 1.0f, 1.0f};
            co_return;
        }
        const float s = engine::Clamp01(currentTime / targetTime);
        if (next)
            next->localScale = {s, s, s};
        currentTime += sv.Context().time.deltaTime;
        co_await engine::NextFrame();
    }
}

// Changes the bubbles in place: the nodes and the launcher's references to them stay the same, so
// only the colour record and the sprite differ afterwards.
void RecolourLauncher(const LauncherPart& launcher, const GridPart& grid, const Services& sv) {
    engine::SceneTree& tree = sv.Tree();
    std::vector<int> supply;
    rules::SupplyOf(grid.board, supply);
    for (engine::NodeRef held : {launcher.StringBubble, launcher.ReadyBubble}) {
        engine::Node* n = tree.Get(held);
        Bubble* ball = n ? n->Get<Bubble>() : nullptr;
        // Special bubbles carry no colour; two-colour bubbles never sit in the launcher.
        if (!ball || ball->colourIndex.size() != 1)
            continue;
        const int was = ball->colourIndex[0];
        const int now = rules::SupplyRecolour(supply, was, *sv.Context().rng);
        // An unchanged colour needs no squeeze, and the range test protects the prefab index
        // below, which is one less than the colour.
        if (now == was || now < 1 || now > static_cast<int>(sv.scene.BubblePrefab.size()))
            continue;
        ball->colourIndex = {now};
        // The prefab is only read for its sprite; no new node is made.
        const engine::Node* look = tree.Get(sv.scene.BubblePrefab[static_cast<size_t>(now - 1)]);
        if (n->image && look && look->image)
            n->image->sprite = look->image->sprite;
        // `held` is passed by value, so the squeeze stays with this bubble even if the launcher's
        // references are exchanged meanwhile.
        sv.StartCoroutine(PopRecoloured(sv, held));
    }
}

engine::Task PopRecoloured(const Services& sv, engine::NodeRef bubble) {
    engine::SceneTree& tree = sv.Tree();
    if (sv.scene.graphic.size() > kLoadEffect) {
        const engine::NodeRef flash = tree.Instantiate(sv.scene.graphic[kLoadEffect], bubble);
        if (engine::Node* s = tree.Get(flash); s && s->effect)
            tree.DestroyAfter(flash, s->effect->CurrentLength());
    }
    // A quick squeeze and back, so the change of colour is seen.
    constexpr float kSeconds = 0.2f;
    // Half a sine wave: the scale is 1 at the start, 0.75 at 0.1 s and back near 1 at 0.2 s.
    for (float t = 0.0f; t < kSeconds; t += sv.Context().time.deltaTime) {
        const float s = 1.0f - 0.25f * std::sin(3.14159265f * t / kSeconds);
        if (engine::Node* n = tree.Get(bubble))
            n->localScale = {s, s, s};
        co_await engine::NextFrame();
    }
    // The loop's last frame falls short of 0.2 s and leaves the scale a little under 1, so full
    // size is set here.
    if (engine::Node* n = tree.Get(bubble))
        n->localScale = {1.0f, 1.0f, 1.0f};
}

}  // namespace game::board
