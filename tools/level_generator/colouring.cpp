#include "tools/level_generator/colouring.h"

#include <algorithm>
#include <array>

#include "game/data/cell_codes.h"

namespace levelgen {

namespace {

/// How likely each colour 1..6 is for a slot, relative to the others. Larger slots choose first, so
/// the colours drawn first (the weightiest) end up with more than their weight's share; these are set
/// by running the generator until the plain bubbles of each colour come near PlainColourShares(),
/// which the fit to the totals (catalogue_fit.h) then meets exactly.
constexpr std::array<int, 6> kColourWeights = {104, 175, 60, 118, 72, 88};

}  // namespace

std::vector<unsigned char> ColourBoard(const Canvas& canvas, int slots, engine::Rng& rng) {
    std::array<long long, 8> area{};
    for (const int paint : canvas.cells()) {
        if (paint != 0 && !IsPairPaint(paint))
            ++area[paint];
    }
    std::vector<int> order;
    for (int s = 1; s <= slots; ++s) order.push_back(s);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return area[a] > area[b]; });

    std::array<int, 8> colourOf{};
    std::array<bool, 6> used{};
    for (const int s : order) {
        int total = 0;
        for (int c = 0; c < 6; ++c) total += used[c] ? 0 : kColourWeights[c];
        int pick = rng.Range(0, total);
        for (int c = 0; c < 6; ++c) {
            if (used[c])
                continue;
            if (pick < kColourWeights[c]) {
                used[c] = true;
                colourOf[s] = c + 1;
                break;
            }
            pick -= kColourWeights[c];
        }
    }

    // A frame's second colour: any other colour of the level, colour 2 with 3, then with 4, much the
    // likeliest (the two most frequent two-colour codes).
    std::array<int, 8> partnerOf{};
    const auto partner = [&](int s) {
        if (partnerOf[s] == 0) {
            std::vector<std::pair<int, int>> options;
            int total = 0;
            for (int t = 1; t <= slots; ++t) {
                if (t == s)
                    continue;
                const int code = game::PairCode(colourOf[s], colourOf[t]);
                const int weight = code == 12 || code == 13 ? 12 : 1;
                options.push_back({colourOf[t], weight});
                total += weight;
            }
            int pick = rng.Range(0, total);
            for (const auto& [colour, weight] : options) {
                if (pick < weight) {
                    partnerOf[s] = colour;
                    break;
                }
                pick -= weight;
            }
        }
        return partnerOf[s];
    };

    std::vector<unsigned char> codes;
    codes.reserve(canvas.cells().size());
    for (const int paint : canvas.cells()) {
        int code = 0;
        if (paint != 0 && !IsPairPaint(paint)) {
            code = colourOf[paint];
        } else if (paint != 0) {
            const int a = colourOf[PaintSlot(paint)];
            const int b =
                PaintOther(paint) == kPartner ? partner(PaintSlot(paint)) : colourOf[PaintOther(paint)];
            code = game::PairCode(a, b);
        }
        codes.push_back(static_cast<unsigned char>(code));
    }
    return codes;
}

}  // namespace levelgen
