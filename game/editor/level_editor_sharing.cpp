// The editor's code panel (the board's code shown, copied, and a code or level text typed or pasted
// back) and its boards panel (the author's boards kept in the save: listed, saved, loaded, deleted).
#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/platform/text_input.h"
#include "engine/scene/engine_context.h"
#include "engine/scene/scene_tree.h"
#include "engine/store/preference_store.h"
#include "game/data/board_link.h"
#include "game/data/board_text.h"
#include "game/editor/level_editor.h"
#include "game/frontend/author_boards.h"

namespace game::editor {

namespace {

/// The longest text the code field keeps: any board's level text fits.
constexpr size_t kMaxFieldBytes = kMaxBoardTextBytes;
/// The code's letters' height, when it is short enough.
constexpr float kCodeFontSize = 40.0f;
/// Characters of a field shown: its end, where the typing is.
constexpr size_t kShownFieldBytes = 34;

// A reference that leads to no node, or to a node without a label, is passed over.
void SetText(engine::SceneTree& tree, engine::NodeRef ref, const std::string& text) {
    if (engine::Node* n = tree.Get(ref); n && n->label)
        n->label->text = text;
}

/// A reader's message as the start of a sentence.
std::string Sentence(std::string text) {
    // std::toupper is undefined for a negative char, hence the cast; the test keeps an empty
    // message from being indexed.
    if (!text.empty())
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

/// Removes the last UTF-8 character of `text`.
void EraseLastCharacter(std::string& text) {
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xc0) == 0x80) text.pop_back();
    // The loop has dropped the continuation bytes, so the lead byte goes here: for C3 A9 it
    // removes A9 and this line C3. An empty text stays empty.
    if (!text.empty())
        text.pop_back();
}

/// `text` on one line, its end if it is long (where the typing goes on).
std::string FieldShown(const std::string& text, bool typing) {
    std::string line = text;
    std::replace(line.begin(), line.end(), '\n', ' ');
    std::replace(line.begin(), line.end(), '\r', ' ');
    // A text of 40 bytes starts from byte 6, and moves on past continuation bytes so that the
    // shown end never begins inside a character.
    if (line.size() > kShownFieldBytes) {
        size_t from = line.size() - kShownFieldBytes;
        while (from < line.size() && (static_cast<unsigned char>(line[from]) & 0xc0) == 0x80) ++from;
        line = "..." + line.substr(from);
    }
    return typing ? line + "_" : line;
}

/// The first line of a pasted name, without the spaces around it.
std::string PastedName(const std::string& text) {
    // With no line break find_first_of gives npos and the whole text is taken; a text that starts
    // with a line break gives an empty name.
    std::string line = text.substr(0, text.find_first_of("\r\n"));
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos)
        return "";
    // For "  My board " the first kept index is 2 and the last 9, so 9 - 2 + 1 = 8 characters
    // stay.
    return line.substr(first, line.find_last_not_of(" \t") - first + 1);
}

}  // namespace

// An empty result means the draft has a problem: CopyCode and CopyLink rely on this when they then
// read Problem()->message.
std::string LevelEditor::BoardCode() const {
    if (session->draft.Problem())
        return "";
    return EncodeBoardCode(session->draft.board().view(), session->draft.shots());
}

// The message is stored first because ShowPanels copies message_ into the open panel.
void LevelEditor::SayInPanel(const std::string& message) {
    message_ = message;
    ShowPanels();
}

// Closing first drops the old panel's field, question and typing. The text in the code field and
// the page of the boards list are kept from one opening to the next.
void LevelEditor::OpenPanel(EditorPanel panel) {
    ClosePanel();
    panel_ = panel;
    message_.clear();
    // The link's message is moved out of the session, so it is shown once; opening the boards
    // panel leaves it waiting for the code panel.
    if (panel == EditorPanel::kCode && !session->linkMessage.empty()) {
        message_ = session->linkMessage;
        session->linkMessage.clear();
    }
    if (panel == EditorPanel::kBoards) {
        // The list is read anew at each opening; without a store it is empty and the panel says
        // that no boards are kept.
        const engine::PreferenceStore* store = tree->context()->store;
        boards_ = store ? ListAuthorBoards(*store) : std::vector<std::string>{};
    }
    ShowPanels();
}

