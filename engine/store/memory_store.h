// A preference store that lives only in memory: for tests and the headless harness, and the map that the
// persistent back ends keep in memory and write out.
#pragma once

#include <functional>
#include <map>

#include "engine/store/preference_store.h"

namespace engine {

class MemoryStore : public PreferenceStore {
public:
    MemoryStore() = default;
    /// Starts with these entries (a later entry with the same key wins).
    explicit MemoryStore(std::vector<PreferenceEntry> entries);

    int GetInt(std::string_view key, int defaultValue) const override;
    void SetInt(std::string_view key, int value) override;
    bool HasKey(std::string_view key) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const override;
    bool HoldsText(std::string_view key, std::string_view text) const override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    /// Nothing to do in memory.
    void Flush() override {}
    std::vector<PreferenceEntry> Entries() const override;

protected:
    /// Called after every write that changed the map (not after one that stored the value already held, nor
    /// after deleting a missing key). Back ends that persist override it to save.
    virtual void OnChange() {}
    /// Replaces the whole map without calling OnChange: for back ends loading what they saved.
    void ReplaceEntries(std::vector<PreferenceEntry> entries);

private:
    void Store(std::string_view key, PreferenceValue value);

    std::map<std::string, PreferenceValue, std::less<>> entries_;
};

}  // namespace engine
