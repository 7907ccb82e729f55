// The windowed program paints the title's sprites beside its start-up from TitleSpritesShownFirst;
// a sprite the title shows at once but the list lacks is painted on the main thread, before the
// first frame, which the list is there to spare.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/render/sprite.h"
#include "engine/scene/scene_tree.h"
#include "game/scenes/title_scene.h"
#include "tests/support/game_harness.h"

namespace {

TEST(TitleSpritesShownFirst, CoverWhatTheFirstFrameShows) {
    std::set<const engine::Sprite*> listed;
    for (const game::art::SpritePtr& sprite : game::scenes::TitleSpritesShownFirst(*testsupport::SharedArt()))
        listed.insert(sprite.get());
    testsupport::HarnessOptions o;
    o.scene = 0;
    testsupport::GameHarness h(o);
    int shown = 0;
    h.tree().WalkActive([&](engine::NodeRef, engine::Node& node) {
        if (!node.image || !node.image->enabled || !node.image->sprite)
            return;
        ++shown;
        EXPECT_TRUE(listed.count(node.image->sprite.get()))
            << node.name << " shows " << node.image->sprite->name;
    });
    EXPECT_GT(shown, 0);
}

}  // namespace
