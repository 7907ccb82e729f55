// Board codes and links: every catalogue board comes back byte for byte, and any text that is not a
// code the game made is refused with a message that says what is wrong.
#include "game/data/board_code.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "game/data/board_link.h"
#include "game/data/bubble_layout_data.h"

namespace game {
namespace {

// The 64 characters of URL-safe base64; a character's index is its 6-bit value.
constexpr const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

/// A code made by hand, with a checksum computed by zlib: lets a test build well-formed codes that
/// hold what the game would never write.
std::string HandMadeCode(std::vector<unsigned char> bytes) {
    // The checksum runs over the four prefix characters and then the payload, so it ties the bytes
    // to the version as well. The second call continues from the first one's result.
    uLong crc = crc32(0L, reinterpret_cast<const Bytef*>("BW1-"), 4);
    crc = crc32(crc, bytes.data(), static_cast<uInt>(bytes.size()));
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<unsigned char>(crc >> shift));
    std::string out = "BW1-";
    unsigned buffer = 0;
    int bits = 0;
    // Bits wait in buffer until six are there. It is not cleared: older bits move up and out of
    // the unsigned, and the mask with 63 picks the wanted six.
    for (unsigned char byte : bytes) {
        buffer = (buffer << 8) | byte;
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            out.push_back(kAlphabet[(buffer >> bits) & 63u]);
        }
    }
    // Left-over bits go at the top of one last character, with zeros below them and no = sign. A
    // one-row code has 3 + 7 + 4 = 14 bytes, or 112 bits: 18 characters with 4 bits over, so 19
    // after the prefix.
    if (bits > 0)
        out.push_back(kAlphabet[(buffer << (6 - bits)) & 63u]);
    return out;
}

/// Header bytes and then the cells of a 2-row board (21 stored cells), packed 5 bits each.
std::vector<unsigned char> TwoRowPayload(int rows, int shots, const std::vector<int>& cells) {
    // Shots take two bytes, high byte first. Nothing is checked here, so a test can claim 200 rows
    // over the cells of two.
    std::vector<unsigned char> bytes = {static_cast<unsigned char>(rows),
                                        static_cast<unsigned char>(shots >> 8),
                                        static_cast<unsigned char>(shots & 0xFF)};
    std::size_t bit = 0;
    // Rounded up to whole bytes: 21 cells are 105 bits, so 14 bytes, and the 7 bits left over stay
    // 0.
    std::vector<unsigned char> packed((cells.size() * 5 + 7) / 8, 0);
    for (int code : cells) {
        // High bit first, with bit running on across byte borders: the second cell takes bits 5 to
        // 9 and so lies in two bytes. Five bits hold up to 31, which lets the tests pack codes
        // above 21.
        for (int i = 4; i >= 0; --i, ++bit) {
            if ((code >> i) & 1)
                packed[bit / 8] |= static_cast<unsigned char>(0x80u >> (bit % 8));
        }
    }
    bytes.insert(bytes.end(), packed.begin(), packed.end());
    return bytes;
}

std::vector<int> Cells(int first, int rest) {
    // 11 cells of row 0 and 10 of row 1; an odd row's column 10 is not stored.
    std::vector<int> cells(21, rest);
    cells[0] = first;
    return cells;
}