// message_ is left alone here: OpenBoardText and LoadBoard set it after closing, and OpenPanel
// clears it.
void LevelEditor::ClosePanel() {
    panel_ = EditorPanel::kNone;
    field_ = EditorField::kNone;
    confirm_ = EditorConfirm::kNone;
    if (engine::TextInput* text = tree->context()->text)
        text->End();
    ShowPanels();
}

void LevelEditor::FocusField(EditorField field) {
    field_ = field;
    if (engine::TextInput* text = tree->context()->text)
        text->Begin();
    ShowPanels();
}

// Handles a frame's input in a fixed order: typed characters, erasures, the end of typing,
// submission, then a paste. A paste is looked at even when no field has the focus.
void LevelEditor::TakeText() {
    engine::TextInput* text = tree->context()->text;
    if (!text)
        return;
    if (field_ != EditorField::kNone) {
        // A reference, so the edits below go straight into the code field's text or the session's
        // board name.
        std::string& value = field_ == EditorField::kCode ? typedCode_ : session->boardName;
        const size_t limit = field_ == EditorField::kCode ? kMaxFieldBytes : kMaxAuthorBoardNameBytes;
        bool changed = false;
        // Typing that would pass the limit is left out whole, not cut to fit, so no character is
        // split here.
        if (!text->typed().empty() && value.size() + text->typed().size() <= limit) {
            value += text->typed();
            changed = true;
        }
        for (int i = 0; i < text->erased(); ++i) EraseLastCharacter(value);
        changed = changed || text->erased() > 0;
        // Typing may end in the same frame as it is submitted; the field is remembered before it
        // is cleared, so the submission still goes to the right action.
        const EditorField typedIn = field_;
        if (!text->active())
            field_ = EditorField::kNone;
        if (text->submitted()) {
            if (typedIn == EditorField::kCode)
                OpenTypedBoard();
            else
                SaveBoard();
        } else if (changed || field_ == EditorField::kNone) {
            // Redraws after a change, or to take the cursor away once typing has ended. A
            // submission needs no redraw here, since OpenTypedBoard and SaveBoard do their own.
            ShowPanels();
        }
    }
    if (const auto& pasted = text->pasted()) {
        // In the name field a paste replaces the name instead of adding to it. On the boards panel
        // with no field chosen, a paste does nothing.
        if (panel_ == EditorPanel::kBoards && field_ == EditorField::kName) {
            session->boardName = PastedName(*pasted).substr(0, kMaxAuthorBoardNameBytes);
            ShowPanels();
        } else if (panel_ != EditorPanel::kBoards) {
            // A paste anywhere else in the editor is a board to open.
            if (panel_ != EditorPanel::kCode)
                OpenPanel(EditorPanel::kCode);
            // The panel is opened before this, so a reader's message has a place to appear. The
            // field keeps at most kMaxFieldBytes, while the reader below gets the whole paste.
            typedCode_ = pasted->substr(0, kMaxFieldBytes);
            OpenBoardText(*pasted);
        }
    }
}

void LevelEditor::CopyCode() {
    const std::string code = BoardCode();
    if (code.empty()) {
        SayInPanel("Fix the board first: " + session->draft.Problem()->message);
        return;
    }
    tree->context()->text->Copy(code);
    SayInPanel("Code copied");
}

void LevelEditor::CopyLevelText() {
    // The level text is built from the draft itself, not from its code, so the draft's problem is
    // asked for directly.
    if (const auto problem = session->draft.Problem()) {
        SayInPanel("Fix the board first: " + problem->message);
        return;
    }
    tree->context()->text->Copy(BoardLevelText(session->draft.board().view(), session->draft.shots()));
    SayInPanel("Level text copied");
}

void LevelEditor::CopyLink() {
    const std::string code = BoardCode();
    if (code.empty()) {
        SayInPanel("Fix the board first: " + session->draft.Problem()->message);
        return;
    }
    tree->context()->text->Copy(MakeBoardLink(session->pageAddress, BoardLinkKind::Edit, code));
    SayInPanel("Link copied");
}

void LevelEditor::PasteBoard() {
    // Only asks for the text: it is picked up by TakeText, in a frame where pasted() holds
    // something. Clearing the field keeps the paste from being taken as a name.
    field_ = EditorField::kNone;
    SayInPanel("Waiting for the clipboard...");
    tree->context()->text->RequestPaste();
}

