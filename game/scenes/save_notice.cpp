#include "game/scenes/save_notice.h"

#include <algorithm>

#include "engine/platform/engine_loop.h"
#include "engine/scene/scene_tree.h"
#include "engine/store/preference_store.h"
#include "engine/ui/canvas.h"
#include "game/art/art_library.h"
#include "game/art/palette.h"
#include "game/scenes/ui_builder.h"

namespace game::scenes {

namespace {

constexpr float kStripHeight = 120.0f;
constexpr float kStripY = 780.0f;  // just below the top bar of the game scene (904..1104)
constexpr float kTextWidth = 1180.0f;
constexpr float kFontSize = 40.0f;
/// The width of an average character of the font, per unit of font size.
constexpr float kCharWidth = 0.56f;

}  // namespace

void SaveNotice::Update(engine::EngineLoop& loop, float seconds) {
    engine::SceneTree& tree = loop.tree();
    if (text_.empty()) {
        const engine::PreferenceStore* store = loop.context().store;
        const std::string why = store ? store->FirstSaveFailure() : std::string();
        if (why.empty())
            return;
        text_ = Text(why);
        left_ = kSeconds;
    }
    if (left_ <= 0.0f)
        return;
    left_ -= seconds;
    if (left_ <= 0.0f) {
        if (tree.Get(node_))
            tree.Destroy(node_);
        node_ = {};
        return;
    }
    if (!tree.Get(node_))
        Build(loop);
}

void SaveNotice::Build(engine::EngineLoop& loop) {
    engine::SceneTree& tree = loop.tree();
    node_ = tree.Create("SaveNotice");
    tree.SetCanvas(node_, FrontEndCanvasScaler(tree));
    const engine::NodeRef strip =
        MakeImage(tree, node_, "SaveNoticeStrip", {0, kStripY}, {1242, kStripHeight}, art_->white,
                  engine::Color{0.45f, 0.05f, 0.08f, 0.92f});
    // Labels do not wrap: a long reason gets a smaller font so the whole line fits the strip.
    const float fit = kTextWidth / (kCharWidth * static_cast<float>(std::max<size_t>(text_.size(), 1)));
    MakeLabel(tree, strip, "SaveNoticeText", {0, 0}, {kTextWidth, kStripHeight}, text_,
              std::min(kFontSize, fit));
    // Made after the frame's layout pass: place it now, so that this frame already shows it.
    engine::ApplyCanvasScalers(tree, loop.context().camera);
}

}  // namespace game::scenes
