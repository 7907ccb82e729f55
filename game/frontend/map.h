// Map: the level map's controller. One button per level on a long map that scrolls vertically by
// press and drag; won levels show their stars, the first level not won is highlighted and
// scrolled to, and choosing an open level opens a panel that replays it.
//
// Units: `maxY`, `minY` and the map's position are in the local units of the map's parent
// (canvas units); `offset` and the distance rule of CheckDistanceAndSetActive are in world units.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/components.h"
#include "engine/scene/node_ref.h"

namespace engine {
class PreferenceStore;
class SceneTree;
struct EngineContext;
class Sprite;
}  // namespace engine

namespace game {

/// How far from the indicator's centre its marker stands, beside the ring, in the map's units.
inline constexpr float kPointerArrowReach = 140.0f;

/// The side of the path's outer edge (+1 right, -1 left) at a level standing at map-local x `x`
/// whose next level stands at `nextX`: the side of its bend, or where the path crosses the middle,
/// the side it goes on to. A level's "Hard" badge stands there, the current-level marker opposite.
inline float OutsideOfPath(float x, float nextX) {
    if (x > 1.0f || x < -1.0f)
        return x > 0.0f ? 1.0f : -1.0f;
    return nextX >= 0.0f ? 1.0f : -1.0f;
}

class Map : public engine::Behaviour {
public:
    // ---- fields, in declared order ----
    engine::Vec3 offset;           ///< map's world position minus the pointer's, taken at the press
    float maxY = -885.0f;          ///< upper limit of the map's local y
    float minY = -350650.0f;       ///< lower limit of the map's local y
    engine::NodeRef replaceImage;  ///< the level button now highlighted
    engine::NodeRef ButtonClick;   ///< scene: the click sound
    /// Scene: 0 the gold, 1 the chosen level ("Lv 5"), 2 its best score and shots.
    std::vector<engine::NodeRef> _Texts;       // NOLINT(bugprone-reserved-identifier): the game's field name
    engine::NodeRef map;                       ///< scene: the scrolling map holding the level buttons
    engine::NodeRef current;                   ///< scene: the level indicator; child 0 its marker
    std::vector<engine::NodeRef> buttonsTRUE;  ///< scene: TRUE parts of the switches
    std::vector<engine::NodeRef> buttonFALSE;  ///< scene: FALSE parts of the switches
    /// Scene: 0 level button, unlocked; 1 highlighted; 2 lit panel star; 3 lit button star;
    /// 4 unlit panel star.
    std::vector<std::shared_ptr<const engine::Sprite>> picture;
    std::vector<engine::NodeRef> stars;         ///< scene: the level panel's three stars
    std::vector<engine::NodeRef> tool;          ///< scene: 0 the level panel, 1 the settings panel
    std::vector<engine::NodeRef> levelButtons;  ///< scene: entry k is the button of level k+1

    // ---- scene callbacks ----
    /// Scene start: frame rate, visible buttons, switches, gold, the won levels.
    void Start() override;
    /// Reads the raw pointer: a press on the map grabs it, moving while held drags it.
    void Update() override;

    // ---- buttons (frontend/map.cpp) ----
    /// Marks the won levels, highlights the first level not won and scrolls the map to it.
    void UpdateLevelButtons();
    /// Chooses the level of the pressed level button: stores it and opens the level panel.
    void LevelMapButton(engine::NodeRef button);
    /// Closes the level panel.
    void CloseTool();
    /// The play button: the game scene, on the chosen level if any.
    void PlayGame();
    /// Shows (true) or hides (false) the settings panel.
    void ToggleSettingsPanel(bool OFForON);
    /// A settings switch, numbered by the pressed button's name.
    void OFForON(engine::NodeRef button);
    /// The click sound, unless sound effects are off.
    void PlayAudioIfAllow();

