/*
 * Shows a short-lived "+N" label made of one parent node with two text children, a dark copy
 * offset behind a coloured one. FloatScore builds the nodes and hands the parent to the Rise
 * coroutine, which moves the parent, fades the children and finally destroys the whole group.
 * Moving only the parent keeps both texts together.
 */
#include "game/progress/score_floater.h"

#include <string>

#include "engine/scene/engine_context.h"
#include "engine/scene/scene_tree.h"
#include "engine/tasks/awaitables.h"

namespace game::progress {

namespace {

/// Canvas units: the text's height, and how far it rises over its life.
constexpr float kFontSize = 78.0f;
constexpr float kRise = 110.0f;
constexpr engine::Color kColour{1.0f, 0.93f, 0.55f, 1.0f};
constexpr engine::Color kShadow{0.04f, 0.05f, 0.14f, 0.75f};

engine::Task Rise(const Services& sv, engine::NodeRef floater, float delay) {
    engine::SceneTree& tree = sv.Tree();
    if (delay > 0.0f)
        co_await engine::WaitSeconds(delay);
    tree.SetActive(floater, true);
    const engine::Vec3 start = tree.Get(floater) ? tree.Get(floater)->localPosition : engine::Vec3{};
    float t = 0.0f;
    // The node is looked up again every frame, so the coroutine simply ends if the floater was
    // destroyed during a wait.
    while (engine::Node* n = tree.Get(floater)) {
        const float u = engine::Clamp01(t / kScoreFloaterSeconds);
        if (u >= 1.0f) {
            tree.Destroy(floater);
            co_return;
        }
        // Quick at first, then slowing: halfway through (u = 0.5) eased is 0.75, so the text has
        // already risen 82.5 of its 110 units.
        const float eased = 1.0f - (1.0f - u) * (1.0f - u);
        n->localPosition = start + engine::Vec3{0.0f, kRise * eased, 0.0f};
        // Fully there for the first half, so it can be read, then gone by the end.
        const float shown = u < 0.5f ? 1.0f : 1.0f - (u - 0.5f) / 0.5f;
        // The shadow is found by its node name and fades from its own 0.75 alpha; at u = 0.75
        // shown is 0.5, giving the shadow 0.375.
        for (const engine::NodeRef part : n->Children()) {
            if (engine::Node* p = tree.Get(part); p && p->label)
                p->label->colour.a = (p->name == "Shadow" ? kShadow.a : 1.0f) * shown;
        }
        t += sv.Context().time.deltaTime;
        co_await engine::NextFrame();
    }
}

engine::NodeRef MakeText(engine::SceneTree& tree, engine::NodeRef parent, const std::string& name,
                         const std::string& text, engine::Vec3 at, engine::Color colour) {
    const engine::NodeRef ref = tree.Create(name, parent);
    engine::Node& n = *tree.Get(ref);
    n.localPosition = at;
    engine::Label label;
    label.text = text;
    label.fontSize = kFontSize;
    label.colour = colour;
    n.label = label;
    return ref;
}

}  // namespace

void FloatScore(const Services& sv, engine::Vec3 worldPosition, int points, float delay) {
    engine::SceneTree& tree = sv.Tree();
    const engine::Node* board = tree.Get(sv.scene.Checkerboard);
    if (points <= 0 || !board)
        return;
    const engine::NodeRef area = board->Parent();
    const engine::NodeRef floater = tree.Create("ScoreFloater", area);
    tree.SetWorldPosition(floater, worldPosition);
    engine::Node& n = *tree.Get(floater);
    n.popIn = true;
    // A delayed floater stays hidden until Rise activates it after the wait.
    tree.SetActive(floater, delay <= 0.0f);
    const std::string text = "+" + std::to_string(points);
    MakeText(tree, floater, "Shadow", text, {4.0f, -5.0f, 0.0f}, kShadow);
    MakeText(tree, floater, "Text", text, {}, kColour);
    sv.StartCoroutine(Rise(sv, floater, delay));
}

}  // namespace game::progress
