#ifdef __EMSCRIPTEN__

#include "engine/store/web_store.h"

#include <emscripten/emscripten.h>

#include "engine/core/log.h"
#include "engine/store/file_store.h"
#include "engine/store/prefs_format.h"

// The JavaScript below is not C++ to clang-format, which would break "===" apart.
// clang-format off
// The item as bytes: a character up to 255 (what the store writes) is one byte, any other is its
// UTF-8 form (a text put there by hand or by another program stays readable and whole). Calls
// take(byte) for each and returns the byte count, -1 when there is no item, -2 when storage cannot
// be used at all.
EM_JS(int, BwStorageBytes, (const char* name, char* buffer, int size), {
    var text;
    try {
        text = window.localStorage.getItem(UTF8ToString(name));
    } catch (e) {
        return -2;
    }
    if (text === null) {
        return -1;
    }
    var n = 0;
    var put = function(byte) {
        if (n < size) {
            HEAPU8[buffer + n] = byte;
        }
        ++n;
    };
    for (var i = 0; i < text.length; ++i) {
        var c = text.codePointAt(i);
        if (c > 0xffff) {
            ++i;  // the second half of a surrogate pair
        }
        if (c >= 0xd800 && c <= 0xdfff) {
            c = 0xfffd;  // half a pair on its own
        }
        if (c < 0x100) {
            put(c);
        } else if (c < 0x800) {
            put(0xc0 | (c >> 6)); put(0x80 | (c & 63));
        } else if (c < 0x10000) {
            put(0xe0 | (c >> 12)); put(0x80 | ((c >> 6) & 63)); put(0x80 | (c & 63));
        } else {
            put(0xf0 | (c >> 18)); put(0x80 | ((c >> 12) & 63)); put(0x80 | ((c >> 6) & 63)); put(0x80 | (c & 63));
        }
    }
    return n;
});

// Moves the item to `aside` as it is, character for character: 1 when whole; else in pieces of at most
// `piece` characters ("<aside>.part-1", ...; a surrogate pair never split), their count plus 1; 0 when
// even that does not fit, and then nothing is left of the item nor of its pieces.
EM_JS(int, BwStorageMoveAside, (const char* name, const char* aside, int piece), {
    var storage = window.localStorage;
    var item = UTF8ToString(name);
    var to = UTF8ToString(aside);
    var text = storage.getItem(item) || "";
    var moved = 0;
    try {
        storage.setItem(to, text);
        moved = 1;
    } catch (e) {
        var parts = 0;
        try {
            for (var at = 0; at < text.length; ) {
                var end = Math.min(text.length, at + piece);
                var last = text.charCodeAt(end - 1);
                if (end < text.length && last >= 0xd800 && last <= 0xdbff) {
                    --end;
                }
                storage.setItem(to + ".part-" + (parts + 1), text.substring(at, end));
                ++parts;
                at = end;
            }
            moved = parts + 1;
        } catch (e2) {
            for (var k = 1; k <= parts; ++k) {
                storage.removeItem(to + ".part-" + k);
            }
        }
    }
    storage.removeItem(item);
    return moved;
});

