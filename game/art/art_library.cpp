/*
 * Fills the shared library with the sprites and sound clips that the scenes draw and play, and can
 * prepare the sounds' samples in the background. The constructor sets up every picture and clip
 * first, so the worker tasks find their clips already in place. Two tasks then run side by side,
 * one for the effects and one for the music, and their futures stay in the library, which also
 * marks the work as started.
 */
#include "game/art/art_library.h"

#include "engine/core/worker_thread.h"
#include "game/art/music.h"
#include "game/art/palette.h"
#include "game/art/sounds.h"

namespace game::art {

ArtLibrary::ArtLibrary() {
    // Cell codes index the array directly, so entry 0 stays null and code 21 takes the last of the
    // 22 entries.
    for (int code = 1; code <= 21; ++code) bubbles[static_cast<size_t>(code)] = BubbleSprite(code);
    for (int slot = 0; slot < 4; ++slot) specials[static_cast<size_t>(slot)] = SpecialBubbleSprite(slot);
    // Dots are shifted by one against the colour codes: colour 3 is at index 2, and index 6 is the
    // white dot for bubbles without a colour.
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

    effects = MakeEffectSounds();
    click = effects[kClickSound];  // one click for every button in every scene
    music = MakeMusic();
}

void ArtLibrary::MakeSoundsOnWorkerThreads() {
    // A second call does nothing, since the futures of the first are still held.
    if (!engine::kHasWorkerThreads || !soundsMade_.empty())
        return;
    // The reordering is done on a copy, because effects is looked up by sound index and must keep
    // its order. The task captures the shared pointers by value, so it holds the clips itself and
    // does not read the library's members.
    std::array<ClipPtr, kEffectCount> inOrder = effects;
    std::swap(inOrder[0], inOrder[kClickSound]);  // the title's buttons may be pressed at once
    soundsMade_.push_back(engine::RunOnWorkerThread([inOrder] {
        for (const ClipPtr& clip : inOrder) clip->Prepare();
    }));
    soundsMade_.push_back(engine::RunOnWorkerThread([clip = music] { clip->Prepare(); }));
}

}  // namespace game::art
