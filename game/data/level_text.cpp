/*
 * Reads and writes levels as plain text: a header line, then one line of 11 cell codes for each
 * row. The parser goes through the text once, line by line, and the row count in a header decides
 * how many of the following lines belong to that level. The first error drops every level read so
 * far and leaves one message with the file name and line number. The writers produce the same
 * form, with a blank line between levels that the reader skips.
 */
#include "game/data/level_text.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "engine/core/file_io.h"
#include "game/data/cell_codes.h"

namespace game {

namespace {

// The words are views into `line`, valid only as long as the text behind it. A run of spaces and
// tabs counts as one separator, and trailing ones add no empty word.
std::vector<std::string_view> SplitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start)
            words.push_back(line.substr(start, i - start));
    }
    return words;
}

/// A decimal number of at most 9 digits, no sign; -1 for anything else.
int ParseCount(std::string_view word) {
    // Nine digits reach 999999999 at most, which fits an int, so the conversion cannot overflow.
    if (word.empty() || word.size() > 9)
        return -1;
    int value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // Without the `end` test `12x` would pass as 12. from_chars accepts a leading minus, so
    // without the sign test `-0` would pass as 0.
    if (ec != std::errc() || end != word.data() + word.size() || word[0] == '-' || word[0] == '+')
        return -1;
    return value;
}

bool IsBlank(std::string_view line) {
    return SplitWords(line).empty();
}

// Holds the position in one text. `pos_` and `lineNumber_` only move forward, so an instance
// serves a single Run, and the text and file name must outlive it.
class Parser {
public:
    Parser(std::string_view text, std::string_view fileName) : text_(text), fileName_(fileName) {}

    LevelTextResult Run() {
        LevelTextResult result;
        std::string_view line;
        while (NextLine(line)) {
            if (IsBlank(line))
                continue;
            LevelBlock block;
            if (!ParseHeader(line, block) || !ParseRows(block)) {
                result.levels.clear();
                result.error = error_;
                return result;
            }
            result.levels.push_back(std::move(block));
        }
        return result;
    }

private:
    // Gives the next line without its `\n` or a `\r` before that, so Windows line ends read the
    // same. A final `\n` adds no empty line after it.
    bool NextLine(std::string_view& line) {
        if (pos_ >= text_.size())
            return false;
        std::size_t end = text_.find('\n', pos_);
        if (end == std::string_view::npos)
            end = text_.size();
        line = text_.substr(pos_, end - pos_);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // For a last line without a newline this is one past the text's size, which the `>=` test
        // above takes as the end.
        pos_ = end + 1;
        ++lineNumber_;
        return true;
    }

    // The result is always false, so a failed check can record its message and leave in one
    // statement.
    bool Fail(int line, const std::string& what) {
        std::ostringstream message;
        message << fileName_ << ':' << line << ": " << what;
        error_ = message.str();
        return false;
    }

    bool ParseHeader(std::string_view line, LevelBlock& block) {
        const auto words = SplitWords(line);
        // With `rows 3` and four rows below it, the fourth row lands here, and the message points
        // to the row count instead of a malformed header.
        if (words.size() == kLayoutColumns && ParseCount(words[0]) >= 0) {
            return Fail(lineNumber_,
                        "a row of codes where a header `level N shots S rows R` belongs (more rows "
                        "than the level's header says?)");
        }
        const bool hard = words.size() == 7 && words[6] == "hard";
        if ((words.size() != 6 && !hard) || words[0] != "level" || words[2] != "shots" ||
            words[4] != "rows") {
            return Fail(lineNumber_, "expected a header `level N shots S rows R`, maybe followed by `hard`");
        }
        block.hard = hard;
        block.level = ParseCount(words[1]);
        block.shots = ParseCount(words[3]);
        block.rows = ParseCount(words[5]);
        block.line = lineNumber_;
        // ParseCount gives -1 for anything that is not a count, so this one test refuses both `0`
        // and `x`; the two below work alike.
        if (block.level < 1)
            return Fail(lineNumber_, "the level number must be a whole number from 1 up");
        if (block.shots < 1)
            return Fail(lineNumber_, "the shot count must be a whole number from 1 up");
        if (block.rows < 1)
            return Fail(lineNumber_, "the row count must be a whole number from 1 up");
        return true;
    }

