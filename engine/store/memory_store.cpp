/*
 * Holds the preferences in a map sorted by key, each value an int or a text. The setters and
 * DeleteKey change the map first and call OnChange last, and only when something changed, so a
 * derived store that saves there sees the new content. Loading and merging go through
 * ReplaceEntries, which stays silent and so cannot start another save.
 */
#include "engine/store/memory_store.h"

#include <utility>

namespace engine {

MemoryStore::MemoryStore(std::vector<PreferenceEntry> entries) {
    ReplaceEntries(std::move(entries));
}

int MemoryStore::GetInt(std::string_view key, int defaultValue) const {
    auto found = entries_.find(key);
    if (found == entries_.end()) {
        return defaultValue;
    }
    // get_if gives null when the key holds a text, so the wrong kind reads as a missing key.
    const int* value = std::get_if<int>(&found->second);
    return value ? *value : defaultValue;
}

void MemoryStore::SetInt(std::string_view key, int value) {
    Store(key, value);
}

bool MemoryStore::HasKey(std::string_view key) const {
    return entries_.find(key) != entries_.end();
}

std::string MemoryStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto found = entries_.find(key);
    if (found == entries_.end()) {
        return std::string(defaultValue);
    }
    const std::string* value = std::get_if<std::string>(&found->second);
    return value ? *value : std::string(defaultValue);
}

bool MemoryStore::HoldsText(std::string_view key, std::string_view text) const {
    auto found = entries_.find(key);
    if (found == entries_.end()) {
        return false;
    }
    const std::string* value = std::get_if<std::string>(&found->second);
    return value && *value == text;
}

void MemoryStore::SetString(std::string_view key, std::string_view value) {
    // A text written over a text takes its place in the room it had: the level record's texts are
    // tens of kilobytes and are written on every win.
    if (auto found = entries_.find(key); found != entries_.end()) {
        if (std::string* held = std::get_if<std::string>(&found->second)) {
            if (*held == value)
                return;  // Same value: nothing to save.
            held->assign(value);
            OnChange();
            return;
        }
    }
    // Reached for a new key or one that holds an int, which the text then replaces.
    Store(key, std::string(value));
}

void MemoryStore::DeleteKey(std::string_view key) {
    auto found = entries_.find(key);
    if (found == entries_.end()) {
        return;
    }
    entries_.erase(found);
    OnChange();
}

std::vector<PreferenceEntry> MemoryStore::Entries() const {
    return {entries_.begin(), entries_.end()};
}

void MemoryStore::ReplaceEntries(std::vector<PreferenceEntry> entries) {
    // Clearing first drops keys absent from the new list; OnChange must not be called here, since
    // a save itself replaces the entries while merging.
    entries_.clear();
    for (PreferenceEntry& entry : entries)
        entries_.insert_or_assign(std::move(entry.first), std::move(entry.second));
}

void MemoryStore::Store(std::string_view key, PreferenceValue value) {
    auto found = entries_.find(key);
    if (found == entries_.end()) {
        entries_.emplace(std::string(key), std::move(value));
    } else if (found->second != value) {
        // Variants of different kinds compare unequal, so the int 5 written over the text "5"
        // counts as a change.
        found->second = std::move(value);
    } else {
        return;  // Same value: nothing to save.
    }
    OnChange();
}

}  // namespace engine