// Stores `size` bytes as the item, one character each; 1 on success, 0 when storage refuses.
EM_JS(int, BwStorageWrite, (const char* name, const char* data, int size), {
    try {
        var parts = [];
        for (var i = 0; i < size; i += 8192) {
            parts.push(String.fromCharCode.apply(null, HEAPU8.subarray(data + i, data + Math.min(size, i + 8192))));
        }
        window.localStorage.setItem(UTF8ToString(name), parts.join(""));
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(void, BwStorageRemove, (const char* name), {
    try {
        window.localStorage.removeItem(UTF8ToString(name));
    } catch (e) {
    }
});

// Calls BwWebStoreChanged(store) when another tab changes the item (the event never fires in the tab
// that wrote it).
EM_JS(void, BwStorageListen, (const char* name, void* store), {
    var item = UTF8ToString(name);
    var listeners = Module["bubblewallStoreListeners"] || (Module["bubblewallStoreListeners"] = {});
    listeners[store] = function(event) {
        if (event.storageArea === window.localStorage && (event.key === item || event.key === null)) {
            _BwWebStoreChanged(store);
        }
    };
    window.addEventListener("storage", listeners[store]);
});

EM_JS(void, BwStorageUnlisten, (void* store), {
    var listeners = Module["bubblewallStoreListeners"];
    if (listeners && listeners[store]) {
        window.removeEventListener("storage", listeners[store]);
        delete listeners[store];
    }
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void BwWebStoreChanged(void* store) {
    static_cast<engine::WebStore*>(store)->TakeInWhatOthersSaved();
}

namespace engine {

WebStore::WebStore(std::string itemName) : itemName_(std::move(itemName)) {
    Load();
    BwStorageListen(itemName_.c_str(), this);
}

WebStore::~WebStore() {
    BwStorageUnlisten(this);
}

int WebStore::ReadItem(const std::string& name, std::string& text) {
    const int length = BwStorageBytes(name.c_str(), nullptr, 0);
    text.clear();
    if (length > 0) {
        text.resize(static_cast<size_t>(length));
        BwStorageBytes(name.c_str(), text.data(), length);
    }
    return length;
}

void WebStore::Failed(const std::string& report, const std::string& why) {
    LogError(report);
    if (firstFailure_.empty()) {
        firstFailure_ = why;
    }
}

void WebStore::TakeInWhatOthersSaved() {
    if (!merge_ || !writable_) {
        return;
    }
    std::string text;
    ReadItem(itemName_, text);
    if (text == lastText_) {
        return;
    }
    ParsedPreferences parsed = ParsePreferences(text);
    if (!parsed.recognised && !text.empty()) {
        // Not ours to read (a broken or newer tab): our next save merges over nothing and rewrites it.
        LogWarning("preferences " + itemName_ + ": another tab saved something that is not a store");
        return;
    }
    const std::vector<PreferenceEntry> mine = Entries();
    ReplaceEntries(merge_(base_, parsed.entries, mine));
    base_ = std::move(parsed.entries);
    lastText_ = std::move(text);
    if (Entries() != base_) {
        unsaved_ = true;
        Save();  // the other tab lacks a change of ours: it takes it in from its own storage event
    }
}

void WebStore::Flush() {
    if (unsaved_) {
        Save();
    }
}

void WebStore::OnChange() {
    unsaved_ = true;
    Save();
}

void WebStore::Load() {
    std::string content;
    const int length = ReadItem(itemName_, content);
    if (length == -2) {
        writable_ = false;
        Failed("the browser's storage cannot be used: preferences will not be saved",
               "the browser's storage cannot be used");
        return;
    }
    if (length < 0) {
        return;
    }
    if (content.size() > kMaxPrefsBytes) {
        MoveAside("is larger than " + std::to_string(kMaxPrefsBytes) + " bytes");
        return;
    }
    ParsedPreferences parsed = ParsePreferences(content);
    if (!parsed.recognised) {
        MoveAside("is not a preference store");
        return;
    }
    for (const std::string& problem : parsed.problems) {
        LogWarning("preferences " + itemName_ + ": " + problem);
    }
    ReplaceEntries(parsed.entries);
    base_ = std::move(parsed.entries);
    lastText_ = std::move(content);
}

void WebStore::MoveAside(const std::string& reason) {
    std::string aside;
    std::string ignored;
    int n = 1;
    do {
        aside = itemName_ + ".unreadable-" + std::to_string(n++);
    } while (ReadItem(aside, ignored) >= 0 || ReadItem(aside + ".part-1", ignored) >= 0);
    const std::string what = "preferences " + itemName_ + " " + reason;
    const int moved = BwStorageMoveAside(itemName_.c_str(), aside.c_str(), kAsidePieceChars);
    if (moved == 1) {
        LogError(what + "; moved it to " + aside + " and started from defaults");
    } else if (moved > 1) {
        LogError(what + "; too large to move whole, it was moved in " + std::to_string(moved - 1) +
                 " pieces to " + aside + ".part-1 and on, and the game started from defaults");
    } else {
        // Kept, it would stop every later save: the player is told it is gone.
        Failed(what +
                   " and the browser's storage has no room to move it aside; it was removed and the game "
                   "started from defaults",
               itemName_ + " " + reason + " and was removed: no room to keep it aside");
    }
}

void WebStore::Save() {
    if (!writable_) {
        return;
    }
    std::string text = FormatPreferences(Entries());
    if (merge_) {
        // Merged every time, even when the item is what we last wrote or what we would write now:
        // our memory may have lost a win the item still holds (the game writing from an older copy
        // of its progress), and an item equal to ours may hold another tab's stars, not our own.
        std::string stored;
        ReadItem(itemName_, stored);
        ParsedPreferences parsed = ParsePreferences(stored);
        if (parsed.recognised) {
            const std::vector<PreferenceEntry> mine = Entries();
            ReplaceEntries(merge_(base_, parsed.entries, mine));
            // What we merged with is our base now, also if the write below fails: merging it again
            // would count our changes twice.
            base_ = std::move(parsed.entries);
            lastText_ = std::move(stored);
            text = FormatPreferences(Entries());
            if (text == lastText_) {
                unsaved_ = false;  // the item already holds every change
                return;
            }
        }
    }
    const std::vector<PreferenceEntry> entries = Entries();
    if (!BwStorageWrite(itemName_.c_str(), text.data(), static_cast<int>(text.size()))) {
        const std::string why = "the browser's storage refused " + std::to_string(text.size()) + " bytes";
        Failed("cannot save preferences: " + why + "; the change is kept in memory only", why);
        return;
    }
    base_ = entries;
    lastText_ = std::move(text);
    unsaved_ = false;
}

}  // namespace engine

#endif  // __EMSCRIPTEN__
