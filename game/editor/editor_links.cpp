/*
 * Opens the board that a page address carries, by storing it in the editor session and asking for
 * the editor or game scene. A code that cannot be read leaves the draft alone and puts a message
 * in the session, which the editor shows when it awakes.
 */
#include "game/editor/editor_links.h"

#include "engine/scene/scene_manager.h"
#include "game/data/board_code.h"
#include "game/data/board_link.h"
#include "game/frontend/scene_numbers.h"

namespace game::editor {

std::string OpenBoardLink(EditorSession& session, engine::SceneManager& scenes, std::string_view address) {
    // Done before the link is examined, so an address without a board sets it too.
    session.pageAddress = MakeBoardLink(address, BoardLinkKind::None, "");
    const BoardLink link = ParseBoardLink(address);
    if (link.kind == BoardLinkKind::None)
        return "";
    const BoardCodeResult read = DecodeBoardCode(link.code);
    if (!read.ok()) {
        std::string message = read.error;
        if (!message.empty())
            message[0] =
                static_cast<char>(message[0] - ('a' <= message[0] && message[0] <= 'z' ? 'a' - 'A' : 0));
        session.linkMessage = "The link's board cannot be opened. " + message;
        session.playing = false;
        scenes.RequestLoad(scenes::kEditorScene);
        return session.linkMessage;
    }
    DraftBoard board;
    board.cells = read.cells;
    board.rows = read.rows;
    board.shots = read.shots;
    session.draft.Replace(Normalised(std::move(board)));
    session.firstRow = 0;
    // An earlier link's message would otherwise open the code panel again.
    session.linkMessage.clear();
    session.playing = link.kind == BoardLinkKind::Play;
    scenes.RequestLoad(session.playing ? scenes::kGameScene : scenes::kEditorScene);
    return "";
}

}  // namespace game::editor
