// The scene tree: owns every node of the running scene (and the nodes that survive loads),
// their components, the frame-task scheduler of the scene and the transform math.
//
// Structural rules:
//   - Create/Instantiate append the new node as the last child of its parent (or the last root).
//   - Destroy takes the node and its subtree out of the tree and of every query at once: its
//     handles read as empty from then on. Memory (and component destructors) is reclaimed in
//     EndFrame, so a script may destroy its own node while it runs.
//   - Node pointers stay valid until EndFrame even while other nodes are created.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/time.h"
#include "engine/scene/engine_context.h"
#include "engine/scene/node.h"
#include "engine/tasks/task_scheduler.h"

namespace engine {

class SceneTree {
public:
    SceneTree();
    ~SceneTree();
    SceneTree(const SceneTree&) = delete;
    SceneTree& operator=(const SceneTree&) = delete;

    // ---- nodes ----
    /// Makes an empty node as the last child of `parent` (a root when parent is null).
    NodeRef Create(std::string name, NodeRef parent = {});
    /// Deep copy of `source` and its subtree (components cloned, scripts not) as the last child
    /// of `parent`. The copy of a template starts active; otherwise it keeps the source's flag.
    NodeRef Instantiate(NodeRef source, NodeRef parent);
    void Destroy(NodeRef node);
    /// Destroys `node` once `seconds` of scaled time have passed (checked once per frame).
    void DestroyAfter(NodeRef node, float seconds);

    bool IsAlive(NodeRef node) const;
    /// The node, or null for a null or stale handle.
    Node* Get(NodeRef node);
    const Node* Get(NodeRef node) const;

    void SetActive(NodeRef node, bool active);
    bool IsActiveInHierarchy(NodeRef node) const;
    /// Moves `child` under `parent` (root when null) as its last child. With worldPositionStays
    /// the world position is kept (the local one recomputed), otherwise the local one is.
    void SetParent(NodeRef child, NodeRef parent, bool worldPositionStays = false);
    NodeRef ChildAt(NodeRef node, size_t index) const;
    size_t ChildCount(NodeRef node) const;

    /// First node (depth first over the roots, children in order) whose name is `name` and that
    /// is active in the hierarchy; with a '/' the name is a path of names from any node.
    NodeRef Find(std::string_view nameOrPath) const;
    /// Like Find, but also sees inactive nodes.
    NodeRef FindIncludingInactive(std::string_view nameOrPath) const;
    /// First active node with this tag, depth first.
    NodeRef FindWithTag(std::string_view tag) const;
    /// A node's path of names from its root ("Canvas/Top/Score").
    std::string PathOf(NodeRef node) const;

    const std::vector<NodeRef>& roots() const { return roots_; }

    // ---- transforms (world = parent's world transform applied to the local one) ----
    Vec3 WorldPosition(NodeRef node) const;
    void SetWorldPosition(NodeRef node, Vec3 world);
    float WorldRotation(NodeRef node) const;
    Vec3 WorldScale(NodeRef node) const;
    /// A point given in `node`'s local units, in world units.
    Vec3 LocalToWorld(NodeRef node, Vec3 local) const;
    /// A world point in `node`'s local units (the inverse of LocalToWorld).
    Vec3 WorldToLocal(NodeRef node, Vec3 world) const;

    // ---- components ----
    /// Attaches a game component to the node; the tree owns it.
    template <typename T, typename... Args>
    T& Add(NodeRef node, Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(node, std::move(c));
        return ref;
    }
    void Attach(NodeRef node, std::unique_ptr<Component> component);

    // The per-frame passes (falling bodies, effect clocks, sound commands, canvas scaling) visit
    // only the nodes listed for them. Setting these components through the tree lists the node;
    // a scene builder may also assign them directly, since every load rescans the new scene, and
    // copies of templates are listed as they are made.
    RigidBody& SetBody(NodeRef node, RigidBody body);
    EffectPlayer& SetEffect(NodeRef node, EffectPlayer effect);
    AudioSource& SetAudio(NodeRef node, AudioSource audio);
    CanvasScaler& SetCanvas(NodeRef node, CanvasScaler canvas);
    /// Lists every node that carries one of those components (after a scene is built).
    void RescanComponents();
    /// Calls f(NodeRef, Node&) for each live node listed with a falling body / effect player /
    /// audio source / canvas scaler, in the order they were listed.
    template <typename F>
    void ForEachBody(F&& f) {
        ForEachListed(bodyNodes_, kListedBody, f);
    }
    template <typename F>
    void ForEachEffect(F&& f) {
        ForEachListed(effectNodes_, kListedEffect, f);
    }
    template <typename F>
    void ForEachAudio(F&& f) {
        ForEachListed(audioNodes_, kListedAudio, f);
    }
    template <typename F>
    void ForEachCanvas(F&& f) {
        ForEachListed(canvasNodes_, kListedCanvas, f);
    }
    /// Adds (or replaces) the node's box collider, registering it last in query order.
    BoxCollider& AddCollider(NodeRef node, BoxCollider collider);
    /// Nodes with colliders in registration order (stale ones skipped by the caller).
    const std::vector<NodeRef>& colliderNodes() const { return colliderNodes_; }
    /// Live behaviours in attachment order.
    std::vector<Behaviour*> Behaviours() const;
    /// The owning node of a component attached to this tree.
    NodeRef OwnerOf(const Component& c) const;

