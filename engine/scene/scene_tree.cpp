/*
 * Keeps nodes in slots addressed by index and generation, and builds hierarchy, path search, world
 * transforms, component lists and timers on Get, which turns a stale handle into null. Destroying
 * has two steps: the node leaves the tree and its handles die at once, while its memory and slot
 * index wait until EndFrame. Code that holds raw node or script pointers relies on that delay, so
 * EndFrame must run when none are in use. World values are worked out from the parent chain on
 * request, not cached.
 */
#include "engine/scene/scene_tree.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"

namespace engine {

SceneTree::SceneTree() : tasks_(std::make_unique<TaskScheduler>()) {
    slots_.emplace_back();  // index 0 is the null handle
}

SceneTree::~SceneTree() {
    // Tasks may hold pointers into nodes: end them while the nodes still exist.
    tasks_->StopAll();
}

// Reuses the index freed last, else adds a slot. Bury has already raised a reused slot's
// generation, so old handles do not match the new tenant: after {5, 3} is destroyed, the next node
// in slot 5 is {5, 4}.
NodeRef SceneTree::Allocate(std::string name) {
    uint32_t index;
    if (!freeIndices_.empty()) {
        index = freeIndices_.back();
        freeIndices_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    // Taken only after slots_ has grown, since growth may move the slots. The nodes are separate
    // heap objects, so Node pointers outlast it.
    Slot& slot = slots_[index];
    slot.node = std::make_unique<Node>();
    slot.node->name = std::move(name);
    slot.node->self = NodeRef{index, slot.generation};
    return slot.node->self;
}

// A null or dead parent makes the node a root. New nodes go last among their siblings, so they are
// drawn and searched last.
NodeRef SceneTree::Create(std::string name, NodeRef parent) {
    NodeRef ref = Allocate(std::move(name));
    Node* p = Get(parent);
    if (p) {
        Get(ref)->parent = parent;
        p->children.push_back(ref);
    } else {
        roots_.push_back(ref);
    }
    return ref;
}

bool SceneTree::IsAlive(NodeRef node) const {
    return node.index != 0 && node.index < slots_.size() &&
           slots_[node.index].generation == node.generation && slots_[node.index].node != nullptr;
}

Node* SceneTree::Get(NodeRef node) {
    return IsAlive(node) ? slots_[node.index].node.get() : nullptr;
}
const Node* SceneTree::Get(NodeRef node) const {
    return IsAlive(node) ? slots_[node.index].node.get() : nullptr;
}

NodeRef SceneTree::CloneRecursive(const Node& source, NodeRef parent) {
    NodeRef ref = Create(source.name, parent);
    Node& n = *Get(ref);
    n.tag = source.tag;
    n.layer = source.layer;
    n.activeSelf = source.activeSelf;
    // Survival is not inherited by a copy. isTemplate is not copied either, so nodes inside the
    // clone have it false.
    n.surviveLoads = false;
    n.popIn = source.popIn;
    n.shakes = source.shakes;
    n.localPosition = source.localPosition;
    n.rotationZ = source.rotationZ;
    n.localScale = source.localScale;
    n.size = source.size;
    n.image = source.image;
    n.label = source.label;
    n.button = source.button;
    n.body = source.body;
    n.effect = source.effect;
    n.audio = source.audio;
    n.canvas = source.canvas;
    // Goes through AddCollider so that the copy gets its own serial and a place in colliderNodes_.
    if (source.collider)
        AddCollider(ref, *source.collider);
    List(ref);
    // Clone may return null, as Behaviour's does, and such a component is left out of the copy.
    for (const auto& c : source.components) {
        if (auto copy = c->Clone())
            Attach(ref, std::move(copy));
    }
    // Children are copied from a snapshot: the source may be an ancestor of the new parent.
    const std::vector<NodeRef> children = source.children;
    for (NodeRef child : children) {
        if (const Node* cn = Get(child))
            CloneRecursive(*cn, ref);
    }
    return ref;
}

NodeRef SceneTree::Instantiate(NodeRef source, NodeRef parent) {
    const Node* src = Get(source);
    if (!src) {
        LogWarning("Instantiate: the template handle is empty");
        return {};
    }
    NodeRef copy = CloneRecursive(*src, parent);
    Node& n = *Get(copy);
    // Only the top node of the copy is switched on; the nodes below keep the active flags of their
    // sources.
    if (src->isTemplate)
        n.activeSelf = true;
    n.isTemplate = false;
    return copy;
}

void SceneTree::Unlink(NodeRef node) {
    Node* n = Get(node);
    if (!n)
        return;
    // The same choice as in Create and SetParent: a node without a live parent is listed in
    // roots_.
    auto& siblings = n->parent.IsNull() || !Get(n->parent) ? roots_ : Get(n->parent)->children;
    // A node stands once among its siblings: the search can stop there, which matters on a board
    // of hundreds.
    if (const auto it = std::find(siblings.begin(), siblings.end(), node); it != siblings.end())
        siblings.erase(it);
    n->parent = {};
}

// Children go first, while the node still owns their list. They need no Unlink, because that list
// goes with its owner. The node is parked rather than freed, so pointers held by a running loop or
// script still work, and its index is held back too, so the slot cannot be reused before EndFrame.
void SceneTree::Bury(NodeRef node) {
    Slot& slot = slots_[node.index];
    for (NodeRef child : slot.node->children) {
        if (IsAlive(child))
            Bury(child);
    }
    ++slot.generation;  // every handle to it reads as empty from now on
    graveyard_.push_back(std::move(slot.node));
    graveIndices_.push_back(node.index);
}

void SceneTree::Destroy(NodeRef node) {
    if (!IsAlive(node))
        return;
    // Must come before Bury: Unlink looks the node up by its handle, which Bury makes stale.
    Unlink(node);
    Bury(node);
}

void SceneTree::DestroyAfter(NodeRef node, float seconds) {
    if (!IsAlive(node))
        return;
    if (seconds <= 0.0f) {
        Destroy(node);
        return;
    }
    // AdvanceTimers counts this down and drops the entry if the node dies sooner. Calling again
    // adds a second entry, and the shorter time wins.
    delayed_.push_back({node, seconds});
}

// Changes the node's own flag only. Those below keep theirs, and IsActiveInHierarchy combines
// them.
void SceneTree::SetActive(NodeRef node, bool active) {
    if (Node* n = Get(node))
        n->activeSelf = active;
}

bool SceneTree::IsActiveInHierarchy(NodeRef node) const {
    const Node* n = Get(node);
    while (n) {
        if (!n->activeSelf)
            return false;
        n = Get(n->parent);
    }
    // Reached with no inactive ancestor found, or at once for a dead handle, which must read as
    // inactive.
    return IsAlive(node);
}

// The child goes last among its new siblings, and a null or dead parent makes it a root. Without
// worldPositionStays its local transform is left as it is, so it may jump in the world.
void SceneTree::SetParent(NodeRef child, NodeRef parent, bool worldPositionStays) {
    Node* c = Get(child);
    if (!c)
        return;
    // A node cannot become its own descendant.
    for (NodeRef p = parent; Get(p); p = Get(p)->parent) {
        if (p == child) {
            LogWarning("SetParent: a node cannot be moved under its own subtree");
            return;
        }
    }
    // These are read before Unlink, while the old parent chain still defines them.
    const Vec3 world = WorldPosition(child);
    const float worldRot = WorldRotation(child);
    const Vec3 worldScale = WorldScale(child);
    Unlink(child);
    if (Node* p = Get(parent)) {
        c->parent = parent;
        p->children.push_back(child);
    } else {
        roots_.push_back(child);
    }
    if (worldPositionStays) {
        SetWorldPosition(child, world);
        // World rotation is the sum of the angles up the chain, so the local part is a difference:
        // 90 degrees under a parent at 30 becomes 60.
        c->rotationZ = worldRot - (Get(parent) ? WorldRotation(parent) : 0.0f);
        const Vec3 ps = Get(parent) ? WorldScale(parent) : Vec3{1, 1, 1};
        // World scale 2 under a parent scale of 4 gives local 0.5. A parent scale of 0 cannot be
        // divided by, so the world value is then used as the local one.
        auto keep = [](float worldPart, float parentPart) {
            return parentPart != 0.0f ? worldPart / parentPart : worldPart;
        };
        c->localScale = Vec3{keep(worldScale.x, ps.x), keep(worldScale.y, ps.y), keep(worldScale.z, ps.z)};
    }
}

NodeRef SceneTree::ChildAt(NodeRef node, size_t index) const {
    const Node* n = Get(node);
    return n && index < n->children.size() ? n->children[index] : NodeRef{};
}

size_t SceneTree::ChildCount(NodeRef node) const {
    const Node* n = Get(node);
    return n ? n->children.size() : 0;
}

namespace {
// The parts are views into `path`, which must outlive them. The loop runs once more when start
// equals the size, so even an empty path gives one empty part and FindImpl can read parts[0]; "a/"
// gives "a" and an empty part.
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string_view::npos)
            slash = path.size();
        parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return parts;
}
}  // namespace

