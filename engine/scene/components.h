// The engine's built-in components. A node carries at most one of each; game code adds its own
// kinds as Component subclasses (see Component and Behaviour below).
//
// Units: sizes and offsets are in the node's local units (for UI nodes under the canvas, canvas
// units); the scene converts them to world units through the node's world scale.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/scene/node_ref.h"

namespace engine {

class Sprite;     // a picture and its name; engine/render/sprite.h
class AudioClip;  // mono PCM samples; engine/audio/audio_clip.h
class SceneTree;
struct NodeRef;

enum class FillMethod { kNone, kHorizontal, kVertical, kRadial360 };

/// A UI picture (the scene's image component): sprite, tint, fill amount. Drawn in the node's rect
/// (Node::size).
struct UiImage {
    std::shared_ptr<const Sprite> sprite;  ///< null draws a plain tinted rectangle
    Color tint = Color::White();
    float fillAmount = 1.0f;  ///< 0..1, used when fillMethod is not kNone
    FillMethod fillMethod = FillMethod::kNone;
    bool enabled = true;
    bool raycastTarget = true;  ///< blocks pointer presses on what lies beneath
};

enum class HAlign { kLeft, kCentre, kRight };
enum class VAlign { kTop, kMiddle, kBottom };

/// A text label drawn in the node's rect.
struct Label {
    std::string text;
    float fontSize = 60.0f;  ///< line height in local units
    Color colour = Color::White();
    HAlign hAlign = HAlign::kCentre;
    VAlign vAlign = VAlign::kMiddle;
    bool enabled = true;
};

/// A button: the handler runs when a press that began on it is released over it.
struct Button {
    std::string handlerName;               ///< the bound operation's name, for scripts and dumps
    std::function<void(NodeRef)> onClick;  ///< receives the pressed button's node
    bool interactable = true;
    bool pressed = false;  ///< held down under the pointer (for the pressed look)
};

/// An axis-aligned box collider; its world box is size x world scale, centred at offset.
struct BoxCollider {
    Vec2 size{1.0f, 1.0f};
    Vec2 offset{0.0f, 0.0f};
    bool isTrigger = false;
    bool enabled = true;
    uint64_t serial = 0;  ///< registration order; set by the scene
};

/// A falling body: integrated with gravity (0, -9.81) x gravityScale in world units.
struct RigidBody {
    Vec2 velocity{0.0f, 0.0f};  ///< world units per second
    float gravityScale = 1.0f;
    bool simulated = true;
};

/// The effect player: named animations with a length, set on track 0, optionally looping.
struct EffectPlayer {
    std::map<std::string, float> lengths;  ///< seconds of each animation the player knows
    std::string animation;                 ///< playing on track 0; empty when none
    bool loop = false;
    float time = 0.0f;  ///< seconds since the animation was set
    Color tint = Color::White();

    /// Sets `name` on track 0 and restarts it.
    void SetAnimation(int track, const std::string& name, bool looping) {
        (void)track;  // one track is all the game uses
        animation = name;
        loop = looping;
        time = 0.0f;
    }
    /// Length in seconds of the animation on track 0; 0 when none or unknown.
    float CurrentLength() const {
        auto it = lengths.find(animation);
        return it == lengths.end() ? 0.0f : it->second;
    }
};

/// A sound source. Play/Pause/UnPause queue commands that the audio layer carries out once per
/// frame, so game logic never talks to the sound device; the counters let headless runs see sound.
struct AudioSource {
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;
    bool loop = false;
    bool playOnAwake = false;

    enum class Command { kPlay, kPause, kUnPause, kStop };
    std::vector<Command> pending;  ///< taken by the audio layer
    int playCount = 0;             ///< times Play was asked
    bool isPlaying = false;        ///< as far as the game asked
    bool paused = false;
    uint64_t voice = 0;  ///< audio layer's voice, 0 when none

    void Play() {
        pending.push_back(Command::kPlay);
        ++playCount;
        isPlaying = true;
        paused = false;
    }
    void Pause() {
        pending.push_back(Command::kPause);
        paused = true;
    }
    void UnPause() {
        pending.push_back(Command::kUnPause);
        paused = false;
    }
    void Stop() {
        pending.push_back(Command::kStop);
        isPlaying = false;
        paused = false;
    }
};

/// Scales a canvas node so that its reference resolution fits the screen: the factor is
/// (w / refW)^(1 - m) x (h / refH)^m for match value m (0 matches width, 1 height).
/// Where a canvas' child stays when the screen is taller than the canvas' reference shape (a phone
/// taller than 9:16): at the top or bottom edge, or stretched over the whole height. On other
/// screens it keeps the place and size it was made with.
enum class CanvasEdge { kTop, kBottom, kFill };
struct CanvasAnchor {
    NodeRef node;
    CanvasEdge edge = CanvasEdge::kTop;
    Vec2 position;  ///< local position and size at the reference shape
    Vec2 size;
    Vec2 colliderSize;  ///< a filling node's collider, if it has one
};

struct CanvasScaler {
    Vec2 referenceResolution{1242.0f, 2208.0f};
    float matchWidthOrHeight = 0.0f;
    /// True: matchWidthOrHeight is chosen afresh every frame from the screen's shape (width on
    /// screens narrower than the reference, height on wider ones), so the reference picture stays
    /// whole and centred through any resize.
    bool fitWhole = false;
    std::vector<CanvasAnchor> anchors;  ///< see AnchorToCanvasEdge (canvas.h)
};

/// Base of game-defined components (records and scripts). Cloned with its node.
class Component {
public:
    virtual ~Component() = default;
    virtual std::unique_ptr<Component> Clone() const = 0;

    SceneTree* tree = nullptr;  ///< set when attached
    uint32_t nodeIndex = 0;     ///< index of the owning node; see owner()
    uint32_t nodeGeneration = 0;
};

/// Helper that implements Clone by copy for a concrete component type.
template <typename Derived>
class ComponentOf : public Component {
public:
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

/// A script with callbacks. The scene calls Awake then Start once (in order of attachment,
/// all Awakes before any Start) after a scene is built, and Update once per frame while
/// `enabled` is true and the node is active: the "per-frame handling" of a controller.
class Behaviour : public Component {
public:
    bool enabled = true;
    /// Scripts are not copied with templates; a cloned node gets none.
    std::unique_ptr<Component> Clone() const override { return nullptr; }
    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    bool started = false;
};

}  // namespace engine
