#include "engine/render/sprite.h"

#include <atomic>

namespace engine {

namespace {

uint64_t NextSpriteId() {
    // Ids start at 1 so that 0 can mean "no sprite".
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1);
}

}  // namespace

Sprite::Sprite(std::string n, RgbaImage image, Vec2 p)
    : name(std::move(n)),
      pivot(p),
      id(NextSpriteId()),
      pixels_(std::make_shared<const RgbaImage>(std::move(image))) {}

Sprite::Sprite(std::string n, SpritePainter painter, Vec2 p)
    : name(std::move(n)), pivot(p), id(NextSpriteId()), painter_(std::move(painter)) {}

std::shared_ptr<const RgbaImage> Sprite::Pixels() const {
    std::lock_guard lock(mutex_);
    if (pixels_)
        return pixels_;
    if (!painter_)
        return std::make_shared<const RgbaImage>();
    auto painted = std::make_shared<const RgbaImage>(painter_());
    if (!dropped_)
        pixels_ = painted;
    return painted;
}

bool Sprite::HoldsPixels() const {
    std::lock_guard lock(mutex_);
    return pixels_ != nullptr;
}

void Sprite::DropPixels() const {
    if (!painter_)
        return;
    std::lock_guard lock(mutex_);
    pixels_.reset();
    dropped_ = true;
}

std::shared_ptr<const Sprite> MakeSprite(std::string name, RgbaImage image, Vec2 pivot) {
    return std::make_shared<const Sprite>(std::move(name), std::move(image), pivot);
}

std::shared_ptr<const Sprite> MakePaintedSprite(std::string name, SpritePainter painter, Vec2 pivot) {
    return std::make_shared<const Sprite>(std::move(name), std::move(painter), pivot);
}

}  // namespace engine
