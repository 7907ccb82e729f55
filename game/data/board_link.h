// Board links: a page address of the browser build with a board code in its fragment, which opens
// that board in the editor (`#board=CODE`) or straight in play (`#play=CODE`). The fragment never
// reaches a server, and nothing in it is read but the code.
#pragma once

#include <string>
#include <string_view>

namespace game {

enum class BoardLinkKind {
    None,  ///< the address carries no board
    Edit,  ///< `#board=CODE`: open the board in the editor
    Play,  ///< `#play=CODE`: play the board
};

/// What an address asks for. `code` is the text after `=`, unchecked: DecodeBoardCode reads it, so
/// a damaged code in a link reaches the player as that code's message.
struct BoardLink {
    BoardLinkKind kind = BoardLinkKind::None;
    std::string code;
};

/// Reads a whole page address, or only its fragment (with or without its '#'). Anything but a
/// fragment `board=...` or `play=...` asks for nothing.
BoardLink ParseBoardLink(std::string_view address);

/// `pageAddress` without its fragment, then `#board=` or `#play=` and `code`; `pageAddress` alone
/// (its fragment dropped) for BoardLinkKind::None.
std::string MakeBoardLink(std::string_view pageAddress, BoardLinkKind kind, std::string_view code);

}  // namespace game
