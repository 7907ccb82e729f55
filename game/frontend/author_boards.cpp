/*
 * Keeps the author's boards in the preference store, one entry a board: the key is a prefix and
 * the name, the value the board's code. The name rules in AuthorBoardNameProblem guard every way
 * in, so listing, loading, saving and deleting agree on what counts as a board. Failures come back
 * as text or false.
 */
#include "game/frontend/author_boards.h"

#include <algorithm>

#include "engine/store/preference_store.h"

namespace game {

namespace {

std::string KeyOf(std::string_view name) {
    return std::string(kAuthorBoardKeyPrefix) + std::string(name);
}

/// True when `text` is well-formed UTF-8 without control characters (C0, DEL, C1).
bool IsPrintableUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        int length = 0;
        unsigned point = 0;
        if (byte < 0x80) {
            length = 1;
            point = byte;
        } else if ((byte & 0xE0) == 0xC0) {
            length = 2;
            point = byte & 0x1Fu;
        } else if ((byte & 0xF0) == 0xE0) {
            length = 3;
            point = byte & 0x0Fu;
        } else if ((byte & 0xF8) == 0xF0) {
            length = 4;
            point = byte & 0x07u;
        } else {
            return false;
        }
        // A character cut off by the end of the text is refused before its bytes are read.
        if (i + length > text.size())
            return false;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes 0xC0 | 0x29 =
            // 0xE9.
            point = (point << 6) | (next & 0x3Fu);
        }
        // Indexed by length: C0 AF decodes to 0x2F, below the 0x80 that two bytes must reach, so
        // it is refused.
        const unsigned smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (point < smallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
            return false;  // overlong forms and surrogates are not UTF-8
        if (point < 0x20 || (point >= 0x7F && point < 0xA0))
            return false;
        i += length;
    }
    return true;
}

bool IsAuthorBoardKey(std::string_view key) {
    // A key shorter than the prefix fails the comparison, and the second substr, which would throw
    // on it, is not reached.
    return key.substr(0, kAuthorBoardKeyPrefix.size()) == kAuthorBoardKeyPrefix &&
           AuthorBoardNameProblem(key.substr(kAuthorBoardKeyPrefix.size())).empty();
}

}  // namespace

std::string AuthorBoardNameProblem(std::string_view name) {
    // Counted in bytes, not characters. Refusing the empty name here also makes front() and back()
    // below valid.
    if (name.empty() || name.size() > kMaxAuthorBoardNameBytes) {
        return "a board's name is 1 to " + std::to_string(kMaxAuthorBoardNameBytes) + " bytes long, not " +
               std::to_string(name.size());
    }
    if (!IsPrintableUtf8(name))
        return "a board's name holds letters, digits and signs only, no control characters";
    if (name.front() == ' ' || name.back() == ' ')
        return "a board's name does not start or end with a space";
    return {};
}

std::vector<std::string> ListAuthorBoards(const engine::PreferenceStore& store) {
    std::vector<std::string> names;
    for (const auto& [key, value] : store.Entries()) {
        if (IsAuthorBoardKey(key))
            names.push_back(key.substr(kAuthorBoardKeyPrefix.size()));
    }
    return names;  // Entries() comes sorted by key, so the names are too
}

BoardCodeResult LoadAuthorBoard(const engine::PreferenceStore& store, std::string_view name) {
    if (!AuthorBoardNameProblem(name).empty() || !store.HasKey(KeyOf(name))) {
        BoardCodeResult missing;
        // The name may be the overlong one just refused, so the message quotes only its beginning.
        missing.error = "no board is named \"" + std::string(name.substr(0, kMaxAuthorBoardNameBytes)) + "\"";
        return missing;
    }
    return DecodeBoardCode(store.GetString(KeyOf(name)));
}

std::string SaveAuthorBoard(engine::PreferenceStore& store, std::string_view name, LayoutView cells,
                            int shots) {
    if (std::string problem = AuthorBoardNameProblem(name); !problem.empty())
        return problem;
    if (const auto fault = FindBoardFault(cells, shots))
        return "the board cannot be kept: " + fault->message;
    const std::string key = KeyOf(name);
    // The limit holds for new names only: a full store still lets a kept board be replaced.
    // Replacing happens without a question, which is left to the caller.
    if (!store.HasKey(key) && static_cast<int>(ListAuthorBoards(store).size()) >= kMaxAuthorBoards) {
        return std::to_string(kMaxAuthorBoards) +
               " boards are kept already: delete one to keep another, or keep this one under the name "
               "of one you no longer need";
    }
    store.SetString(key, EncodeBoardCode(cells, shots));
    return {};
}

bool DeleteAuthorBoard(engine::PreferenceStore& store, std::string_view name) {
    // False covers both a name that breaks the rules and one that is not kept.
    if (!AuthorBoardNameProblem(name).empty() || !store.HasKey(KeyOf(name)))
        return false;
    store.DeleteKey(KeyOf(name));
    return true;
}

}  // namespace game
