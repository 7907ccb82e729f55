// The map's own flight: momentum after a drag with a soft stop at both ends, the flight to the
// current level, and the shake of a locked level with the notice of which level to win first.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/engine_context.h"
#include "engine/scene/scene_tree.h"
#include "game/frontend/loading.h"
#include "game/frontend/map.h"

namespace game {

namespace {

/// The spring that brings the map back inside its ends, or to a level asked for: stiffness
/// (1/s^2) and its critical damping.
constexpr float kSpring = 120.0f;
const float kDamping = 2.0f * std::sqrt(kSpring);
/// Below this speed (map units a second) a fling inside the ends has stopped.
constexpr float kRestSpeed = 15.0f;
/// A flight to a level farther than this jumps most of the way first.
constexpr float kLongFlight = 8000.0f;
/// The locked level's shake: seconds, swing (units) and swings a second; the notice shows as long.
constexpr float kShakeSeconds = 0.45f, kShakeSwing = 18.0f, kShakeRate = 9.0f;
constexpr float kNoticeSeconds = 1.8f;

}  // namespace

float Map::MapYShowing(engine::NodeRef button) const {
    engine::SceneTree& t = Tree();
    const engine::Node* m = t.Get(map);
    if (!m)
        return maxY;
    const float p = t.WorldToLocal(m->Parent(), t.WorldPosition(button)).y;
    return std::clamp(m->localPosition.y + (maxY - p), minY, maxY);
}

void Map::ToCurrentLevel() {
    PlayAudioIfAllow();
    if (levelButtons.empty())
        return;
    // The level to play next: the first not won (the last level once every level is won).
    size_t next = levelButtons.size();
    if (Loading::levelPassed) {
        for (size_t k = 1; k < Loading::levelPassed->size() && k <= levelButtons.size(); ++k) {
            if (!(*Loading::levelPassed)[k]) {
                next = k;
                break;
            }
        }
    }
    target_ = MapYShowing(levelButtons[next - 1]);
    flyingTo_ = true;
    speed_ = 0.0f;
    engine::Node* m = Tree().Get(map);
    if (m && std::fabs(m->localPosition.y - target_) > kLongFlight) {
        m->localPosition.y = target_ + std::copysign(kLongFlight * 0.5f, m->localPosition.y - target_);
        CheckDistanceAndSetActive();
    }
}

void Map::Fly(float seconds) {
    engine::SceneTree& t = Tree();
    engine::Node* m = t.Get(map);
    if (!m || seconds <= 0.0f)
        return;

    // The shake of a locked level and its notice.
    if (shakeFor_ > 0.0f) {
        shakeFor_ = std::max(0.0f, shakeFor_ - seconds);
        const float left = std::max(0.0f, shakeFor_ - (kNoticeSeconds - kShakeSeconds));
        if (engine::Node* b = t.Get(shaking_)) {
            const float swing = kShakeSwing * (left / kShakeSeconds) *
                                std::sin(2.0f * 3.14159265f * kShakeRate * (kShakeSeconds - left));
            b->localPosition.x = shakeX_ + swing;
        }
        if (shakeFor_ == 0.0f)
            t.SetActive(lockedNotice, false);
    }

    float y = m->localPosition.y;
    const float before = y;
    if (flyingTo_) {
        speed_ += (-kSpring * (y - target_) - kDamping * speed_) * seconds;
    } else if (y > maxY || y < minY) {
        const float end = y > maxY ? maxY : minY;
        speed_ += (-kSpring * (y - end) - kDamping * speed_) * seconds;
    } else {
        speed_ *= std::exp(-kFriction * seconds);
    }
    speed_ = std::clamp(speed_, -kMaxSpeed, kMaxSpeed);
    y += speed_ * seconds;
    y = std::clamp(y, minY - kOverscroll, maxY + kOverscroll);
    const float goal = flyingTo_ ? target_ : std::clamp(y, minY, maxY);
    if (std::fabs(speed_) < kRestSpeed && std::fabs(y - goal) < 1.0f) {
        y = goal;
        speed_ = 0.0f;
        flyingTo_ = false;
    }
    if (y == before)
        return;
    m->localPosition.y = y;
    CheckDistanceAndSetActive();
}

bool Map::TapLockedLevel(engine::Vec3 world) {
    engine::SceneTree& t = Tree();
    const std::vector<bool>* passed = Loading::levelPassed ? &*Loading::levelPassed : nullptr;
    for (size_t i = 0; i < levelButtons.size(); ++i) {
        const engine::NodeRef b = levelButtons[i];
        const engine::Node* n = t.Get(b);
        if (!n || !n->activeSelf || !n->button || n->button->interactable)
            continue;
        const engine::Vec3 centre = t.WorldPosition(b);
        const engine::Vec3 scale = t.WorldScale(b);
        if (std::fabs(world.x - centre.x) > 0.5f * n->size.x * std::fabs(scale.x) ||
            std::fabs(world.y - centre.y) > 0.5f * n->size.y * std::fabs(scale.y))
            continue;
        // Levels open in order: the one to win first is the first not won.
        int first = static_cast<int>(i) + 1;
        if (passed) {
            for (size_t k = 1; k < passed->size(); ++k) {
                if (!(*passed)[k]) {
                    first = static_cast<int>(k);
                    break;
                }
            }
        }
        PlayAudioIfAllow();
        if (engine::Node* old = t.Get(shaking_); old && shakeFor_ > 0.0f)
            old->localPosition.x = shakeX_;
        shaking_ = b;
        shakeX_ = n->localPosition.x;
        shakeFor_ = kNoticeSeconds;
        if (t.Get(lockedNotice)) {
            t.SetActive(lockedNotice, true);
            if (t.ChildCount(lockedNotice) > 0) {
                if (engine::Node* text = t.Get(t.ChildAt(lockedNotice, 0)); text && text->label)
                    text->label->text = "Win level " + std::to_string(first) + " first";
            }
        }
        return true;
    }
    return false;
}

}  // namespace game
