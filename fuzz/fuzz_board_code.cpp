// The board code reader (pasted codes, links, `--layout`): any text is read or refused with a
// message, a code that is read names a playable board, and writing that board gives the same code
// back, so no two codes stand for one board. The editor's paste reader (a code or a level text)
// gives a playable board or a message too, and its board's level text reads back the same.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/data/board_code.h"
#include "game/data/board_link.h"
#include "game/data/board_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const game::BoardCodeResult result = game::DecodeBoardCode(text);
    if (!result.ok()) {
        if (!result.cells.empty() ||
            (result.cell && !game::IsGridCell(game::kMaxBoardRows, result.cell->row, result.cell->col)))
            std::abort();
    } else {
        if (game::FindBoardFault(result.view(), result.shots))
            std::abort();
        std::string_view trimmed = text;
        while (!trimmed.empty() && (trimmed.front() == ' ' || trimmed.front() == '\t' ||
                                    trimmed.front() == '\r' || trimmed.front() == '\n'))
            trimmed.remove_prefix(1);
        const std::string again = game::EncodeBoardCode(result.view(), result.shots);
        if (again.empty() || trimmed.substr(0, again.size()) != again)
            std::abort();
    }
    const game::BoardCodeResult pasted = game::ReadBoardText(text);
    if (!pasted.ok() && !pasted.cells.empty())
        std::abort();
    if (pasted.ok()) {
        if (game::FindBoardFault(pasted.view(), pasted.shots))
            std::abort();
        const game::BoardCodeResult back =
            game::ReadBoardText(game::BoardLevelText(pasted.view(), pasted.shots));
        if (!back.ok() || back.cells != pasted.cells || back.shots != pasted.shots)
            std::abort();
    }
    // The same text as a link's fragment reaches the reader unchanged.
    const game::BoardLink link = game::ParseBoardLink("#play=" + std::string(text));
    if (link.kind != game::BoardLinkKind::Play || link.code != text)
        std::abort();
    return 0;
}
