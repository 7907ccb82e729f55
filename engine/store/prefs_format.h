// The text form of a whole preference store, shared by the file and browser back ends.
//
// Plain and diffable: a header line, then one entry per line in key order.
//
//     bubblewall-prefs 1
//     i GoldCounter 1000
//     s LevelPassed 0:False,1:False,2:False,
//     s greeting two\slines:\nhello
//
// - The first line is exactly "bubblewall-prefs 1". Any other first line means the text is not a store
//   of this version and nothing in it is read.
// - Every line ends with "\n", the last one too: a last line without it was cut short. A cut int is
//   skipped (a cut "1000" would read as a smaller number); a cut text is kept as far as it goes, so a
//   reader that knows its form keeps its complete parts (a level record keeps its complete entries).
// - A line longer than kMaxPrefsLineBytes is not what this game writes: it is skipped, not carried on.
// - An entry line is a kind letter, one space, the escaped key, one space, the value:
//   "i" for an int, written in decimal with an optional "-" and within the 32-bit range;
//   "s" for a text, escaped, running to the end of the line.
// - Escapes, the same in keys and texts: "\\" backslash, "\n" line feed, "\r" carriage return, "\t" tab,
//   "\s" space, "\xHH" any byte (two hex digits). The writer escapes the backslash, bytes below 0x20 and
//   0x7F, and spaces in keys only; every other byte, UTF-8 included, is written as it is.
// - A line that does not read this way is skipped and named in `problems`; the other lines still count.
//   When a key appears twice, the later line wins.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/store/preference_store.h"

namespace engine {

/// The header line, without its line feed.
inline constexpr std::string_view kPrefsHeader = "bubblewall-prefs 1";

/// The longest line read, its line feed left out: a full level record's line is about 110 KB.
inline constexpr size_t kMaxPrefsLineBytes = 256u << 10;

/// The whole text of a store holding `entries`, in the order given.
std::string FormatPreferences(const std::vector<PreferenceEntry>& entries);

struct ParsedPreferences {
    /// False when the header is missing or wrong: then `entries` is empty.
    bool recognised = false;
    std::vector<PreferenceEntry> entries;
    /// One message per skipped line, naming its line number (the header is line 1).
    std::vector<std::string> problems;
};

/// Reads a text written by FormatPreferences, skipping the lines it cannot read.
ParsedPreferences ParsePreferences(std::string_view text);

}  // namespace engine
