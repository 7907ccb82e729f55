/*
 * Keeps a sprite's picture plain in pixels_, packed in packed_, or not at all, and paints it on
 * demand. Pixels, PaintPacked and a first Layout go through PixelsLocked, which needs mutex_ held
 * by its caller. DropPixels marks a repaintable sprite so that later paintings go to the caller
 * without being kept.
 */
#include "engine/render/sprite.h"

#include <atomic>

namespace engine {

namespace {

uint64_t NextSpriteId() {
    // Ids start at 1 so that 0 can mean "no sprite".
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1);
}

SpriteLayout LayoutOf(const SpritePicture& picture) {
    return {picture.image.width, picture.image.height, picture.border, picture.texelsPerUnit};
}

}  // namespace

// The layout is read in the initialiser list, before the body moves the image out.
Sprite::Sprite(std::string n, SpritePicture picture, Vec2 p)
    : name(std::move(n)), pivot(p), id(NextSpriteId()), layout_(LayoutOf(picture)), layoutKnown_(true) {
    pixels_ = std::make_shared<const RgbaImage>(std::move(picture.image));
}

Sprite::Sprite(std::string n, SpritePainter painter, Vec2 p)
    : name(std::move(n)), pivot(p), id(NextSpriteId()), painter_(std::move(painter)) {}

std::shared_ptr<const RgbaImage> Sprite::Pixels() const {
    std::lock_guard lock(mutex_);
    return PixelsLocked();
}

std::shared_ptr<const RgbaImage> Sprite::PixelsLocked() const {
    if (pixels_)
        return pixels_;
    if (packed_) {
        // Unpacking replaces the packed copy, so only one form stays.
        pixels_ = std::make_shared<const RgbaImage>(UnpackPixels(*packed_));
        packed_.reset();
        return pixels_;
    }
    if (!painter_)
        return std::make_shared<const RgbaImage>();
    // Runs with mutex_ held: a painter asking its own sprite for pixels would lock it twice.
    SpritePicture picture = painter_();
    if (!layout_) {
        layout_ = LayoutOf(picture);
        // Stored after layout_ is written, pairing with the acquire load in Layout. As layout_ is
        // never written again, reading it there needs no lock.
        layoutKnown_.store(true, std::memory_order_release);
    }
    auto painted = std::make_shared<const RgbaImage>(std::move(picture.image));
    if (!dropped_)
        pixels_ = painted;
    return painted;
}

SpriteLayout Sprite::Layout() const {
    // Asked for every draw: once known, read without taking the lock.
    if (layoutKnown_.load(std::memory_order_acquire))
        return *layout_;
    std::lock_guard lock(mutex_);
    if (!layout_)
        PixelsLocked();
    return layout_.value_or(SpriteLayout{});
}

bool Sprite::HoldsPixels() const {
    std::lock_guard lock(mutex_);
    return pixels_ != nullptr || packed_ != nullptr;
}

// Images already handed out by Pixels stay alive through their own pointers.
void Sprite::DropPixels() const {
    if (!painter_)
        return;
    std::lock_guard lock(mutex_);
    pixels_.reset();
    packed_.reset();
    dropped_ = true;
}

void Sprite::PaintPacked() const {
    std::lock_guard lock(mutex_);
    if (packed_ || dropped_)
        return;  // packed already, or its texture holds it
    // PixelsLocked may fill pixels_ here; the reset below leaves just the packed form.
    const std::shared_ptr<const RgbaImage> pixels = PixelsLocked();
    packed_ = std::make_shared<const PackedPixels>(PackPixels(*pixels));
    pixels_.reset();
}

std::shared_ptr<const Sprite> MakeSprite(std::string name, RgbaImage image, Vec2 pivot) {
    return std::make_shared<const Sprite>(std::move(name), SpritePicture(std::move(image)), pivot);
}

std::shared_ptr<const Sprite> MakeSlicedSprite(std::string name, RgbaImage image, Edges border,
                                               float texelsPerUnit) {
    return std::make_shared<const Sprite>(
        std::move(name), SpritePicture(std::move(image), border, texelsPerUnit), Vec2{0.5f, 0.5f});
}

std::shared_ptr<const Sprite> MakePaintedSprite(std::string name, SpritePainter painter, Vec2 pivot) {
    return std::make_shared<const Sprite>(std::move(name), std::move(painter), pivot);
}

}  // namespace engine
