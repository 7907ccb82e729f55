// The level curve's marks (curve.txt beside this file): which levels the map shows as hard. The
// curve's target rates are tune.py's to read; the generator only writes the marks into the catalogue.
//
// Format: `hard FIRST LAST EVERY` marks FIRST, FIRST + EVERY, ... up to LAST; `not-hard LEVEL...`
// takes the mark off the levels named (after the lines before it); lines of other kinds are the
// tuner's; `#` starts a comment.
#pragma once

#include <istream>
#include <set>
#include <string>

namespace levelgen {

/// The hard levels the curve marks; throws std::runtime_error naming `name` and the line at fault.
std::set<int> ParseHardLevels(std::istream& in, const std::string& name);

}  // namespace levelgen
