// A catalogue level as a layout override, with a shot count of the test's choosing.
#pragma once

#include <memory>

#include "game/data/bubble_layout_data.h"
#include "game/scenes/game_explorer.h"

namespace testsupport {

inline std::shared_ptr<game::LevelLayoutOverride> CatalogueLayout(int level, int shots) {
    const game::LayoutView v = game::BubbleLayoutData::GetLayoutData(level);
    auto layout = std::make_shared<game::LevelLayoutOverride>();
    layout->cells.assign(v.data(), v.data() + v.size());
    layout->rows = v.rows();
    layout->shots = shots;
    return layout;
}

}  // namespace testsupport