TEST(BoardCode, EveryCatalogueBoardComesBackByteForByteFromItsCodeAndItsLink) {
    std::size_t longest = 0;
    for (int level = BubbleLayoutData::kFirstLevel; level <= BubbleLayoutData::kLastLevel; ++level) {
        const LayoutView board = BubbleLayoutData::GetLayoutData(level);
        const int shots = BubbleLayoutData::GetLevelBubbleCount(level);
        const std::string code = EncodeBoardCode(board, shots);
        // The message is evaluated only when the assertion fails, so FindBoardFault is
        // dereferenced only when there should be a fault to report.
        ASSERT_FALSE(code.empty()) << "level " << level << ": " << FindBoardFault(board, shots)->message;
        longest = std::max(longest, code.size());

        const BoardCodeResult decoded = DecodeBoardCode(code);
        ASSERT_TRUE(decoded.ok()) << "level " << level << ": " << decoded.error;
        EXPECT_TRUE(SameLayout(decoded.view(), board)) << "level " << level;
        EXPECT_EQ(decoded.shots, shots) << "level " << level;

        for (const BoardLinkKind kind : {BoardLinkKind::Edit, BoardLinkKind::Play}) {
            // The base address already carries a fragment, which has to be replaced, not added to.
            const std::string link = MakeBoardLink("https://example.test/bubblewall/#old", kind, code);
            const BoardLink parsed = ParseBoardLink(link);
            ASSERT_EQ(parsed.kind, kind) << link;
            const BoardCodeResult fromLink = DecodeBoardCode(parsed.code);
            ASSERT_TRUE(fromLink.ok()) << "level " << level << ": " << fromLink.error;
            EXPECT_TRUE(SameLayout(fromLink.view(), board)) << "level " << level;
            EXPECT_EQ(fromLink.shots, shots);
        }
    }
    // Longer text is refused as too long, so the limit must leave room for the longest real code.
    EXPECT_LE(longest, MaxBoardCodeLength());
}

TEST(BoardCode, RefusesEveryTextThatIsNotAWholeCodeOfAPlayableBoard) {
    const std::string good = EncodeBoardCode(BubbleLayoutData::GetLayoutData(37), 24);
    std::string flipped = good;
    // The new character is in the alphabet and sure to differ, so it is the checksum that has to
    // catch it.
    flipped[10] = flipped[10] == 'A' ? 'B' : 'A';
    std::string badChar = good;
    // Index 12 is position 13 in the message, which counts characters from one; rows and columns
    // in the messages count from 0.
    badChar[12] = '+';
    // Index 19 is row 1, column 8, since row 0 takes the first 11. Above it are columns 8 and 9 of
    // row 0, both empty.
    const std::vector<int> hangs = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0};
    std::vector<int> firstRowOnly(21, 0);
    std::fill(firstRowOnly.begin(), firstRowOnly.begin() + 11, 1);
    std::vector<unsigned char> padded = TwoRowPayload(2, 20, Cells(1, 1));
    // The bit is set before HandMadeCode computes the checksum, so the checksum matches and the
    // padding rule has to refuse the code.
    padded.back() |= 1;  // 21 cells x 5 bits leave 3 bits of padding in the last byte

    struct Case {
        const char* what;
        std::string text;
        const char* message;
        std::optional<GridCell> cell;
    };
    // The case with bytes missing claims 3 rows, which is 32 cells, 160 bits or 20 bytes, but
    // brings 14. A cell is expected just where the fault has one place on the board.
    const std::vector<Case> cases = {
        {"empty", "  \n", "is empty", std::nullopt},
        {"level text", "level 1 shots 3 rows 2", "not a board code", std::nullopt},
        {"another version", "BW2-" + good.substr(4), "version 2", std::nullopt},
        {"a character outside the alphabet", badChar, "position 13", std::nullopt},
        {"one changed character", flipped, "checksum", std::nullopt},
        {"cut short", good.substr(0, good.size() - 9), "cut short", std::nullopt},
        {"only the prefix", "BW1-", "cut short", std::nullopt},
        {"oversized", "BW1-" + std::string(MaxBoardCodeLength(), 'A'), "too long", std::nullopt},
        {"one row", HandMadeCode(TwoRowPayload(1, 20, std::vector<int>(11, 1))), "1 rows", std::nullopt},
        {"200 rows", HandMadeCode(TwoRowPayload(200, 20, Cells(1, 1))), "200 rows", std::nullopt},
        {"bytes missing for its rows", HandMadeCode(TwoRowPayload(3, 20, Cells(1, 1))), "does not fit",
         std::nullopt},
        {"padding bits set", HandMadeCode(padded), "padding", std::nullopt},
        {"no shots", HandMadeCode(TwoRowPayload(2, 0, Cells(1, 1))), "shot count 0", std::nullopt},
        {"too many shots", HandMadeCode(TwoRowPayload(2, 201, Cells(1, 1))), "shot count 201", std::nullopt},
        {"code 22", HandMadeCode(TwoRowPayload(2, 20, Cells(22, 1))), "cell code 22", GridCell{0, 0}},
        {"code 31", HandMadeCode(TwoRowPayload(2, 20, Cells(1, 31))), "cell code 31", GridCell{0, 1}},
        {"empty second row", HandMadeCode(TwoRowPayload(2, 20, firstRowOnly)), "row 1 is empty",
         GridCell{1, 0}},
        {"floating bubble", HandMadeCode(TwoRowPayload(2, 20, hangs)), "row 1, column 8 hangs from nothing",
         GridCell{1, 8}},
    };
    for (const Case& c : cases) {
        const BoardCodeResult result = DecodeBoardCode(c.text);
        EXPECT_FALSE(result.ok()) << c.what;
        EXPECT_NE(result.error.find(c.message), std::string::npos) << c.what << ": " << result.error;
        EXPECT_EQ(result.cell, c.cell) << c.what;
        EXPECT_TRUE(result.cells.empty()) << c.what;
    }
}

