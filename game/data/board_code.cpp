/*
 * Packs a board and its shot count into bytes, seals them with a checksum and writes them as
 * base64 text, and reads such text back. Encoding and decoding share the size helpers, the bit
 * order and the walk over the grid, so a change to one side must be made on the other. Decoding
 * goes from cheap checks to costly ones: length, prefix, characters, checksum, sizes, padding and
 * last the board's own rules. A failure at any step returns a result that carries a message
 * instead of cells.
 */
#include "game/data/board_code.h"

#include <array>
#include <cstdint>

namespace game {

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr int kBitsPerCell = 5;
constexpr std::size_t kHeaderBytes = 3;
constexpr std::size_t kChecksumBytes = 4;

/// Cells stored for a board of `rows` rows: odd rows leave out their column 10.
std::size_t StoredCells(int rows) {
    // Rows count from 0, so rows / 2 of them are odd. Example: 19 rows give 209 - 9 = 200 cells.
    return static_cast<std::size_t>(rows) * kLayoutColumns - static_cast<std::size_t>(rows / 2);
}

// Adding 7 before dividing rounds the cell bits up to whole bytes. Example: 19 rows take 3 + 125 +
// 4 = 132 bytes.
std::size_t PayloadBytes(int rows) {
    return kHeaderBytes + (StoredCells(rows) * kBitsPerCell + 7) / 8 + kChecksumBytes;
}

// Rounds up, with no padding characters: 1 byte takes 2 characters, 2 take 3, 3 take 4, and 132
// take 176.
std::size_t Base64Length(std::size_t bytes) {
    return (bytes * 4 + 2) / 3;
}

// Covers the prefix and then the first `count` bytes, so the stored checksum itself stays out of
// the sum.
std::uint32_t Crc32(std::string_view prefix, const std::vector<unsigned char>& bytes, std::size_t count) {
    std::uint32_t crc = 0xFFFFFFFFu;
    auto add = [&crc](unsigned char byte) {
        crc ^= byte;
        // The subtraction makes a mask of all ones when the low bit is set and zero otherwise,
        // which applies the polynomial without a branch.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    };
    for (const char c : prefix) add(static_cast<unsigned char>(c));
    for (std::size_t i = 0; i < count; ++i) add(bytes[i]);
    return ~crc;
}

std::string Base64(const std::vector<unsigned char>& bytes) {
    std::string out;
    out.reserve(Base64Length(bytes.size()));
    std::uint32_t buffer = 0;
    int bits = 0;
    for (const unsigned char byte : bytes) {
        // Old bits may stay above the live ones and finally shift out; the mask by 63 below keeps
        // them out of each character.
        buffer = (buffer << 8) | byte;
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            out.push_back(kAlphabet[(buffer >> bits) & 63u]);
        }
    }
    // One or two bytes left over from a group of three leave 2 or 4 bits; they move to the top of
    // a last character with zeros below, which the decoder checks.
    if (bits > 0)
        out.push_back(kAlphabet[(buffer << (6 - bits)) & 63u]);
    return out;
}

// The inverse of kAlphabet: the two must change together. Gives -1 for a character outside it.
int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '-')
        return 62;
    if (c == '_')
        return 63;
    return -1;
}

std::string_view Trim(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

BoardCodeResult Refuse(std::string message) {
    BoardCodeResult result;
    result.error = std::move(message);
    return result;
}

/// Writes the low `count` bits of `value` at bit `at` of `bytes`, high bit first.
void PutBits(std::vector<unsigned char>& bytes, std::size_t at, unsigned value, int count) {
    // Bits are only ever set, not cleared, so the target must start at zero. Example: value 5 in 5
    // bits at bit 24 sets bits 26 and 28, making byte 3 equal 0x28.
    for (int i = count - 1; i >= 0; --i, ++at) {
        if ((value >> i) & 1u)
            bytes[at / 8] |= static_cast<unsigned char>(0x80u >> (at % 8));
    }
}

// Does no bounds check, so the caller must know the bits exist. A count of 0 gives 0.
unsigned GetBits(const std::vector<unsigned char>& bytes, std::size_t at, int count) {
    unsigned value = 0;
    for (int i = 0; i < count; ++i, ++at) value = (value << 1) | ((bytes[at / 8] >> (7 - at % 8)) & 1u);
    return value;
}

}  // namespace

std::size_t MaxBoardCodeLength() {
    return kBoardCodePrefix.size() + Base64Length(PayloadBytes(kMaxBoardRows));
}

std::string EncodeBoardCode(LayoutView cells, int shots) {
    if (FindBoardFault(cells, shots))
        return {};
    const int rows = cells.rows();
    std::vector<unsigned char> bytes(PayloadBytes(rows), 0);
    bytes[0] = static_cast<unsigned char>(rows);
    bytes[1] = static_cast<unsigned char>(shots >> 8);
    bytes[2] = static_cast<unsigned char>(shots & 0xFF);
    std::size_t bit = kHeaderBytes * 8;
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < kLayoutColumns; ++col) {
            // Skipped cells take no bits and leave no mark. The decoder must skip the same cells
            // in the same order, and StoredCells must count the same ones, or every later cell
            // shifts.
            if (!IsGridCell(rows, row, col))
                continue;
            PutBits(bytes, bit, static_cast<unsigned>(cells.cell(row, col)), kBitsPerCell);
            bit += kBitsPerCell;
        }
    }
    const std::size_t body = bytes.size() - kChecksumBytes;
    const std::uint32_t crc = Crc32(kBoardCodePrefix, bytes, body);
    for (std::size_t i = 0; i < kChecksumBytes; ++i)
        bytes[body + i] = static_cast<unsigned char>(crc >> (24 - 8 * i));
    return std::string(kBoardCodePrefix) + Base64(bytes);
}

