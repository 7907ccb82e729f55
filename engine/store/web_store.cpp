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
// clang-format on

namespace engine {

WebStore::WebStore(std::string itemName) : itemName_(std::move(itemName)) {
    Load();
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
    ReplaceEntries(std::move(parsed.entries));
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
    const std::string text = FormatPreferences(Entries());
    if (!BwStorageWrite(itemName_.c_str(), text.data(), static_cast<int>(text.size()))) {
        LogError("cannot save preferences: the browser's storage refused " + std::to_string(text.size()) +
                 " bytes; the change is kept in memory only");
        return;
    }
    unsaved_ = false;
}

}  // namespace engine

#endif  // __EMSCRIPTEN__
