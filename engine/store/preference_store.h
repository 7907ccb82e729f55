// The preference store: the game's persistent map from text keys to integers or texts.
//
// A key holds either an int or a text, never both: writing one kind replaces the other. Reading a key as
// the kind it does not hold gives the default, as a missing key does. Keys and texts are byte strings of
// any content (no encoding is assumed). The store never throws: a back end that cannot save says so on
// stderr, keeps the value in memory and tries again at the next change; FirstSaveFailure() lets the
// program tell the player once.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

/// What one key holds.
using PreferenceValue = std::variant<int, std::string>;

/// One key and its value, as listed by PreferenceStore::Entries.
using PreferenceEntry = std::pair<std::string, PreferenceValue>;

class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    /// The int under `key`; `defaultValue` when the key is missing or holds a text.
    virtual int GetInt(std::string_view key, int defaultValue) const = 0;
    /// Stores an int under `key`, replacing whatever it held.
    virtual void SetInt(std::string_view key, int value) = 0;
    /// True when `key` holds a value of either kind.
    virtual bool HasKey(std::string_view key) const = 0;
    /// The text under `key`; `defaultValue` when the key is missing or holds an int.
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = "") const = 0;
    /// True when `key` holds a text equal to `text` (false for a missing key or an int): GetString's
    /// answer without a copy of the text.
    virtual bool HoldsText(std::string_view key, std::string_view text) const = 0;
    /// Stores a text under `key`, replacing whatever it held.
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    /// Removes `key`; nothing happens when it is missing.
    virtual void DeleteKey(std::string_view key) = 0;
    /// Makes every change so far persistent. Back ends that write each change through treat it as a retry
    /// of a save that failed.
    virtual void Flush() = 0;
    /// Every entry, sorted by key (byte order).
    virtual std::vector<PreferenceEntry> Entries() const = 0;
    /// Why the first save of this run that failed did fail, or why this store cannot save at all;
    /// empty while every save succeeded. It stays set after a later save succeeds.
    virtual std::string FirstSaveFailure() const { return {}; }
};

}  // namespace engine