// The first name may match at any depth; the others must follow as direct children. Roots and
// children are pushed in reverse so that the first of them is popped first. Unless includeInactive
// is set, an inactive node hides its whole subtree.
NodeRef SceneTree::FindImpl(std::string_view nameOrPath, bool includeInactive) const {
    const std::vector<std::string_view> parts = SplitPath(nameOrPath);
    // Depth-first search for the first name, then follow the rest of the path among children.
    std::vector<NodeRef> stack(roots_.rbegin(), roots_.rend());
    while (!stack.empty()) {
        NodeRef ref = stack.back();
        stack.pop_back();
        const Node* n = Get(ref);
        if (!n || (!includeInactive && !n->activeSelf))
            continue;
        if (n->name == parts[0]) {
            NodeRef cur = ref;
            bool ok = true;
            // Each step takes the first child of that name and does not go back. If "a" has two
            // children "b" and only the second holds "c", then "a/b/c" fails here and the search
            // goes on with later nodes.
            for (size_t i = 1; i < parts.size() && ok; ++i) {
                ok = false;
                for (NodeRef c : Get(cur)->children) {
                    const Node* cn = Get(c);
                    if (cn && cn->name == parts[i] && (includeInactive || cn->activeSelf)) {
                        cur = c;
                        ok = true;
                        break;
                    }
                }
            }
            if (ok)
                return cur;
        }
        for (auto it = n->children.rbegin(); it != n->children.rend(); ++it) stack.push_back(*it);
    }
    return {};
}

