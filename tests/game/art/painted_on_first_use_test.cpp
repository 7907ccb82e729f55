// The art is painted the first time it is drawn or sampled, not when it is made, and paints the same
// pixels however late, and however often after the renderer dropped them. (A painter that kept a
// reference into its maker's stack frame is caught by the sanitizer builds: tests/CMakeLists.txt.)
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/scene_tree.h"
#include "game/art/art_library.h"
#include "game/art/effect_sprites.h"
#include "game/art/map_sprites.h"
#include "game/art/palette.h"
#include "game/art/sprites.h"
#include "game/art/ui_icons.h"
#include "game/art/ui_sprites.h"
#include "game/scenes/scene_registry.h"
#include "game/scenes/title_scene.h"
#include "tests/support/game_harness.h"

namespace {

using game::art::SpritePtr;
namespace art = game::art;
namespace ui = game::art::ui;

struct Case {
    const char* what;
    // Called several times per case; each call must give a fresh sprite, or painting one would
    // show as pixels already held by the late one.
    std::function<SpritePtr()> make;
};

TEST(PaintedOnFirstUse, PaintingLateOrAgainGivesThePixelsOfPaintingAtOnce) {
    const std::vector<Case> cases = {
        {"two-colour bubble", [] { return art::BubbleSprite(12); }},
        {"special bubble", [] { return art::SpecialBubbleSprite(3, 96); }},
        {"rounded rect",
         [] {
             return art::RoundedRectSprite(art::kButton, {1, 1, 1, 1}, 90, 40, 12);
         }},
        {"map path",
         [] {
             return art::PathTileSprite({{-20.0f, 0.0f}, {25.0f, 10.0f}}, {120.0f, 60.0f}, 0.8f);
         }},
        {"level button", [] { return art::LevelButtonSprite(art::LevelButtonLook::kLocked, 64); }},
        {"glyph", [] { return ui::GlyphSprite(ui::Glyph::kGear, 48); }},
        {"star picture", [] { return ui::StarPictureSprite(true, 40); }},
        {"panel",
         [] {
             // The temporary GameUiSprites is gone once the lambda returns, so the panel's painter
             // has to work without it.
             return ui::GameUiSprites().Panel({500, 400}, ui::kBandGold);
         }},
        {"prop slot", [] { return ui::PropSlotSprite(art::SpecialBubbleSprite(1, 64), 72); }},
        {"effect finger", [] { return art::FingerSprite(); }},
    };
    for (const Case& c : cases) {
        // The sprite is a temporary that dies on this line; the shared pointer from Pixels() keeps
        // its image alive for the comparisons below.
        const auto atOnce = c.make()->Pixels();
        const SpritePtr late = c.make();
        // Whatever the maker's arguments were, they are gone now; other painting comes between.
        for (const Case& other : cases) {
            // Told apart by address, so the nine other cases are painted between making the late
            // sprite and painting it.
            if (&other != &c)
                other.make()->Pixels();
        }
        // Has to come before the first late->Pixels(), which paints the sprite. The emptiness
        // check guards the comparison after it, since two empty images would compare equal.
        EXPECT_FALSE(late->HoldsPixels()) << c.what;
        ASSERT_FALSE(atOnce->Empty()) << c.what;
        EXPECT_EQ(late->Pixels()->rgba, atOnce->rgba) << c.what;
        // Dropping forces a second painting from the same sprite object, so its painter must still
        // be usable, with its captured values unchanged, after the first run.
        late->DropPixels();
        EXPECT_EQ(late->Pixels()->rgba, atOnce->rgba) << c.what << " painted again";
    }
}

TEST(PaintedOnFirstUse, EveryIconPaintsTheSameLateAsAtOnce) {
    using Member = SpritePtr ui::Icons::*;
    // Listed by hand: an icon added to Icons is compared only once it is added here too. Both
    // loops walk this array in order, so index i means the same icon in each.
    const Member members[] = {
        &ui::Icons::back,        &ui::Icons::retry,     &ui::Icons::gear,       &ui::Icons::music,
        &ui::Icons::sound,       &ui::Icons::vibration, &ui::Icons::video,      &ui::Icons::check,
        &ui::Icons::plus,        &ui::Icons::slotOwned, &ui::Icons::slotEmpty,  &ui::Icons::coin,
        &ui::Icons::starLit,     &ui::Icons::starSlot,  &ui::Icons::bigStarLit, &ui::Icons::bigStarSlot,
        &ui::Icons::chestClosed, &ui::Icons::chestOpen, &ui::Icons::sadBubble};
    std::vector<std::shared_ptr<const engine::RgbaImage>> atOnce;
    {
        // This set is destroyed at the end of the block, before the second is made. Only the
        // images live on, through their shared pointers.
        const ui::Icons icons;
        for (const Member m : members) atOnce.push_back((icons.*m)->Pixels());
    }
    const auto late = std::make_unique<const ui::Icons>();
    for (size_t i = 0; i < std::size(members); ++i) {
        EXPECT_EQ(((*late).*members[i])->Pixels()->rgba, atOnce[i]->rgba) << ((*late).*members[i])->name;
    }
}

TEST(PaintedOnFirstUse, APropSlotSamplesItsBubbleEvenAfterTheBubbleWasDropped) {
    const ui::GameUiSprites uiSprites;
    const SpritePtr bubble = art::SpecialBubbleSprite(0);
    // The reference slot is built from a separate bubble that is never dropped, so the two slots
    // differ only in the state of the bubble they sample.
    const auto expected = ui::PropSlotSprite(art::SpecialBubbleSprite(0), 128)->Pixels();
    // Paints first so that the drop below has pixels to throw away; without this the bubble would
    // merely be unpainted, which is another case.
    bubble->Pixels();
    bubble->DropPixels();  // as the renderer does once the bubble's texture is made
    EXPECT_EQ(uiSprites.PropSlot(0, bubble, 128.0f)->Pixels()->rgba, expected->rgba);
    // Painting the slot may need the bubble's pixels again, but must not leave them held in the
    // bubble.
    EXPECT_FALSE(bubble->HoldsPixels());
}

TEST(PaintedOnFirstUse, ScenesPaintNothingUntilTheGameSceneIsPaintedAhead) {
    const auto library = std::make_shared<const art::ArtLibrary>();
    engine::SceneTree title;
    game::scenes::BuildTitleScene(title, *library);
    const std::vector<SpritePtr> gameSprites = game::scenes::GameSceneSprites({library, nullptr});
    // Guards against a pass over an empty or nearly empty list, in which nothing painted would
    // mean little.
    ASSERT_GT(gameSprites.size(), 20u);
    // Sprites of given pixels (the plain white one) hold them from the start.
    auto painted = [](const SpritePtr& s) { return s->Repaintable() && s->HoldsPixels(); };
    // A sprite found both in the title tree and in the list would count twice, which is harmless
    // as only zero is expected.
    auto paintedCount = [&] {
        int n = 0;
        title.WalkAll([&](engine::NodeRef, engine::Node& node) {
            // Nodes without an image, or with an image but no sprite, count as unpainted; the
            // order of the tests keeps null pointers from being followed.
            n += node.image && node.image->sprite && painted(node.image->sprite) ? 1 : 0;
        });
        for (const SpritePtr& s : gameSprites) n += painted(s) ? 1 : 0;
        return n;
    };
    EXPECT_EQ(paintedCount(), 0);
    // The list was fetched before this call, so the checks below pass only if painting reaches
    // those same sprite objects through the shared library, not fresh copies.
    game::scenes::PaintGameSceneArt({library, nullptr});
    for (const SpritePtr& s : gameSprites) {
        EXPECT_TRUE(s->HoldsPixels() || !s->Repaintable()) << s->name;
    }
}

TEST(PaintedOnFirstUse, TheGameSceneOpensOnlyOnWhatThePaintingAheadPaintedFirst) {
    // The title paints ahead only what the game scene shows as it opens, and the rest once it is
    // open: a picture the opened scene shows that is not among the first is painted on the loop's
    // thread in the first PLAY's frames.
    const auto library = testsupport::SharedArt();
    // Level 1 opens on its tutorial and on two-colour bubbles, in the first episode's scenery.
    constexpr int kLevel = 1;
    const game::scenes::GameSceneArt art =
        game::scenes::GameSceneSpritesByFirstShow({library, nullptr}, kLevel);
    std::set<SpritePtr> first(art.atOpen.begin(), art.atOpen.end());
    for (const SpritePtr& s : art.later) EXPECT_EQ(first.count(s), 0u) << s->name << " is in both sets";
    EXPECT_FALSE(art.later.empty());  // the panels, which the title need not hold
    for (const SpritePtr& s : game::scenes::TitleSpritesShownFirst(*library, kLevel)) first.insert(s);
    testsupport::GameHarness harness({.level = kLevel});
    ASSERT_TRUE(harness.WaitBoardReady());
    harness.tree().WalkActive([&](engine::NodeRef, engine::Node& n) {
        const SpritePtr& sprite = n.image ? n.image->sprite : nullptr;
        if (sprite && n.image->enabled && sprite->Repaintable()) {
            EXPECT_EQ(first.count(sprite), 1u) << n.name << " shows " << sprite->name;
        }
    });
}

}  // namespace