    bool ParseRows(LevelBlock& block) {
        for (int row = 0; row < block.rows; ++row) {
            std::string_view line;
            if (!NextLine(line)) {
                // No line is left to point at, so the message names the header's line.
                return Fail(block.line, "level " + std::to_string(block.level) + " ends after " +
                                            std::to_string(row) + " of its " + std::to_string(block.rows) +
                                            " rows");
            }
            const auto words = SplitWords(line);
            // Tested before the word count, or a level short of rows would be reported as a row
            // with 6 or 7 codes.
            if (!words.empty() && words[0] == "level") {
                return Fail(lineNumber_, "level " + std::to_string(block.level) + " has " +
                                             std::to_string(row) + " rows, its header says " +
                                             std::to_string(block.rows));
            }
            // A blank line inside a level has 0 words and fails here; blank lines are skipped only
            // before a header.
            if (words.size() != kLayoutColumns) {
                return Fail(lineNumber_, "expected 11 cell codes, found " + std::to_string(words.size()));
            }
            bool anyBubble = false;
            for (int col = 0; col < kLayoutColumns; ++col) {
                const int code = ParseCount(words[col]);
                if (code < 0)
                    return Fail(lineNumber_, "`" + std::string(words[col]) + "` is not a cell code");
                if (code > kMaxCellCode) {
                    return Fail(lineNumber_, "cell code " + std::to_string(code) + " is outside 0..21");
                }
                if (row % 2 == 1 && col == kLayoutColumns - 1 && code != 0) {
                    return Fail(lineNumber_,
                                "row " + std::to_string(row) + " is an odd row, so its column 10 must be 0");
                }
                anyBubble = anyBubble || code != 0;
                // Codes are stored row by row, 11 to a row, as LayoutView reads them: row 2,
                // column 3 is element 25. The range checks above make the narrowing lossless.
                block.cells.push_back(static_cast<unsigned char>(code));
            }
            if (!anyBubble)
                return Fail(lineNumber_, "row " + std::to_string(row) + " is empty");
        }
        return true;
    }

    std::string_view text_;
    std::string_view fileName_;
    std::size_t pos_ = 0;
    int lineNumber_ = 0;
    std::string error_;
};

}  // namespace

LevelTextResult ParseLevelText(std::string_view text, std::string_view fileName) {
    return Parser(text, fileName).Run();
}

LevelTextResult ReadLevelTextFile(const std::string& path) {
    const engine::FileRead file = engine::ReadRegularFile(path, kMaxLevelTextBytes);
    if (!file.ok()) {
        LevelTextResult result;
        result.error = path + ": cannot read" + (file.error.empty() ? "" : " (" + file.error + ")");
        return result;
    }
    return ParseLevelText(file.content, path);
}

// An empty view gives a header with `rows 0` and no rows, which the parser refuses to read back.
void WriteLevelBlock(std::ostream& out, int level, int shots, LayoutView layout, bool hard) {
    out << "level " << level << " shots " << shots << " rows " << layout.rows() << (hard ? " hard" : "")
        << '\n';
    for (int row = 0; row < layout.rows(); ++row) {
        for (int col = 0; col < kLayoutColumns; ++col) {
            if (col > 0)
                out << ' ';
            out << layout.cell(row, col);
        }
        out << '\n';
    }
}

void WriteLevelText(std::ostream& out, const std::vector<LevelBlock>& levels) {
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (i > 0)
            out << '\n';
        WriteLevelBlock(out, levels[i].level, levels[i].shots, levels[i].view(), levels[i].hard);
    }
}

}  // namespace game