NodeRef SceneTree::Find(std::string_view nameOrPath) const {
    return FindImpl(nameOrPath, false);
}
NodeRef SceneTree::FindIncludingInactive(std::string_view nameOrPath) const {
    return FindImpl(nameOrPath, true);
}

// Walks in the same order as FindImpl, and an inactive node hides its subtree here too.
NodeRef SceneTree::FindWithTag(std::string_view tag) const {
    std::vector<NodeRef> stack(roots_.rbegin(), roots_.rend());
    while (!stack.empty()) {
        NodeRef ref = stack.back();
        stack.pop_back();
        const Node* n = Get(ref);
        if (!n || !n->activeSelf)
            continue;
        if (n->tag == tag)
            return ref;
        for (auto it = n->children.rbegin(); it != n->children.rend(); ++it) stack.push_back(*it);
    }
    return {};
}

// Names need not be unique, so looking up the returned path may give another node. A dead handle
// gives an empty string.
std::string SceneTree::PathOf(NodeRef node) const {
    std::string path;
    for (const Node* n = Get(node); n; n = Get(n->parent)) {
        path = path.empty() ? n->name : n->name + "/" + path;
    }
    return path;
}

Vec3 SceneTree::WorldPosition(NodeRef node) const {
    const Node* n = Get(node);
    if (!n)
        return {};
    if (!Get(n->parent))
        return n->localPosition;
    // localPosition is in the parent's space, so the conversion starts there; the node's own
    // rotation and scale play no part.
    return LocalToWorld(n->parent, n->localPosition);
}

float SceneTree::WorldRotation(NodeRef node) const {
    float r = 0.0f;
    for (const Node* n = Get(node); n; n = Get(n->parent)) r += n->rotationZ;
    return r;
}

Vec3 SceneTree::WorldScale(NodeRef node) const {
    Vec3 s{1.0f, 1.0f, 1.0f};
    for (const Node* n = Get(node); n; n = Get(n->parent)) s = Vec3::Scale(s, n->localScale);
    return s;
}

// Applies scale, rotation, then translation at each level up to the root. Local (1, 0, 0) in a
// root scaled by 2, turned 90 degrees and placed at (5, 0, 0) becomes (2, 0), then (0, 2), and
// ends at (5, 2, 0).
Vec3 SceneTree::LocalToWorld(NodeRef node, Vec3 local) const {
    const Node* n = Get(node);
    if (!n)
        return local;
    const Vec3 scaled = Vec3::Scale(local, n->localScale);
    const Vec2 rotated = RotateZ(scaled.xy(), n->rotationZ);
    const Vec3 inParent{rotated.x + n->localPosition.x, rotated.y + n->localPosition.y,
                        scaled.z + n->localPosition.z};
    return Get(n->parent) ? LocalToWorld(n->parent, inParent) : inParent;
}

