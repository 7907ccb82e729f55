// The hint in play: the "Hint" button (and the H key) buys, for the loaded bubble, the planner's best
// aim (game/bot/hint.h), shown as a ghost guide line with a ring on the cell it lands in. It shoots
// nothing, and the player may aim elsewhere. It never plans while the controller's handling is off;
// asked for then (a shot in flight, the board sliding in), it waits for the aim to come back. It is
// paid when it shows, so a hint that never shows costs nothing; without the coins the coins notice
// shows instead. It goes when the shot is fired or the loaded bubble changes (a swap, a prop).
#pragma once

#include <string>
#include <vector>

#include "engine/scene/components.h"
#include "engine/scene/node_ref.h"
#include "game/bot/hint.h"
#include "game/scenes/game_explorer.h"

namespace game::scenes {

/// Coins a hint costs: half the cheapest prop (200), since a prop changes the board and a hint only
/// advises one shot; the same as the smallest coin reward but one (100), so a hint is a real choice
/// but within reach of every player.
inline constexpr int kHintPrice = 100;

class HintGuide : public engine::Behaviour {
public:
    enum class State { kNone, kWaiting, kShown };

    GameExplorer* game = nullptr;
    engine::NodeRef dotTemplate;     ///< the ghost line's dot
    engine::NodeRef markerTemplate;  ///< the ring on the landing cell

    /// The button's and the key's handler: asks for a hint (see above).
    void Ask();
    void Update() override;

    State state() const { return state_; }
    /// The hint shown (or last shown); meaningful while state() is kShown.
    const bot::Hint& hint() const { return hint_; }
    /// The ghost line's dots and the landing ring, while shown.
    const std::vector<engine::NodeRef>& dots() const { return dots_; }
    engine::NodeRef marker() const { return marker_; }

    /// "none", "waiting" or "shown", as the dump says it.
    static const char* StateName(State state);

private:
    void Show();
    void Hide();

    State state_ = State::kNone;
    bot::Hint hint_;
    engine::NodeRef hintedBubble_;  ///< the loaded bubble the hint was for
    int shotsWhenShown_ = 0;
    std::vector<engine::NodeRef> dots_;
    engine::NodeRef marker_;
};

}  // namespace game::scenes