TEST(BoardCode, ReadsAHandMadeCodeAndIgnoresSpaceAroundIt) {
    // 200 shots and code 21 are the highest accepted; 201 and 22 are refused above.
    const std::string code = HandMadeCode(TwoRowPayload(2, 200, Cells(21, 1)));
    const BoardCodeResult result = DecodeBoardCode(" \t" + code + "\r\n");
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.rows, 2);
    EXPECT_EQ(result.shots, 200);
    EXPECT_EQ(result.view().cell(0, 0), 21);
    EXPECT_EQ(result.view().cell(1, 9), 1);
    EXPECT_EQ(result.view().cell(1, 10), 0);
    // The encoder has to give the same text back, so it agrees with the hand-made code down to the
    // checksum.
    EXPECT_EQ(EncodeBoardCode(result.view(), result.shots), code);
}

TEST(BoardCode, MakesNoCodeForABoardThatBreaksARule) {
    std::vector<unsigned char> cells(22, 1);
    cells[21] = 0;
    // The valid board comes first, so that each empty code below is due to the one thing changed.
    EXPECT_FALSE(EncodeBoardCode(LayoutView(cells.data(), 2), 20).empty());
    EXPECT_TRUE(EncodeBoardCode(LayoutView(cells.data(), 2), 0).empty());
    EXPECT_TRUE(EncodeBoardCode(LayoutView(cells.data(), 1), 20).empty());
    cells[21] = 3;  // an odd row's column 10
    EXPECT_TRUE(EncodeBoardCode(LayoutView(cells.data(), 2), 20).empty());
}

TEST(BoardLink, ReadsOnlyABoardOrPlayFragment) {
    struct Case {
        const char* address;
        BoardLinkKind kind;
        const char* code;
    };
    // The key must be board or play in full: boards is not read, nor is a board in the query. A
    // missing # is accepted. An empty code still counts as a play link, since the parser does not
    // judge the code.
    const Case cases[] = {
        {"https://example.test/game/#board=BW1-abc", BoardLinkKind::Edit, "BW1-abc"},
        {"https://example.test/game/index.html?x=1#play=BW1-abc", BoardLinkKind::Play, "BW1-abc"},
        {"#play=", BoardLinkKind::Play, ""},
        {"board=BW1-x", BoardLinkKind::Edit, "BW1-x"},
        {"https://example.test/game/", BoardLinkKind::None, ""},
        {"https://example.test/game/?board=BW1-abc", BoardLinkKind::None, ""},
        {"https://example.test/#boards=BW1-abc", BoardLinkKind::None, ""},
        {"https://example.test/#level=3", BoardLinkKind::None, ""},
    };
    for (const Case& c : cases) {
        const BoardLink link = ParseBoardLink(c.address);
        EXPECT_EQ(link.kind, c.kind) << c.address;
        EXPECT_EQ(link.code, c.code) << c.address;
    }
    EXPECT_EQ(MakeBoardLink("https://example.test/g/#play=old", BoardLinkKind::Edit, "BW1-x"),
              "https://example.test/g/#board=BW1-x");
    EXPECT_EQ(MakeBoardLink("https://example.test/g/#play=old", BoardLinkKind::None, "BW1-x"),
              "https://example.test/g/");
}

}  // namespace
}  // namespace game
