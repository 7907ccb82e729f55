#include "game/data/bubble_layout_data.h"

#include "game/data/level_table.h"

namespace game {

namespace {
bool InCatalogue(int level) {
    return level >= BubbleLayoutData::kFirstLevel && level <= BubbleLayoutData::kLastLevel;
}
}  // namespace

LayoutView BubbleLayoutData::GetLayoutData(int level) {
    if (!InCatalogue(level))
        return {};
    const level_table::LevelEntry& entry = level_table::kLevels[level - 1];
    return LayoutView(level_table::kCells + entry.offset, entry.rows);
}

int BubbleLayoutData::GetLevelBubbleCount(int level) {
    return InCatalogue(level) ? level_table::kLevels[level - 1].shots : 0;
}

bool BubbleLayoutData::IsHardLevel(int level) {
    return InCatalogue(level) && level_table::kLevels[level - 1].hard;
}

}  // namespace game
