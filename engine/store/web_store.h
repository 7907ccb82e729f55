// The browser preference store, for the web build only: the whole store lives in one item of the page's
// localStorage, in the text form of prefs_format.h, rewritten on every change.
//
// - Each byte of the text is kept as one character (code 0 to 255), so keys and texts of any bytes survive.
//   An item holding other characters (put there by hand or by another program) reads as their UTF-8 form.
// - Loading mirrors FileStore: no item is an empty store; an item that is not a store (or is larger than
//   kMaxPrefsBytes) is moved, character for character, to the item "<item>.unreadable-N" (N the first
//   unused number), reported on the console, and the store starts empty. When storage has no room for it
//   whole, it is moved in pieces of kAsidePieceChars ("<item>.unreadable-N.part-K"); when not even those
//   fit, it is removed, so that saving goes on, and FirstSaveFailure() says so. An unreadable line is
//   reported and skipped (prefs_format.h), and the next save drops it.
// - A save that fails (storage full or disabled) is reported on the console and in FirstSaveFailure(), so
//   the game tells the player; the value stays in memory and the next change or Flush() tries again.
// - One save for every tab of the page: with a merge set (SetMerge), every save merges what the item holds
//   in first (even an item equal to ours may hold another tab's stars), and a change another tab saves
//   (the page's "storage" event) is merged into memory at once; when the merge holds more than what the
//   other tab wrote (a change of ours it had not seen), it is written back. So neither tab undoes the
//   other, also when both save at the same moment: the later storage event carries the other's save,
//   and the merge of the two is written until both tabs hold the same.
#pragma once

#ifdef __EMSCRIPTEN__

#include <functional>
#include <string>
#include <vector>

#include "engine/store/memory_store.h"

namespace engine {

/// What a save writes when the item holds `stored`, saved by another tab after this store last read or
/// wrote `base`, while this store holds `ours`. All three are sorted by key; so must the result be.
using StoreMerge = std::function<std::vector<PreferenceEntry>(const std::vector<PreferenceEntry>& base,
                                                              const std::vector<PreferenceEntry>& stored,
                                                              const std::vector<PreferenceEntry>& ours)>;

/// The largest piece an unreadable item is moved aside in, in characters.
inline constexpr int kAsidePieceChars = 1 << 20;

class WebStore : public MemoryStore {
public:
    /// Loads the store from the localStorage item `itemName` and listens for other tabs' saves of it.
    explicit WebStore(std::string itemName = "bubblewall.prefs");
    ~WebStore() override;
    WebStore(const WebStore&) = delete;
    WebStore& operator=(const WebStore&) = delete;

    /// Retries the last save if it failed; otherwise nothing is waiting.
    void Flush() override;
    std::string FirstSaveFailure() const override { return firstFailure_; }
    /// Sets how this store takes in what another tab saved. Without one, a save writes this store's
    /// content over whatever the item holds, and other tabs' saves are not read.
    void SetMerge(StoreMerge merge) { merge_ = std::move(merge); }
    /// Another tab saved the item: merges it into memory (the page's storage event calls it).
    void TakeInWhatOthersSaved();

protected:
    void OnChange() override;

private:
    void Load();
    void MoveAside(const std::string& reason);
    void Save();
    /// Reads the item `name` into `text` (empty when missing); returns its bytes, -1 when there is no
    /// such item, -2 when storage cannot be used.
    static int ReadItem(const std::string& name, std::string& text);
    /// Reports a failure on the console and keeps `why`, the short form, when it is the first.
    void Failed(const std::string& report, const std::string& why);

    std::string itemName_;
    StoreMerge merge_;
    std::vector<PreferenceEntry> base_;  // what this store last read from or wrote to the item
    std::string lastText_;               // that content as text
    bool writable_ = true;               // False when an item we could not read is still in the way.
    bool unsaved_ = false;               // True while memory holds changes the item lacks.
    std::string firstFailure_;
};

}  // namespace engine

#endif  // __EMSCRIPTEN__
