// One scene object: name, tag, layer, active flag, parent and ordered children, a local
// transform, and optional components. Nodes live in a SceneTree and are referred to by NodeRef.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/components.h"
#include "engine/scene/node_ref.h"

namespace engine {

class SceneTree;

struct Node {
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;  ///< 0..31; 2 is the layer queries ignore by default
    bool activeSelf = true;
    bool isTemplate = false;    ///< a template's clones start active
    bool surviveLoads = false;  ///< kept when another scene loads
    bool popIn = false;         ///< drawn growing in for a moment each time it becomes visible (looks only)
    bool shakes = false;        ///< drawn jolted, with its subtree, by SceneRenderer::Shake (looks only)
    Vec3 localPosition;
    float rotationZ = 0.0f;  ///< degrees, counter-clockwise
    Vec3 localScale{1.0f, 1.0f, 1.0f};
    Vec2 size{0.0f, 0.0f};  ///< rect width and height in local units, centred on the position

    std::optional<UiImage> image;
    std::optional<Label> label;
    std::optional<Button> button;
    std::optional<BoxCollider> collider;
    std::optional<RigidBody> body;
    std::optional<EffectPlayer> effect;
    std::optional<AudioSource> audio;
    std::optional<CanvasScaler> canvas;
    std::vector<std::unique_ptr<Component>> components;  ///< game-defined

    /// This node's own reference.
    NodeRef Self() const { return self; }
    /// The node it hangs from; null at the top of the tree. SceneTree::SetParent changes it.
    NodeRef Parent() const { return parent; }
    /// Its children, in draw and search order.
    const std::vector<NodeRef>& Children() const { return children; }

    /// The first component of type T, or null.
    template <typename T>
    T* Get() const {
        for (const auto& c : components) {
            if (auto* t = dynamic_cast<T*>(c.get()))
                return t;
        }
        return nullptr;
    }

private:
    // The tree's bookkeeping: only the tree keeps these in step with each other.
    friend class SceneTree;
    uint8_t listedIn = 0;  ///< the tree's per-frame lists that hold this node
    NodeRef self;
    NodeRef parent;
    std::vector<NodeRef> children;  ///< draw and search order
};

}  // namespace engine
