#include "tools/level_generator/colouring.h"

#include <algorithm>

#include "game/data/cell_codes.h"
#include "tools/level_generator/catalogue_rules.h"

namespace levelgen {

Colourist::Colourist() {
    for (int c = 0; c < 6; ++c) {
        shares_[c] = PlainColourShares()[c];
        shareTotal_ += shares_[c];
    }
}

void Colourist::Keep(game::LayoutView layout) {
    for (std::size_t i = 0; i < layout.size(); ++i) {
        const int code = layout.data()[i];
        if (code >= 1 && code <= game::kColourCount) {
            ++totals_[code - 1];
            ++total_;
        }
    }
}

std::vector<unsigned char> Colourist::Colour(const Canvas& canvas, int slots, engine::Rng& rng) const {
    std::array<long long, 8> area{};
    long long plain = 0;
    for (const int paint : canvas.cells()) {
        if (paint != 0 && !IsPairPaint(paint)) {
            ++area[paint];
            ++plain;
        }
    }
    std::vector<int> order;
    for (int s = 1; s <= slots; ++s) order.push_back(s);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return area[a] > area[b]; });

    // Largest slot first: each takes the unused colour furthest below its share once this level counts.
    std::array<int, 8> colourOf{};
    std::array<long long, 6> planned = totals_;
    std::array<bool, 6> used{};
    const long long after = total_ + plain;
    for (const int s : order) {
        int best = -1;
        long long bestScore = 0;
        for (int c = 0; c < 6; ++c) {
            if (used[c])
                continue;
            const long long deficit = shares_[c] * after / shareTotal_ - planned[c];
            const long long score = deficit + rng.Range(0, static_cast<int>(plain / 3) + 2);
            if (best < 0 || score > bestScore) {
                best = c;
                bestScore = score;
            }
        }
        used[best] = true;
        planned[best] += area[s];
        colourOf[s] = best + 1;
    }

    // A frame's second colour: any other colour of the level, colour 2 with 3 or 4 much the likeliest.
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
