/*
 * Splits a page address at its first `#` to find a board code, and joins an address and a code the
 * same way. Both directions use the same two keys, and the code passes through unchecked.
 */
#include "game/data/board_link.h"

namespace game {

namespace {

constexpr std::string_view kEditKey = "board=";
constexpr std::string_view kPlayKey = "play=";

}  // namespace

BoardLink ParseBoardLink(std::string_view address) {
    const std::size_t hash = address.find('#');
    // Without a `#` the whole text is tried as the fragment, so a bare `play=CODE` works too.
    const std::string_view fragment = hash == std::string_view::npos ? address : address.substr(hash + 1);
    BoardLink link;
    if (fragment.substr(0, kEditKey.size()) == kEditKey) {
        link.kind = BoardLinkKind::Edit;
        link.code = std::string(fragment.substr(kEditKey.size()));
    } else if (fragment.substr(0, kPlayKey.size()) == kPlayKey) {
        link.kind = BoardLinkKind::Play;
        link.code = std::string(fragment.substr(kPlayKey.size()));
    }
    return link;
}

std::string MakeBoardLink(std::string_view pageAddress, BoardLinkKind kind, std::string_view code) {
    // With no `#`, find gives npos and substr keeps the whole address.
    std::string link(pageAddress.substr(0, pageAddress.find('#')));
    if (kind == BoardLinkKind::Edit)
        link.append("#").append(kEditKey).append(code);
    else if (kind == BoardLinkKind::Play)
        link.append("#").append(kPlayKey).append(code);
    return link;
}

}  // namespace game
