// The per-level record: the texts "LevelPassed" and "AdditionalIntData" and their parsing.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>
#include <string_view>

#include "engine/store/preference_store.h"
#include "game/frontend/loading.h"

namespace game {

std::optional<std::vector<bool>> Loading::levelPassed;
std::optional<std::vector<int>> Loading::additionalIntArray;

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

/// "True"/"False" in any letter case, surrounding white space ignored.
std::optional<bool> ParseTruth(std::string_view s) {
    s = Trim(s);
    std::string lower(s);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (lower == "true")
        return true;
    if (lower == "false")
        return false;
    return std::nullopt;
}

/// A decimal integer with an optional sign, surrounding white space ignored, in int range.
std::optional<int> ParseInt(std::string_view s) {
    s = Trim(s);
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    int value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size() || s.empty())
        return std::nullopt;
    return value;
}

}  // namespace

std::string Loading::EncodeLevelPassed(const std::vector<bool>& passed) {
    std::string out;
    out.reserve(passed.size() * 12);
    for (size_t i = 0; i < passed.size(); ++i) {
        out += std::to_string(i);
        out += passed[i] ? ":True," : ":False,";
    }
    return out;
}

std::string Loading::EncodeAdditionalInt(const std::vector<int>& stars, size_t length) {
    std::string out;
    out.reserve(length * 8);
    for (size_t i = 0; i < length; ++i) {
        out += std::to_string(i);
        out += ':';
        out += std::to_string(i < stars.size() ? stars[i] : 0);
        out += ',';
    }
    return out;
}

namespace {

/// Calls `take(index, value)` for each "N:VALUE," piece of a record text, in order, up to
/// kLevelRecordCap pieces; a last piece without its ',' was cut short and is not read, and
/// neither is anything past the cap. Returns how many pieces there were (at most the cap).
template <typename Take>
size_t ForEachRecordPiece(std::string_view text, Take take) {
    size_t index = 0;
    size_t start = 0;
    while (index < kLevelRecordCap) {
        const size_t comma = text.find(',', start);
        if (comma == std::string_view::npos)
            break;
        const std::string_view piece = text.substr(start, comma - start);
        // The position of a piece decides its index; the number before ':' is not read.
        const size_t colon = piece.find(':');
        if (colon != std::string_view::npos && piece.find(':', colon + 1) == std::string_view::npos) {
            take(index, piece.substr(colon + 1));
        }
        ++index;
        start = comma + 1;
    }
    return index;
}

}  // namespace

std::vector<bool> Loading::DecodeLevelPassed(const std::string& text) {
    std::vector<bool> passed(ForEachRecordPiece(text, [](size_t, std::string_view) {}), false);
    ForEachRecordPiece(text, [&](size_t i, std::string_view value) {
        if (auto v = ParseTruth(value))
            passed[i] = *v;
    });
    return passed;
}

std::vector<int> Loading::DecodeAdditionalInt(const std::string& text) {
    std::vector<int> stars(ForEachRecordPiece(text, [](size_t, std::string_view) {}), 0);
    ForEachRecordPiece(text, [&](size_t i, std::string_view value) {
        if (auto v = ParseInt(value))
            stars[i] = *v;
    });
    return stars;
}

void Loading::SaveLevelPassedArray(engine::PreferenceStore& store) {
    const std::vector<bool> passed = levelPassed.value_or(std::vector<bool>{});
    const std::vector<int> stars = additionalIntArray.value_or(std::vector<int>{});
    store.SetString(levelPassedKey, EncodeLevelPassed(passed));
    store.SetString(additionalIntKey, EncodeAdditionalInt(stars, passed.size()));
    store.Flush();
}

void Loading::LoadLevelPassedArray(engine::PreferenceStore& store) {
    if (store.HasKey(levelPassedKey))
        levelPassed = DecodeLevelPassed(store.GetString(levelPassedKey));
    if (store.HasKey(additionalIntKey))
        additionalIntArray = DecodeAdditionalInt(store.GetString(additionalIntKey));
}

bool Loading::CompleteLevelRecord() {
    // A damaged or half-written record must still cover every level the game can record, and
    // both texts are written over the first array's length, so the two must also agree.
    const bool hadPassed = levelPassed.has_value();
    const bool hadStars = additionalIntArray.has_value();
    if (!hadPassed)
        levelPassed.emplace();
    if (!hadStars)
        additionalIntArray.emplace();
    const size_t length = std::max({kLevelRecordLength, levelPassed->size(), additionalIntArray->size()});
    const bool changed =
        !hadPassed || !hadStars || levelPassed->size() != length || additionalIntArray->size() != length;
    levelPassed->resize(length, false);
    additionalIntArray->resize(length, 0);
    return changed;
}

}  // namespace game