// Undoes LocalToWorld from the root down, with the steps of each level reversed. An axis scaled to
// 0 has lost its coordinate, so 0 is returned for it.
Vec3 SceneTree::WorldToLocal(NodeRef node, Vec3 world) const {
    const Node* n = Get(node);
    if (!n)
        return world;
    const Vec3 inParent = Get(n->parent) ? WorldToLocal(n->parent, world) : world;
    const Vec3 d = inParent - n->localPosition;
    const Vec2 unrotated = RotateZ(d.xy(), -n->rotationZ);
    auto div = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {div(unrotated.x, n->localScale.x), div(unrotated.y, n->localScale.y), div(d.z, n->localScale.z)};
}

void SceneTree::SetWorldPosition(NodeRef node, Vec3 world) {
    Node* n = Get(node);
    if (!n)
        return;
    n->localPosition = Get(n->parent) ? WorldToLocal(n->parent, world) : world;
}

// The node owns the component, while behaviours_ keeps a bare pointer beside the node's handle:
// check the handle before using the pointer. Attaching runs no callback; StartBehaviours does
// that.
void SceneTree::Attach(NodeRef node, std::unique_ptr<Component> component) {
    Node* n = Get(node);
    if (!n || !component)
        return;
    component->tree = this;
    component->nodeIndex = node.index;
    component->nodeGeneration = node.generation;
    if (auto* b = dynamic_cast<Behaviour*>(component.get()))
        behaviours_.emplace_back(node, b);
    n->components.push_back(std::move(component));
}

// Needs a live node. Whatever serial the argument carries is replaced, so serials follow the order
// of registration, for clones as well.
BoxCollider& SceneTree::AddCollider(NodeRef node, BoxCollider collider) {
    Node* n = Get(node);
    collider.serial = nextColliderSerial_++;
    n->collider = collider;
    colliderNodes_.push_back(node);
    return *n->collider;
}

// listedIn records which lists hold the node, so repeated calls add nothing. A mark and its list
// entry must be removed together, as EndFrame does.
void SceneTree::List(NodeRef node) {
    Node* n = Get(node);
    if (!n)
        return;
    auto add = [&](bool has, uint8_t kind, std::vector<NodeRef>& list) {
        if (!has || (n->listedIn & kind))
            return;
        n->listedIn |= kind;
        list.push_back(node);
    };
    add(n->body.has_value(), kListedBody, bodyNodes_);
    add(n->effect.has_value(), kListedEffect, effectNodes_);
    add(n->audio.has_value(), kListedAudio, audioNodes_);
    add(n->canvas.has_value(), kListedCanvas, canvasNodes_);
}

// Like the three setters below, needs a live node and lists it at once. The returned reference
// points into the node, so it must not be kept beyond the node's life.
RigidBody& SceneTree::SetBody(NodeRef node, RigidBody body) {
    Node& n = *Get(node);
    n.body = body;
    List(node);
    return *n.body;
}

EffectPlayer& SceneTree::SetEffect(NodeRef node, EffectPlayer effect) {
    Node& n = *Get(node);
    n.effect = std::move(effect);
    List(node);
    return *n.effect;
}

AudioSource& SceneTree::SetAudio(NodeRef node, AudioSource audio) {
    Node& n = *Get(node);
    n.audio = std::move(audio);
    List(node);
    return *n.audio;
}

CanvasScaler& SceneTree::SetCanvas(NodeRef node, CanvasScaler canvas) {
    Node& n = *Get(node);
    n.canvas = std::move(canvas);
    List(node);
    return *n.canvas;
}

// Catches bodies, effects, audio and canvases written straight into a node's fields, past the
// setters. Colliders are listed by AddCollider alone.
void SceneTree::RescanComponents() {
    ForEachNode([&](NodeRef ref, Node&) { List(ref); });
}

// Returns a copy, so scripts may attach others while the caller walks it. If a callback destroys a
// later node, its script stays in memory until EndFrame.
std::vector<Behaviour*> SceneTree::Behaviours() const {
    std::vector<Behaviour*> out;
    for (const auto& [ref, b] : behaviours_) {
        if (IsAlive(ref))
            out.push_back(b);
    }
    return out;
}

