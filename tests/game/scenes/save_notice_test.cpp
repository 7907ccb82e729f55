// The notice that progress could not be saved: up once, over scene loads, then gone for good.
#include "game/scenes/save_notice.h"

#include <gtest/gtest.h>

#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_tree.h"
#include "game/art/art_library.h"
#include "game/scenes/scene_registry.h"
#include "tests/support/game_harness.h"

namespace {

// An in-memory store whose reported failure the test can change at any moment through `failure`,
// without a real write having to fail.
class FailingStore : public engine::MemoryStore {
public:
    std::string FirstSaveFailure() const override { return failure; }
    std::string failure;
};

// Gives an empty string both when the node is gone and when it has no label, so a missing notice
// can be compared like a text.
std::string NoticeText(testsupport::GameHarness& h) {
    const engine::Node* label = h.tree().Get(h.tree().Find("SaveNotice/SaveNoticeStrip/SaveNoticeText"));
    return label && label->label ? label->label->text : std::string();
}

TEST(SaveNotice, ShowsOnceOverSceneLoadsThenGoesForGood) {
    FailingStore store;  // outlives the harness that points at it
    testsupport::GameHarness h;
    h.loop().SetStore(&store);
    game::scenes::SaveNotice notice(std::make_shared<game::art::ArtLibrary>());
    // The notice is not part of the harness's own frame here, so it is updated by hand after each
    // frame with the same 1/120 second; 0.1 seconds makes 12 updates.
    auto step = [&](double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 120); ++i) {
            h.Frames(1);
            notice.Update(h.loop(), 1.0f / 120.0f);
        }
    };
    step(0.5);
    EXPECT_EQ(NoticeText(h), "");

    store.failure = "cannot create a temporary file beside prefs.txt: No space left on device";
    step(0.1);
    EXPECT_EQ(NoticeText(h), "Progress could not be saved: " + store.failure);
    h.loop().scenes().RequestLoad(game::scenes::kMapScene);
    step(0.1);
    EXPECT_EQ(h.scene(), game::scenes::kMapScene);
    EXPECT_EQ(NoticeText(h), "Progress could not be saved: " + store.failure);

    // The notice has already been up for about 0.2 seconds, so a further kSeconds carries it past
    // its end.
    step(game::scenes::SaveNotice::kSeconds);
    EXPECT_EQ(NoticeText(h), "");
    // A different message must not bring the notice back: it shows once per SaveNotice object, not
    // once per failure text.
    store.failure = "a later failure";
    step(1.0);
    EXPECT_EQ(NoticeText(h), "");
}

}  // namespace
