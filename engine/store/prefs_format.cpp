/*
 * Turns a list of preference entries into lines of text and back. The writer escapes line feeds
 * everywhere and spaces in keys, which lets the reader split at plain line feeds and at the first
 * space after the kind letter before it undoes any escape. A wrong header rejects the whole text,
 * while a bad line costs only itself and adds a message to the problems.
 */
#include "engine/store/prefs_format.h"

#include <charconv>
#include <optional>

namespace engine {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

// escapeSpace is true for keys, which end at the first plain space; a value runs to the end of its
// line and can keep its spaces.
void AppendEscaped(std::string& out, std::string_view text, bool escapeSpace) {
    for (char c : text) {
        // Where char is signed, bytes from 0x80 up are negative and would pass the test for
        // control bytes below; UTF-8 text would then be escaped.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case ' ':
                out += escapeSpace ? "\\s" : " ";
                break;
            default:
                if (byte < 0x20 || byte == 0x7f) {
                    out += "\\x";
                    // The high half comes first: byte 0x1b becomes \x1b, from digits 1 and 11.
                    out += kHexDigits[byte >> 4];
                    out += kHexDigits[byte & 0xf];
                } else {
                    out += c;
                }
        }
    }
}

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Gives nullopt for an unknown or incomplete escape, which makes the whole line unreadable. Each
// escape shrinks to one byte, so the reserved size is enough.
std::optional<std::string> Unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // Steps onto the letter after the backslash; a backslash that ends the text has none.
        if (++i == text.size()) {
            return std::nullopt;
        }
        switch (text[i]) {
            case '\\':
                out += '\\';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 's':
                out += ' ';
                break;
            case 'x': {
                // i stands on the x, which counts as one of the three characters.
                if (text.size() - i < 3) {  // Needs two digits after the x.
                    return std::nullopt;
                }
                const int high = HexValue(text[i + 1]);
                const int low = HexValue(text[i + 2]);
                if (high < 0 || low < 0) {
                    return std::nullopt;
                }
                out += static_cast<char>(high * 16 + low);
                i += 2;
                break;
            }
            default:
                return std::nullopt;
        }
    }
    return out;
}

std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so "12a" is caught by stop != end; a
    // number outside int's range sets error.
    if (text.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

// One entry line without its line feed; nullopt when it does not read as one.
std::optional<PreferenceEntry> ParseEntry(std::string_view line) {
    // The length is tested first, so that both characters exist when they are read.
    if (line.size() < 2 || (line[0] != 'i' && line[0] != 's') || line[1] != ' ') {
        return std::nullopt;
    }
    const std::string_view rest = line.substr(2);
    // An empty key is valid: "i  5" has its second space at position 0 of rest and gives the key
    // "" with 5.
    const size_t space = rest.find(' ');
    if (space == std::string_view::npos) {
        return std::nullopt;
    }
    std::optional<std::string> key = Unescape(rest.substr(0, space));
    if (!key) {
        return std::nullopt;
    }
    const std::string_view value = rest.substr(space + 1);
    if (line[0] == 'i') {
        std::optional<int> number = ParseInt(value);
        if (!number) {
            return std::nullopt;
        }
        return PreferenceEntry{std::move(*key), *number};
    }
    std::optional<std::string> text = Unescape(value);
    if (!text) {
        return std::nullopt;
    }
    return PreferenceEntry{std::move(*key), std::move(*text)};
}

}  // namespace

std::string FormatPreferences(const std::vector<PreferenceEntry>& entries) {
    std::string out(kPrefsHeader);
    out += '\n';
    for (const auto& [key, value] : entries) {
        // Null for a text, so this pointer picks both the kind letter and how the value is
        // written.
        const int* number = std::get_if<int>(&value);
        out += number ? "i " : "s ";
        AppendEscaped(out, key, true);
        out += ' ';
        if (number) {
            out += std::to_string(*number);
        } else {
            AppendEscaped(out, std::get<std::string>(value), false);
        }
        out += '\n';
    }
    return out;
}

ParsedPreferences ParsePreferences(std::string_view text) {
    ParsedPreferences parsed;
    size_t lineEnd = text.find('\n');
    // The header needs its line feed and an exact match; a carriage return before the line feed
    // makes it fail.
    if (lineEnd == std::string_view::npos || text.substr(0, lineEnd) != kPrefsHeader) {
        return parsed;
    }
    parsed.recognised = true;
    int lineNumber = 1;
    // A text that ends with a line feed leaves start equal to the size, so no empty last line is
    // reported.
    for (size_t start = lineEnd + 1; start < text.size(); start = lineEnd + 1) {
        ++lineNumber;
        lineEnd = text.find('\n', start);
        const bool cut = lineEnd == std::string_view::npos;
        if (cut) {
            lineEnd = text.size();
        }
        const std::string_view line = text.substr(start, lineEnd - start);
        const std::string name = "line " + std::to_string(lineNumber);
        // Tested before the cut case, so an overlong last line is dropped even if it is a text.
        if (line.size() > kMaxPrefsLineBytes) {
            parsed.problems.push_back(name + " is longer than " + std::to_string(kMaxPrefsLineBytes) +
                                      " bytes and was skipped");
            continue;
        }
        if (cut) {
            // A cut inside an escape, such as a lone final backslash, fails to parse, and the text
            // is skipped rather than kept.
            std::optional<PreferenceEntry> entry = ParseEntry(line);
            if (entry && std::holds_alternative<std::string>(entry->second)) {
                parsed.problems.push_back(name +
                                          " is cut short (no line end); its text is kept as far as it goes");
                parsed.entries.push_back(std::move(*entry));
            } else {
                parsed.problems.push_back(name + " is cut short (no line end) and was skipped");
            }
            break;
        }
        std::optional<PreferenceEntry> entry = ParseEntry(line);
        if (entry) {
            // Repeated keys all stay in the list, in file order; MemoryStore::ReplaceEntries then
            // lets the later one win.
            parsed.entries.push_back(std::move(*entry));
        } else {
            parsed.problems.push_back("line " + std::to_string(lineNumber) +
                                      " is not an entry and was skipped");
        }
    }
    return parsed;
}

}  // namespace engine
