#ifdef __EMSCRIPTEN__

#include "engine/store/web_store.h"

#include <emscripten/emscripten.h>

#include "engine/core/log.h"
#include "engine/store/prefs_format.h"

// The JavaScript below is not C++ to clang-format, which would break "===" apart.
// clang-format off
// Length in characters of the item, -1 when there is none, -2 when storage cannot be used at all.
EM_JS(int, BwStorageLength, (const char* name), {
    try {
        var text = window.localStorage.getItem(UTF8ToString(name));
        return text === null ? -1 : text.length;
    } catch (e) {
        return -2;
    }
});

// Copies up to `size` characters of the item into `buffer`, one byte each.
EM_JS(void, BwStorageCopy, (const char* name, char* buffer, int size), {
    var text = window.localStorage.getItem(UTF8ToString(name)) || "";
    for (var i = 0; i < size && i < text.length; ++i) {
        HEAPU8[buffer + i] = text.charCodeAt(i) & 255;
    }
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

bool WebStore::ReadItem(std::string& text) const {
    const int length = BwStorageLength(itemName_.c_str());
    if (length < 0) {
        text.clear();
        return false;
    }
    text.assign(static_cast<size_t>(length), '\0');
    BwStorageCopy(itemName_.c_str(), text.data(), length);
    return true;
}

void WebStore::TakeInWhatOthersSaved() {
    if (!merge_ || !writable_) {
        return;
    }
    std::string text;
    ReadItem(text);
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
    const int length = BwStorageLength(itemName_.c_str());
    if (length == -2) {
        writable_ = false;
        LogError("the browser's storage cannot be used: preferences will not be saved");
        return;
    }
    if (length < 0) {
        return;
    }
    std::string content(static_cast<size_t>(length), '\0');
    BwStorageCopy(itemName_.c_str(), content.data(), length);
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
    int n = 1;
    do {
        aside = itemName_ + ".unreadable-" + std::to_string(n++);
    } while (BwStorageLength(aside.c_str()) >= 0);
    std::string content(static_cast<size_t>(BwStorageLength(itemName_.c_str())), '\0');
    BwStorageCopy(itemName_.c_str(), content.data(), static_cast<int>(content.size()));
    if (BwStorageWrite(aside.c_str(), content.data(), static_cast<int>(content.size()))) {
        BwStorageRemove(itemName_.c_str());
        LogError("preferences " + itemName_ + " " + reason + "; moved it to " + aside +
                 " and started from defaults");
        return;
    }
    writable_ = false;
    LogError("preferences " + itemName_ + " " + reason +
             " and cannot be moved aside; starting from defaults, and changes will not be saved");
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
        ReadItem(stored);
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
        LogError("cannot save preferences: the browser's storage refused " + std::to_string(text.size()) +
                 " bytes; the change is kept in memory only");
        return;
    }
    base_ = entries;
    lastText_ = std::move(text);
    unsaved_ = false;
}

}  // namespace engine

#endif  // __EMSCRIPTEN__