void LevelEditor::OpenTypedBoard() {
    if (typedCode_.empty()) {
        SayInPanel("Type or paste a board code first");
        return;
    }
    OpenBoardText(typedCode_);
}

// Expects a result whose ok() was checked by the caller, since the cells, rows and shots are
// copied without another look.
void LevelEditor::ReplaceDraftWith(const BoardCodeResult& read) {
    DraftBoard board;
    board.cells = read.cells;
    board.rows = read.rows;
    board.shots = read.shots;
    // Set before Edited, so that whatever follows the edit already finds the view at the top row.
    session->firstRow = 0;
    Edited(session->draft.Replace(Normalised(std::move(board))));
}

bool LevelEditor::OpenBoardText(const std::string& text) {
    const BoardCodeResult read = ReadBoardText(text);
    // On failure the draft is untouched and the panel stays open with the reason, so the text can
    // be corrected.
    if (!read.ok()) {
        SayInPanel(Sentence(read.error));
        return false;
    }
    ReplaceDraftWith(read);
    ClosePanel();
    message_ = "Board opened: " + std::to_string(read.rows) + " rows, " + std::to_string(read.shots) +
               " shots (Undo takes it back)";
    return true;
}

void LevelEditor::ChooseBoard(int slotOnPage) {
    // Slot 3 of page 2 is name 2 x 5 + 3 = 13. A slot past the end of a short last page is refused
    // by the test below.
    const size_t at = static_cast<size_t>(boardsPage_ * kBoardsPerPage + slotOnPage);
    if (at >= boards_.size())
        return;
    // Choosing only fills in the name; loading, saving and deleting all act on that name
    // afterwards.
    session->boardName = boards_[at];
    field_ = EditorField::kNone;
    SayInPanel("");
}

void LevelEditor::TurnBoardsPage(int pages) {
    // 10 names give (10 - 1) / 5 = 1, the second page, and 11 give 2. With no names -1 / 5 is 0,
    // so the page stays 0.
    const int last = std::max(0, (static_cast<int>(boards_.size()) - 1) / kBoardsPerPage);
    boardsPage_ = std::clamp(boardsPage_ + pages, 0, last);
    ShowPanels();
}

void LevelEditor::SaveBoard() {
    const std::string& name = session->boardName;
    if (const std::string problem = AuthorBoardNameProblem(name); !problem.empty()) {
        SayInPanel(Sentence(problem));
        return;
    }
    if (const auto problem = session->draft.Problem()) {
        SayInPanel("Fix the board first: " + problem->message);
        return;
    }
    // The name is looked for in the list as last read. When it is there nothing is written yet:
    // Answer calls SaveNow after a yes.
    if (std::find(boards_.begin(), boards_.end(), name) != boards_.end()) {
        confirm_ = EditorConfirm::kReplace;
        ShowPanels();
        return;
    }
    SaveNow();
}

void LevelEditor::SaveNow() {
    engine::PreferenceStore& store = *tree->context()->store;
    const std::string error =
        SaveAuthorBoard(store, session->boardName, session->draft.board().view(), session->draft.shots());
    // Listed again before the message, because SayInPanel redraws the buttons from boards_.
    boards_ = ListAuthorBoards(store);
    SayInPanel(error.empty() ? "Saved \"" + session->boardName + "\"" : Sentence(error));
}

void LevelEditor::LoadBoard() {
    const BoardCodeResult read = LoadAuthorBoard(*tree->context()->store, session->boardName);
    if (!read.ok()) {
        SayInPanel(Sentence(read.error));
        return;
    }
    // The session's board name stays as it is, so a later save goes to the same name, after the
    // question.
    ReplaceDraftWith(read);
    const std::string name = session->boardName;
    ClosePanel();
    message_ = "Opened \"" + name + "\" (Undo takes it back)";
}

void LevelEditor::DeleteBoard() {
    const std::string& name = session->boardName;
    // Only a listed name gets the question; the deletion itself is done in Answer.
    if (std::find(boards_.begin(), boards_.end(), name) == boards_.end()) {
        SayInPanel(name.empty() ? "Choose a board to delete" : "No board is named \"" + name + "\"");
        return;
    }
    confirm_ = EditorConfirm::kDelete;
    ShowPanels();
}

