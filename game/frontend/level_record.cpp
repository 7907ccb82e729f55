// The per-level record: the texts "LevelPassed" and "AdditionalIntData" and their parsing.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstddef>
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

/// One entry of a record text, "N:VALUE,".
void AppendPiece(std::string& out, size_t index, bool passed) {
    out += std::to_string(index);
    out += passed ? ":True," : ":False,";
}
void AppendPiece(std::string& out, size_t index, int stars) {
    out += std::to_string(index);
    out += ':';
    out += std::to_string(stars);
    out += ',';
}

/// The record text of `values`, one piece per entry; `starts`, when given, gets where each piece
/// starts, and the text's length last.
template <typename Value>
std::string EncodePieces(const std::vector<Value>& values, std::vector<size_t>* starts = nullptr) {
    std::string out;
    out.reserve(values.size() * 12);
    if (starts)
        starts->clear();
    for (size_t i = 0; i < values.size(); ++i) {
        if (starts)
            starts->push_back(out.size());
        AppendPiece(out, i, static_cast<Value>(values[i]));
    }
    if (starts)
        starts->push_back(out.size());
    return out;
}

}  // namespace

std::string Loading::EncodeLevelPassed(const std::vector<bool>& passed) {
    return EncodePieces(passed);
}

std::string Loading::EncodeAdditionalInt(const std::vector<int>& stars, size_t length) {
    std::vector<int> entries = stars;
    entries.resize(length, 0);
    return EncodePieces(entries);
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

namespace {

/// A record text as this process last read or wrote it, beside the array it decodes to. A win reads
/// the record, writes it and reads it back; decoding and encoding its 2161 entries every time cost
/// most of the winning frame, while the store mostly holds what was last written. Matched by the
/// whole text, so a text that another program merged in, or that a test put there, is decoded anew.
template <typename Value>
struct KnownRecord {
    std::string text;
    std::vector<Value> values;
    /// Where each entry's piece starts in `text`, and the text's length last, when `text` is what
    /// encoding `values` writes (so a save can rewrite only the entries that changed); else empty.
    std::vector<size_t> starts;
};

// Beside Loading's own static record, which it serves.
KnownRecord<bool> knownPassed;
KnownRecord<int> knownStars;

template <typename Value, typename Decode>
std::vector<Value> ReadRecord(const engine::PreferenceStore& store, const char* key,
                              KnownRecord<Value>& known, Decode decode) {
    if (!store.HoldsText(key, known.text)) {
        known.text = store.GetString(key);
        known.values = decode(known.text);
        known.starts.clear();
    }
    return known.values;
}

/// The text of `values`, from the known one where that was encoded from an array of the same
/// length: only the changed entries' pieces are written again.
template <typename Value>
const std::string& EncodeRecord(const std::vector<Value>& values, KnownRecord<Value>& known) {
    if (known.starts.size() != values.size() + 1) {
        known.text = EncodePieces(values, &known.starts);
        known.values = values;
        return known.text;
    }
    std::string piece;
    // A block of entries that did not change is passed over whole (the star numbers in one memory
    // compare); within a block the two arrays are walked side by side, as indexing a vector<bool>
    // entry by entry costs a division each.
    constexpr size_t kBlock = 64;
    for (size_t first = 0; first < values.size(); first += kBlock) {
        const size_t last = std::min(values.size(), first + kBlock);
        auto was = known.values.begin() + static_cast<std::ptrdiff_t>(first);
        auto now = values.begin() + static_cast<std::ptrdiff_t>(first);
        if (std::equal(now, values.begin() + static_cast<std::ptrdiff_t>(last), was))
            continue;
        for (size_t i = first; i < last; ++i, ++was, ++now) {
            if (*was == *now)
                continue;
            piece.clear();
            AppendPiece(piece, i, static_cast<Value>(*now));
            const size_t start = known.starts[i];
            const size_t length = known.starts[i + 1] - start;
            known.text.replace(start, length, piece);
            if (piece.size() != length) {
                for (size_t j = i + 1; j < known.starts.size(); ++j)
                    known.starts[j] = known.starts[j] + piece.size() - length;
            }
            *was = *now;
        }
    }
    return known.text;
}

template <typename Value>
void WriteRecord(engine::PreferenceStore& store, const char* key, const std::vector<Value>& values,
                 KnownRecord<Value>& known) {
    if (values.size() > kLevelRecordCap) {
        // Read back, such a text keeps only its first entries: it is no text to know.
        known = {};
        store.SetString(key, EncodePieces(values));
        return;
    }
    store.SetString(key, EncodeRecord(values, known));
}

}  // namespace

void Loading::SaveLevelPassedArray(engine::PreferenceStore& store) {
    const std::vector<bool> passed = levelPassed.value_or(std::vector<bool>{});
    std::vector<int> stars = additionalIntArray.value_or(std::vector<int>{});
    // The star text runs over the length of the won flags, with 0 where it has no entry.
    stars.resize(passed.size(), 0);
    WriteRecord(store, levelPassedKey, passed, knownPassed);
    WriteRecord(store, additionalIntKey, stars, knownStars);
    store.Flush();
}

void Loading::LoadLevelPassedArray(engine::PreferenceStore& store) {
    if (store.HasKey(levelPassedKey))
        levelPassed = ReadRecord(store, levelPassedKey, knownPassed, DecodeLevelPassed);
    if (store.HasKey(additionalIntKey))
        additionalIntArray = ReadRecord(store, additionalIntKey, knownStars, DecodeAdditionalInt);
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