// A component that was never attached has index 0 and so gives the null handle.
NodeRef SceneTree::OwnerOf(const Component& c) const {
    NodeRef ref{c.nodeIndex, c.nodeGeneration};
    return IsAlive(ref) ? ref : NodeRef{};
}

void SceneTree::StartBehaviours(const std::function<void(SceneTree&)>& afterAwake) {
    // Awake for all first, then Start, both in attachment order; scripts attached meanwhile wait.
    std::vector<std::pair<NodeRef, Behaviour*>> pending;
    for (const auto& entry : behaviours_) {
        if (IsAlive(entry.first) && !entry.second->started)
            pending.push_back(entry);
    }
    // Marked before any callback runs, so a nested call made from an Awake does not start these
    // scripts again.
    for (auto& [ref, b] : pending) b->started = true;
    // Liveness is checked again in both passes, because an earlier callback may have destroyed the
    // node.
    for (auto& [ref, b] : pending) {
        if (IsAlive(ref))
            b->Awake();
    }
    if (afterAwake)
        afterAwake(*this);
    for (auto& [ref, b] : pending) {
        if (IsAlive(ref))
            b->Start();
    }
}

void SceneTree::AdvanceTimers(const FrameTime& time) {
    // The index moves on only when an entry stays, since erase shifts the next one into its place.
    // With 0.5 s left and frames of 0.2 s, the remainder goes 0.3, 0.1, -0.1, and the third call
    // destroys the node.
    for (size_t i = 0; i < delayed_.size();) {
        delayed_[i].remaining -= time.deltaTime;
        if (!IsAlive(delayed_[i].node)) {
            delayed_.erase(delayed_.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (delayed_[i].remaining <= 0.0f) {
            NodeRef n = delayed_[i].node;
            delayed_.erase(delayed_.begin() + static_cast<std::ptrdiff_t>(i));
            Destroy(n);
        } else {
            ++i;
        }
    }
    // An effect's clock stands still while its node or an ancestor is inactive, and goes on from
    // there afterwards.
    ForEachEffect([&](NodeRef ref, Node& n) {
        if (n.effect && !n.effect->animation.empty() && IsActiveInHierarchy(ref))
            n.effect->time += time.deltaTime;
    });
}

// When nothing was destroyed there are no dead handles to drop, so the lists are left alone. An
// entry whose component was merely reset then stays until a later call that has nodes to free.
void SceneTree::EndFrame() {
    if (graveyard_.empty())
        return;
    graveyard_.clear();
    for (uint32_t index : graveIndices_) freeIndices_.push_back(index);
    graveIndices_.clear();
    std::erase_if(colliderNodes_, [this](NodeRef r) { return !IsAlive(r) || !Get(r)->collider; });
    auto compact = [this](std::vector<NodeRef>& list, uint8_t kind, auto has) {
        std::erase_if(list, [&](NodeRef r) {
            Node* n = Get(r);
            if (n && has(*n))
                return false;
            // A live node that lost its component must lose the mark too, or List would skip it
            // when the component is set again.
            if (n)
                n->listedIn &= static_cast<uint8_t>(~kind);
            return true;
        });
    };
    compact(bodyNodes_, kListedBody, [](const Node& n) { return n.body.has_value(); });
    compact(effectNodes_, kListedEffect, [](const Node& n) { return n.effect.has_value(); });
    compact(audioNodes_, kListedAudio, [](const Node& n) { return n.audio.has_value(); });
    compact(canvasNodes_, kListedCanvas, [](const Node& n) { return n.canvas.has_value(); });
    // The script pointers of freed nodes now dangle, so their entries must go in this same call.
    // The test reads only the handle.
    std::erase_if(behaviours_, [this](const auto& e) { return !IsAlive(e.first); });
}

void SceneTree::ClearForLoad() {
    // Tasks end first, as in the destructor, while the nodes they may point into still exist.
    tasks_->StopAll();
    // A copy is walked because Destroy erases from roots_. Only roots are asked whether they
    // survive; a marked child goes with its root.
    const std::vector<NodeRef> roots = roots_;
    for (NodeRef r : roots) {
        const Node* n = Get(r);
        if (n && !n->surviveLoads)
            Destroy(r);
    }
    // Countdowns are dropped for surviving nodes too, so a DestroyAfter asked before the load no
    // longer takes effect.
    delayed_.clear();
    EndFrame();
}

}  // namespace engine