void LevelEditor::Answer(bool yes) {
    const EditorConfirm asked = confirm_;
    // Cleared before acting, so the redraw that ends each path below hides the question. A yes
    // with no question open does nothing.
    confirm_ = EditorConfirm::kNone;
    if (!yes) {
        SayInPanel("");
        return;
    }
    if (asked == EditorConfirm::kReplace) {
        SaveNow();
    } else if (asked == EditorConfirm::kDelete) {
        engine::PreferenceStore& store = *tree->context()->store;
        const bool deleted = DeleteAuthorBoard(store, session->boardName);
        boards_ = ListAuthorBoards(store);
        // Deleting may empty the last page: from 6 names to 5 the last page goes from 1 to 0, and
        // the page shown follows it.
        boardsPage_ =
            std::min(boardsPage_, std::max(0, (static_cast<int>(boards_.size()) - 1) / kBoardsPerPage));
        SayInPanel(deleted ? "Deleted \"" + session->boardName + "\"" : "That board is gone already");
    }
}

// Sets the panels' objects from the editor's state alone, so it can be called after any change.
// Texts are refreshed only for the open panel.
void LevelEditor::ShowPanels() {
    engine::SceneTree& tree = *this->tree;
    tree.SetActive(codePanel, panel_ == EditorPanel::kCode);
    tree.SetActive(boardsPanel, panel_ == EditorPanel::kBoards);
    tree.SetActive(confirmBox, panel_ == EditorPanel::kBoards && confirm_ != EditorConfirm::kNone);
    if (panel_ == EditorPanel::kCode) {
        const std::string code = BoardCode();
        SetText(tree, codeText, code.empty() ? "(no code: the board cannot be played yet)" : code);
        // A tall board's code takes smaller letters to fit the same place (a letter is about 0.7 of
        // its height wide).
        if (engine::Node* n = tree.Get(codeText); n && n->label) {
            // n letters of height h cover about 0.7 x h x h x n, which is solved for h. With an
            // area of 70000, 250 letters give the root of 70000 / 175 = 400, so 20; 50 letters
            // give about 44.7, cut to 40. Counting at least one letter avoids dividing by zero
            // when there is no code.
            const float area = n->size.x * n->size.y;
            n->label->fontSize =
                std::min(kCodeFontSize,
                         std::sqrt(area / (0.7f * static_cast<float>(std::max<size_t>(code.size(), 1)))));
        }
        const bool typing = field_ == EditorField::kCode;
        SetText(tree, codeField,
                typedCode_.empty() && !typing ? "Tap here to type or paste a code"
                                              : FieldShown(typedCode_, typing));
        SetText(tree, codeMessage, message_);
        tree.SetActive(copyLinkButton, !session->pageAddress.empty());
    }
    if (panel_ == EditorPanel::kBoards) {
        const bool typing = field_ == EditorField::kName;
        SetText(tree, nameField,
                session->boardName.empty() && !typing ? "Tap here to type a name"
                                                      : FieldShown(session->boardName, typing));
        // Rounded up: 5 names give 9 / 5 = 1 page and 6 give 10 / 5 = 2. An empty list still
        // counts as one page.
        const int pages =
            std::max(1, (static_cast<int>(boards_.size()) + kBoardsPerPage - 1) / kBoardsPerPage);
        for (size_t i = 0; i < boardButtons.size(); ++i) {
            const size_t at = static_cast<size_t>(boardsPage_ * kBoardsPerPage) + i;
            const bool shown = at < boards_.size();
            tree.SetActive(boardButtons[i], shown);
            if (shown) {
                // The name is written on the button's first child, which is expected to carry the
                // label.
                if (engine::Node* b = tree.Get(boardButtons[i]); b && !b->Children().empty())
                    SetText(tree, b->Children()[0],
                            boards_[at] == session->boardName ? "> " + boards_[at] + " <" : boards_[at]);
            }
        }
        SetText(tree, boardsPage,
                boards_.empty()
                    ? "No boards kept yet"
                    : std::to_string(boards_.size()) + (boards_.size() == 1 ? " board" : " boards") +
                          ", page " + std::to_string(boardsPage_ + 1) + " of " + std::to_string(pages));
        SetText(tree, boardsMessage, message_);
        // Written even when nothing is asked; the box is then inactive, so the wording for a
        // deletion is not seen.
        SetText(tree, confirmText,
                confirm_ == EditorConfirm::kReplace ? "Replace the board \"" + session->boardName + "\"?"
                                                    : "Delete the board \"" + session->boardName + "\"?");
    }
}

}  // namespace game::editor
