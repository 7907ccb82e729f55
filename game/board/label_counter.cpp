// The shots left: the count as play changes it, and the label counter that counts between two values
// in half a second.
#include <algorithm>
#include <string>

#include "engine/core/math.h"
#include "engine/scene/engine_context.h"
#include "engine/scene/scene_tree.h"
#include "engine/tasks/awaitables.h"
#include "game/board/launcher.h"

namespace game::board {

engine::Task DecrementText(const Services& sv, int currentValue, int targetValue) {
    float time = 0.0f;
    while (true) {
        if (time >= 0.5f) {
            sv.SetText(kShotsText, std::to_string(targetValue));
            co_return;
        }
        const float f = engine::Clamp01(2.0f * time);
        const float shown =
            static_cast<float>(currentValue) + f * static_cast<float>(targetValue - currentValue);
        sv.SetText(kShotsText, std::to_string(engine::RoundHalfEven(shown)));
        time += sv.Context().time.deltaTime;
        co_await engine::NextFrame();
    }
}

void AddShots(LauncherPart& launcher, const Services& sv, int change) {
    launcher.BubbleCount = std::max(0, launcher.BubbleCount + change);
    sv.SetText(kShotsText, std::to_string(launcher.BubbleCount));
}

}  // namespace game::board