    /// The program's services; null in bare tests.
    EngineContext* context() const { return context_; }
    void SetContext(EngineContext* context) { context_ = context; }

    // ---- per frame ----
    TaskScheduler& tasks() { return *tasks_; }
    /// Runs Awake, then Start, for every behaviour not yet started; `afterAwake` (if set) runs
    /// between the two passes.
    void StartBehaviours(const std::function<void(SceneTree&)>& afterAwake = {});
    /// Counts down delayed destroys and effect players by the frame's scaled time.
    void AdvanceTimers(const FrameTime& time);
    /// Reclaims destroyed nodes.
    void EndFrame();
    /// Ends every task and destroys every node not marked to survive loads.
    void ClearForLoad();

    /// Calls f(NodeRef, Node&) for every node active in the hierarchy, parents before children,
    /// children in order: the draw order.
    template <typename F>
    void WalkActive(F&& f) {
        for (size_t i = 0; i < roots_.size(); ++i) WalkActiveFrom(roots_[i], f);
    }

    /// Calls f(NodeRef, Node&) for every live node in storage order: no hierarchy order and no
    /// activity test, but a flat pass, for per-frame chores that visit every node.
    template <typename F>
    void ForEachNode(F&& f) {
        for (size_t i = 1; i < slots_.size(); ++i) {
            if (Node* n = slots_[i].node.get())
                f(n->self, *n);
        }
    }

    /// Calls f(NodeRef, Node&) for every node, active or not, in the same order.
    template <typename F>
    void WalkAll(F&& f) {
        for (size_t i = 0; i < roots_.size(); ++i) WalkAllFrom(roots_[i], f);
    }

private:
    static constexpr uint8_t kListedBody = 1, kListedEffect = 2, kListedAudio = 4, kListedCanvas = 8;

    template <typename F>
    void ForEachListed(const std::vector<NodeRef>& list, uint8_t kind, F& f) {
        for (size_t i = 0; i < list.size(); ++i) {
            Node* n = Get(list[i]);
            if (n && (n->listedIn & kind))
                f(list[i], *n);
        }
    }
    /// Adds the node to the lists of the components it carries and is not yet listed for.
    void List(NodeRef node);

    template <typename F>
    void WalkAllFrom(NodeRef ref, F& f) {
        Node* n = Get(ref);
        if (!n)
            return;
        f(ref, *n);
        for (size_t i = 0; i < n->children.size(); ++i) WalkAllFrom(n->children[i], f);
    }

    struct Slot {
        uint32_t generation = 1;
        std::unique_ptr<Node> node;
    };
    struct DelayedDestroy {
        NodeRef node;
        float remaining;
    };

    template <typename F>
    void WalkActiveFrom(NodeRef ref, F& f) {
        Node* n = Get(ref);
        if (!n || !n->activeSelf)
            return;
        f(ref, *n);
        for (size_t i = 0; i < n->children.size(); ++i) WalkActiveFrom(n->children[i], f);
    }

    NodeRef Allocate(std::string name);
    NodeRef CloneRecursive(const Node& source, NodeRef parent);
    void Unlink(NodeRef node);
    void Bury(NodeRef node);
    NodeRef FindImpl(std::string_view nameOrPath, bool includeInactive) const;

    std::vector<Slot> slots_;
    std::vector<uint32_t> freeIndices_;
    std::vector<NodeRef> roots_;
    std::vector<std::unique_ptr<Node>> graveyard_;
    std::vector<uint32_t> graveIndices_;
    std::vector<DelayedDestroy> delayed_;
    std::vector<NodeRef> colliderNodes_;
    std::vector<NodeRef> bodyNodes_, effectNodes_, audioNodes_, canvasNodes_;
    std::vector<std::pair<NodeRef, Behaviour*>> behaviours_;
    uint64_t nextColliderSerial_ = 1;
    std::unique_ptr<TaskScheduler> tasks_;
    EngineContext* context_ = nullptr;
};

}  // namespace engine
