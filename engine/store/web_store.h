// The browser preference store, for the web build only: the whole store lives in one item of the page's
// localStorage, in the text form of prefs_format.h, rewritten on every change.
//
// - Each byte of the text is kept as one character (code 0 to 255), so keys and texts of any bytes survive.
// - Loading mirrors FileStore: no item is an empty store; an item that is not a store is moved to the item
//   "<item>.unreadable-N" (N the first unused number), reported on the console, and the store starts
//   empty; an unreadable line is reported and skipped.
// - A save that fails (storage full or disabled) is reported; the value stays in memory and the next change
//   or Flush() tries again.
#pragma once

#ifdef __EMSCRIPTEN__

#include <string>

#include "engine/store/memory_store.h"

namespace engine {

class WebStore : public MemoryStore {
public:
    /// Loads the store from the localStorage item `itemName`.
    explicit WebStore(std::string itemName = "bubblewall.prefs");

    /// Retries the last save if it failed; otherwise nothing is waiting.
    void Flush() override;

protected:
    void OnChange() override;

private:
    void Load();
    void MoveAside(const std::string& reason);
    void Save();

    std::string itemName_;
    bool writable_ = true;  // False when an item we could not read is still in the way.
    bool unsaved_ = false;  // True while memory holds changes the item lacks.
};

}  // namespace engine

#endif  // __EMSCRIPTEN__