    // ---- scrolling (frontend/map_scrolling.cpp) ----
    /// The pointer pressed on the map at screen pixel `px`: takes `offset`.
    void OnPointerDown(engine::Vec2 px);
    /// One frame of a drag with the pointer at `px`: moves the map within minY..maxY, then
    /// shows the buttons near the screen.
    void OnDrag(engine::Vec2 px);
    /// Shows each level button whose world position lies within 10 world units of the origin,
    /// and each episode's scenery whose stretch of the map comes that near, and hides the others.
    /// The buttons and the episodes' nodes are children of `map` standing in order up it.
    void CheckDistanceAndSetActive();
    /// A range [first, last) of entries of levelButtons or episodeScenery.
    struct ShownRange {
        size_t first = 0;
        size_t last = static_cast<size_t>(-1);
    };
    /// True while the press in progress has moved far enough to be a drag; such a press
    /// chooses no level when it ends.
    bool IsDragging() const { return dragging_; }

    // ---- the map's own flight (frontend/map_flight.cpp) ----
    /// The fastest the map flies, in map units a second.
    static constexpr float kMaxSpeed = 30000.0f;
    /// How quickly a fling slows down: its speed falls by e^-kFriction each second.
    static constexpr float kFriction = 2.2f;
    /// How far past either end a drag or a fling may carry the map before it springs back.
    static constexpr float kOverscroll = 300.0f;
    /// The map's speed now (map units a second, + towards the first level).
    float Speed() const { return speed_; }
    /// One frame of the map's flight while it is not held: momentum after a drag, the spring back
    /// from past an end, the flight to a level asked for.
    void Fly(float seconds);
    /// The button that brings the current level into view: the map flies to the highlighted level.
    void ToCurrentLevel();
    /// A tap at this world point on a level not yet open shakes it and says which level to win
    /// first; false when the point is on no locked level.
    bool TapLockedLevel(engine::Vec3 world);
    /// The map's local y that brings `button` to the highlighted level's resting place.
    float MapYShowing(engine::NodeRef button) const;
    engine::NodeRef lockedNotice;  ///< scene: "Win level N first", hidden

    // ---- the journey's scenery (shown near the screen by CheckDistanceAndSetActive) ----
    /// Scene: each episode's scenery, entry k episode k+1: a node on the map at the episode's lower
    /// edge, its backdrop, header and motifs reaching `episodeHeight` map units up from it.
    std::vector<engine::NodeRef> episodeScenery;
    float episodeHeight = 0.0f;
    /// Scene: makes the scenery of episodeScenery[index]; called the first time it is shown, so a
    /// visit to the map makes (and paints) only the episodes it scrolls past.
    std::function<void(size_t index)> fillEpisodeScenery;

    // ---- engine services ----
    engine::SceneTree& Tree() const { return *tree; }
    engine::EngineContext& Context() const;
    engine::PreferenceStore& Store() const;

private:
    /// True when a press at this world point lands on the map rather than on a panel or bar.
    bool PressIsOnMap(engine::Vec3 world) const;

    bool wasDown_ = false;    ///< the pointer was held in the previous frame
    bool grabbed_ = false;    ///< a press that began on the map is held
    bool dragging_ = false;   ///< that press has moved past the drag threshold
    engine::Vec2 pressPx_;    ///< where it began, screen pixels
    float speed_ = 0.0f;      ///< map units a second
    float lastDragY_ = 0.0f;  ///< the map's y at the last drag frame
    bool flyingTo_ = false;   ///< flying to `target_` (a level asked for)
    float target_ = 0.0f;
    std::vector<bool> episodeFilled_;  ///< per entry of episodeScenery: its scenery is made
    /// The entries that may be shown since the last CheckDistanceAndSetActive; at first all, as
    /// the scene lays them out.
    ShownRange shownButtons_, shownEpisodes_;
    engine::NodeRef shaking_;  ///< the locked level shaking now
    float shakeFor_ = 0.0f;    ///< seconds left of its shake and of the notice
    float shakeX_ = 0.0f;      ///< its rest x
};

}  // namespace game
