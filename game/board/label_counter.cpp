// The shots left: the count as play changes it, and the label counter that counts between two values
// in half a second.
#include <algorithm>
#include <string>

#include "engine/core/math.h"
#include "engine/scene/engine_context.h"
#include "engine/scene/scene_tree.h"
#include "engine/tasks/awaitables.h"
#include "game/board/game_explorer.h"

namespace game {

engine::Task GameExplorer::DecrementText(int currentValue, int targetValue) {
    float time = 0.0f;
    while (true) {
        if (time >= 0.5f) {
            SetText(kShotsText, std::to_string(targetValue));
            co_return;
        }
        const float f = engine::Clamp01(2.0f * time);
        const float shown =
            static_cast<float>(currentValue) + f * static_cast<float>(targetValue - currentValue);
        SetText(kShotsText, std::to_string(engine::RoundHalfEven(shown)));
        time += Context().time.deltaTime;
        co_await engine::NextFrame();
    }
}

void GameExplorer::AddShots(int change) {
    launcher.BubbleCount = std::max(0, launcher.BubbleCount + change);
    SetText(kShotsText, std::to_string(launcher.BubbleCount));
}

}  // namespace game
