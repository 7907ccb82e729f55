// The launcher supply: the loaded and the next bubble, drawn from the colours on the board.
#include "engine/scene/engine_context.h"
#include "engine/scene/scene_tree.h"
#include "engine/tasks/awaitables.h"
#include "game/board/bubble.h"
#include "game/board/game_explorer.h"

namespace game {

namespace {

/// The weighted draw: one entry per colour of every bubble considered.
int DrawColour(engine::Rng& rng, const std::vector<int>& colorIndexList) {
    return colorIndexList[static_cast<size_t>(rng.Range(0, static_cast<int>(colorIndexList.size())))];
}

void AppendColours(const engine::SceneTree& tree, engine::NodeRef bubble, std::vector<int>& list) {
    const engine::Node* n = tree.Get(bubble);
    if (!n) return;
    if (const Bubble* b = n->Get<Bubble>()) list.insert(list.end(), b->colourIndex.begin(), b->colourIndex.end());
}

}  // namespace

engine::Task GameExplorer::InitialBubble() {
    engine::SceneTree& tree = Tree();
    StartCoroutine(CreateBubbles(0.5f));

    std::vector<int> colorIndexList;
    for (size_t i = 0; i < tree.ChildCount(Checkerboard); ++i) {
        AppendColours(tree, tree.ChildAt(Checkerboard, i), colorIndexList);
    }
    // Every catalogue board has bubbles; an empty hand-made board falls back as the next bubble does.
    const int selectedIndex =
        colorIndexList.empty() ? Context().rng->Range(1, 7) : DrawColour(*Context().rng, colorIndexList);
    StringBubble = tree.Instantiate(BubblePrefab[static_cast<size_t>(selectedIndex - 1)], Launchpad);
    tree.Get(StringBubble)->localPosition = {0.0f, 150.0f, 0.0f};
    if (Bubble* ball = tree.Get(StringBubble)->Get<Bubble>()) ball->colourIndex = {selectedIndex};

    if (graphic.size() > 2) {
        const engine::NodeRef strat = tree.Instantiate(graphic[2], StringBubble);
        if (engine::Node* s = tree.Get(strat); s && s->effect) tree.DestroyAfter(strat, s->effect->CurrentLength());
    }

    float currentTime = 0.0f;
    while (true) {
        engine::Node* loaded = tree.Get(StringBubble);
        if (currentTime > 0.5f) {
            if (loaded) loaded->localScale = {1.0f, 1.0f, 1.0f};
            co_return;
        }
        const float s = engine::Clamp01(currentTime * 2.0f);
        if (loaded) loaded->localScale = {s, s, s};
        currentTime += Context().time.deltaTime;
        co_await engine::NextFrame();
    }
}

engine::Task GameExplorer::CreateBubbles(float targetTime) {
    engine::SceneTree& tree = Tree();
    std::vector<int> colorIndexList;
    for (const GridRow& row : BubbleDragonArray) {
        for (engine::NodeRef slot : row) AppendColours(tree, slot, colorIndexList);
    }
    const int selectedIndex =
        colorIndexList.empty() ? Context().rng->Range(1, 7) : DrawColour(*Context().rng, colorIndexList);
    ReadyBubble = tree.Instantiate(BubblePrefab[static_cast<size_t>(selectedIndex - 1)], Launchpad);
    tree.Get(ReadyBubble)->localPosition = {106.07f, -106.07f, 0.0f};
    if (Bubble* ball = tree.Get(ReadyBubble)->Get<Bubble>()) ball->colourIndex = {selectedIndex};

    float currentTime = 0.0f;
    while (true) {
        engine::Node* next = tree.Get(ReadyBubble);
        if (currentTime > targetTime) {
            if (next) next->localScale = {1.0f, 1.0f, 1.0f};
            co_return;
        }
        const float s = engine::Clamp01(currentTime / targetTime);
        if (next) next->localScale = {s, s, s};
        currentTime += Context().time.deltaTime;
        co_await engine::NextFrame();
    }
}

}  // namespace game
