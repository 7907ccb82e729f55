#include "game/art/art_library.h"

#include <future>

#include "game/art/music.h"
#include "game/art/palette.h"
#include "game/art/sounds.h"

namespace game::art {

namespace {

/// Runs `make` on a thread of its own where the platform has threads (the browser build has none).
template <typename F>
auto Beside(F make) {
#ifdef __EMSCRIPTEN__
    return std::async(std::launch::deferred, make);
#else
    return std::async(std::launch::async, make);
#endif
}

}  // namespace

ArtLibrary::ArtLibrary() {
    // The music and the sounds are synthesized beside the sprites: each is a pure function of its
    // own seed, so the result is the same whichever finishes first, and start-up waits only for the
    // longest of the three.
    auto musicMade = Beside(MakeMusic);
    auto effectsMade = Beside(MakeEffectSounds);
    for (int code = 1; code <= 21; ++code) bubbles[static_cast<size_t>(code)] = BubbleSprite(code);
    for (int slot = 0; slot < 4; ++slot) specials[static_cast<size_t>(slot)] = SpecialBubbleSprite(slot);
    for (int c = 0; c < 6; ++c) dots[static_cast<size_t>(c)] = DotSprite(kBubbleColours[c]);
    dots[6] = DotSprite(engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
    background = GradientSprite(kField, kFieldDeep, 8, 256);
    wall = RoundedRectSprite(kWall, kWall, 32, 256, 8);
    bar = RoundedRectSprite(kBar, kPanelEdge, 256, 64, 24);
    panel = RoundedRectSprite(kPanel, kPanelEdge, 256, 256, 40);
    button = RoundedRectSprite(kButton, engine::Color::FromRgba8(200, 110, 10), 192, 96, 40);
    buttonAlt = RoundedRectSprite(kButtonAlt, engine::Color::FromRgba8(40, 120, 50), 192, 96, 40);
    white = WhiteSprite();
    starLit = StarSprite(kGold, true);
    starSlot = StarSprite(kGold, false);
    ring = RingSprite(engine::Color{1.0f, 1.0f, 1.0f, 0.9f});
    chest = ChestSprite();
    coin = CoinSprite();
    propOwned = RoundedRectSprite(kButtonAlt, engine::Color::FromRgba8(200, 255, 200), 64, 64, 32);
    propEmpty = RoundedRectSprite(engine::Color::FromRgba8(90, 90, 110),
                                  engine::Color::FromRgba8(160, 160, 180), 64, 64, 32);

    effects = effectsMade.get();
    click = effects[11];  // one click for every button in every scene
    music = musicMade.get();
}

}  // namespace game::art
