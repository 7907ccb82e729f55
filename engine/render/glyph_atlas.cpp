#include "engine/render/glyph_atlas.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// One pixel of clear space round each glyph keeps linear filtering from bleeding in a neighbour.
constexpr int kPadding = 1;

// The widest a page gets, and the tallest it grows to before another page is started.
constexpr int kMaxPageSide = 1024;

int PageWidthFor(int pixelSize) {
    // A shelf of about a dozen glyphs: a label set of one size fits in a few shelves.
    int side = 128;
    while (side < pixelSize * 12 && side < kMaxPageSide) {
        side *= 2;
    }
    return side;
}

// The smallest power of two of at least `need` texels, and at least 16.
int HeightFor(int need) {
    int height = 16;
    while (height < need) {
        height *= 2;
    }
    return height;
}

}  // namespace

int GlyphAtlas::BucketFor(float pixelSize) {
    return std::clamp(static_cast<int>(std::lround(pixelSize)), kMinPixelSize, kMaxPixelSize);
}

const GlyphAtlas::Glyph& GlyphAtlas::Get(uint32_t cp, int pixelSize, uint64_t frame) {
    lastUsed_[pixelSize] = frame;
    const auto key = std::make_pair(pixelSize, cp);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) {
        return it->second;
    }
    const GlyphBitmap bitmap = font_->Rasterize(cp, static_cast<float>(pixelSize));
    Glyph glyph;
    glyph.width = bitmap.width;
    glyph.height = bitmap.height;
    glyph.offsetX = bitmap.offsetX;
    glyph.offsetY = bitmap.offsetY;
    if (bitmap.width > 0 && bitmap.height > 0) {
        Page& page = PageWithRoom(pixelSize, bitmap.width, bitmap.height);
        glyph.page = &page;
        glyph.x = page.shelfX;
        glyph.y = page.shelfY;
        for (int row = 0; row < bitmap.height; ++row) {
            std::copy_n(
                bitmap.coverage.begin() + static_cast<std::ptrdiff_t>(row) * bitmap.width, bitmap.width,
                page.coverage.begin() + static_cast<std::ptrdiff_t>(glyph.y + row) * page.width + glyph.x);
        }
        page.shelfX += bitmap.width + kPadding;
        page.shelfHeight = std::max(page.shelfHeight, bitmap.height);
        page.dirty = true;
    }
    return glyphs_.emplace(key, glyph).first->second;
}

GlyphAtlas::Page& GlyphAtlas::PageWithRoom(int pixelSize, int width, int height) {
    for (auto& page : pages_) {
        if (page->pixelSize != pixelSize) {
            continue;
        }
        if (page->shelfX + width + kPadding > page->width) {
            // Start the next shelf below the tallest glyph of this one.
            page->shelfY += page->shelfHeight + kPadding;
            page->shelfX = kPadding;
            page->shelfHeight = 0;
        }
        if (page->shelfX + width + kPadding > page->width) {
            continue;
        }
        const int need = page->shelfY + height + kPadding;
        if (need <= page->height) {
            return *page;
        }
        if (need <= kMaxPageSide) {
            // Rows run top first, so growing keeps every placed glyph where it is.
            page->height = HeightFor(need);
            page->coverage.resize(static_cast<size_t>(page->width) * page->height, 0);
            page->dirty = true;
            return *page;
        }
    }
    static uint64_t nextPageId = 1;
    auto page = std::make_unique<Page>();
    page->id = nextPageId++;
    page->pixelSize = pixelSize;
    page->width = std::max(PageWidthFor(pixelSize), width + 2 * kPadding);
    page->height = HeightFor(height + 2 * kPadding);
    page->coverage.assign(static_cast<size_t>(page->width) * page->height, 0);
    page->shelfX = kPadding;
    page->shelfY = kPadding;
    pages_.push_back(std::move(page));
    return *pages_.back();
}

void GlyphAtlas::MarkUploaded(uint64_t pageId) {
    for (auto& page : pages_) {
        if (page->id == pageId) {
            page->dirty = false;
        }
    }
}

std::vector<uint64_t> GlyphAtlas::DropSizesUnusedSince(uint64_t frame) {
    std::vector<uint64_t> dropped;
    for (auto it = lastUsed_.begin(); it != lastUsed_.end();) {
        if (it->second >= frame) {
            ++it;
            continue;
        }
        const int size = it->first;
        std::erase_if(glyphs_, [size](const auto& entry) { return entry.first.first == size; });
        std::erase_if(pages_, [size, &dropped](const std::unique_ptr<Page>& page) {
            if (page->pixelSize == size) {
                dropped.push_back(page->id);
                return true;
            }
            return false;
        });
        it = lastUsed_.erase(it);
    }
    return dropped;
}

}  // namespace engine
