// Before changing this file read /work/main/CONTRIBUTING.md: the house rules (no reading of existing games of this kind, no naming of the design documents in code, lean tests).
#include "game/data/levels_command.h"

namespace game {

int PrintLevelStats(std::ostream& out) {
    out << "{}\n";
    return 1;
}

int PrintLevels(const std::string&, std::ostream&, std::ostream& err) {
    err << "the level catalogue is not built yet\n";
    return 1;
}

}  // namespace game
