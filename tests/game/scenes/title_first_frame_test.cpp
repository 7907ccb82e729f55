// The windowed program paints the title's sprites beside its start-up from TitleSpritesShownFirst;
// a sprite the title shows at once but the list lacks is painted on the main thread, before the
// first frame, which the list is there to spare.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/render/sprite.h"
#include "engine/scene/scene_tree.h"
#include "game/data/episodes.h"
#include "game/scenes/title_scene.h"
#include "tests/support/game_harness.h"

namespace {

TEST(TitleSpritesShownFirst, CoverWhatTheFirstFrameShows) {
    // A new player, and a save far along the journey: the title shows that episode's scenery.
    for (const int saved : {0, 981}) {
        SCOPED_TRACE("saved level " + std::to_string(saved));
        testsupport::HarnessOptions o;
        o.scene = 0;
        if (saved != 0)
            o.ints = {{"LevelIndex", saved}};
        testsupport::GameHarness h(o);
        const int level = game::scenes::TitleLevel(h.store());
        EXPECT_EQ(level, saved != 0 ? saved : 1);
        std::set<const engine::Sprite*> listed;
        for (const game::art::SpritePtr& sprite :
             game::scenes::TitleSpritesShownFirst(*testsupport::SharedArt(), level))
            listed.insert(sprite.get());
        int shown = 0;
        h.tree().WalkActive([&](engine::NodeRef, engine::Node& node) {
            if (!node.image || !node.image->enabled || !node.image->sprite)
                return;
            ++shown;
            EXPECT_TRUE(listed.count(node.image->sprite.get()))
                << node.name << " shows " << node.image->sprite->name;
        });
        EXPECT_GT(shown, 0);
        const engine::Node* background = h.tree().Get(h.tree().Find("Canvas/Background"));
        ASSERT_NE(background, nullptr);
        EXPECT_EQ(background->image->sprite,
                  testsupport::SharedArt()->episodes.Of(game::EpisodeOfLevel(level)).field);
    }
}

}  // namespace
