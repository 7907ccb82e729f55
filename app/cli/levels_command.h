// The `bubblewall-cli levels` command: statistics and listings of the level catalogue.
#pragma once

#include <ostream>
#include <string>

namespace app {

/// Prints the catalogue's statistics as one JSON object. Returns the exit status.
int PrintLevelStats(std::ostream& out);

/// Prints level `which` ("N" or "all") as `level N shots S rows R` and its rows. Returns the exit
/// status; a level outside 1..2160 or a word other than "all" is an error on `err`.
int PrintLevels(const std::string& which, std::ostream& out, std::ostream& err);

/// Prints the board code of level `which` ("N", one line: the code) or of every level ("all", one
/// line per level: N and its code). Errors as PrintLevels.
int PrintLevelCodes(const std::string& which, std::ostream& out, std::ostream& err);

}  // namespace app
