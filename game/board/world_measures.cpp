#include "game/board/world_measures.h"

namespace game {

void ScaleWorldMeasures(GridPart& grid, float factor) {
    grid.bombRadius *= factor;
    grid.bubbleRadius *= factor;
    grid.yDiff *= factor;
    grid.yLowest *= factor;
    grid.minY *= factor;
}

}  // namespace game