bool LooksLikeBoardCode(std::string_view text) {
    text = Trim(text);
    // Any digit will do here, so that DecodeBoardCode can answer a code of another version with a
    // message naming that version.
    return text.size() >= 3 && text[0] == 'B' && text[1] == 'W' && text[2] >= '0' && text[2] <= '9';
}

BoardCodeResult DecodeBoardCode(std::string_view text) {
    // Trimming is bounded too: only the ends are looked at, and overlong text is refused next.
    text = Trim(text);
    if (text.empty())
        return Refuse("the board code is empty: paste a code that starts with " +
                      std::string(kBoardCodePrefix));
    // Comes before the loop over the digits, so the work and memory below are bounded whatever was
    // pasted.
    if (text.size() > MaxBoardCodeLength()) {
        return Refuse("the board code is too long (" + std::to_string(text.size()) +
                      " characters; the longest board code has " + std::to_string(MaxBoardCodeLength()) +
                      "): copy only the code");
    }
    if (!LooksLikeBoardCode(text)) {
        return Refuse("this is not a board code: a board code starts with " + std::string(kBoardCodePrefix));
    }
    if (text.substr(0, kBoardCodePrefix.size()) != kBoardCodePrefix) {
        // Reads at most six digits, positions 2 to 7, which keeps the message short. Example:
        // `BW12-` gives version 12.
        std::size_t end = 2;
        while (end < text.size() && end < 8 && text[end] >= '0' && text[end] <= '9') ++end;
        return Refuse("this board code is of version " + std::string(text.substr(2, end - 2)) +
                      "; this game reads codes of version 1 (" + std::string(kBoardCodePrefix) +
                      "...): make the code again with this game");
    }
    const std::string_view digits = text.substr(kBoardCodePrefix.size());
    std::vector<unsigned char> bytes;
    bytes.reserve(digits.size() * 3 / 4);
    std::uint32_t buffer = 0;
    int bits = 0;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const int value = Base64Value(digits[i]);
        if (value < 0) {
            // Positions count from 1 and include the prefix, measured in the trimmed text.
            return Refuse("the board code holds a character no code has, at position " +
                          std::to_string(kBoardCodePrefix.size() + i + 1) + ": copy the whole code again");
        }
        // At most 12 bits are live here, 6 left over and 6 new, so keeping 16 loses nothing still
        // needed.
        buffer = ((buffer << 6) | static_cast<std::uint32_t>(value)) & 0xFFFFu;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<unsigned char>(buffer >> bits));
        }
    }
    // One leftover digit cannot end a code, and the bits below the last byte are always zero.
    const bool cleanEnd = bits < 6 && (buffer & ((1u << bits) - 1u)) == 0;
    // The size check also keeps `body` from wrapping below zero and makes sure that the three
    // header bytes can be read.
    if (bytes.size() < kHeaderBytes + kChecksumBytes || !cleanEnd)
        return Refuse("the board code is cut short: copy the whole code again");
    const std::size_t body = bytes.size() - kChecksumBytes;
    std::uint32_t stored = 0;
    for (std::size_t i = 0; i < kChecksumBytes; ++i) stored = (stored << 8) | bytes[body + i];
    if (stored != Crc32(kBoardCodePrefix, bytes, body)) {
        return Refuse(
            "the board code is damaged or cut short (its checksum does not match): copy the whole code "
            "again");
    }
    const int rows = bytes[0];
    const int shots = bytes[1] << 8 | bytes[2];
    if (rows < kMinBoardRows || rows > kMaxBoardRows) {
        return Refuse("the board code says " + std::to_string(rows) + " rows; a board has " +
                      std::to_string(kMinBoardRows) + " to " + std::to_string(kMaxBoardRows));
    }
    // The size must match exactly before any cell is read, since GetBits trusts its position.
    if (bytes.size() != PayloadBytes(rows)) {
        return Refuse("the board code's length does not fit its " + std::to_string(rows) +
                      " rows: it was not made by this game");
    }
    BoardCodeResult result;
    result.rows = rows;
    result.shots = shots;
    // Starting from zero leaves column 10 of the odd rows empty, as the loop below passes over it.
    result.cells.assign(static_cast<std::size_t>(rows) * kLayoutColumns, 0);
    std::size_t bit = kHeaderBytes * 8;
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < kLayoutColumns; ++col) {
            if (!IsGridCell(rows, row, col))
                continue;
            result.cells[static_cast<std::size_t>(row) * kLayoutColumns + col] =
                static_cast<unsigned char>(GetBits(bytes, bit, kBitsPerCell));
            bit += kBitsPerCell;
        }
    }
    // Refusing set padding bits leaves a board and shot count just one valid spelling. Example: 79
    // rows end at bit 4174 of 4176, so 2 bits are checked; 19 rows fill their bytes and check
    // none.
    const std::size_t cellEnd = kHeaderBytes * 8 + StoredCells(rows) * kBitsPerCell;
    if (GetBits(bytes, cellEnd, static_cast<int>(body * 8 - cellEnd)) != 0)
        return Refuse("the board code's padding is not zero: it was not made by this game");
    // A matching checksum only shows that the text is whole, so the board goes through the same
    // rules as in EncodeBoardCode. The refusal keeps the cell but drops the decoded board.
    if (auto fault = FindBoardFault(result.view(), shots)) {
        BoardCodeResult refused = Refuse("the board code's board cannot be played: " + fault->message);
        refused.cell = fault->cell;
        return refused;
    }
    return result;
}

}  // namespace game
