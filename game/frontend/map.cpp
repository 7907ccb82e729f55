// The level map's start, its level buttons, the level panel and the settings panel.
#include "game/frontend/map.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/scene/engine_context.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_tree.h"
#include "engine/store/preference_store.h"
#include "game/data/bubble_layout_data.h"
#include "game/data/coin_text.h"
#include "game/frontend/loading.h"
#include "game/frontend/scene_numbers.h"

namespace game {

namespace {

/// Stars as a count of marks to light: a damaged record may hold anything.
size_t StarMarks(int stars) {
    // Clamping comes before the cast because a negative int would become a huge count: -1 gives 0
    // and 7 gives 3.
    return static_cast<size_t>(std::clamp(stars, 0, 3));
}

// Gives 0 when the array is absent or too short. The value is returned raw, so callers pass it
// through StarMarks before using it as a count.
int StarsOfLevel(size_t level) {
    const auto& stars = Loading::additionalIntArray;
    return stars && level < stars->size() ? (*stars)[level] : 0;
}

void SetSprite(engine::SceneTree& tree, engine::NodeRef node,
               const std::shared_ptr<const engine::Sprite>& sprite) {
    if (engine::Node* n = tree.Get(node); n && n->image)
        n->image->sprite = sprite;
}

}  // namespace

engine::EngineContext& Map::Context() const {
    return *Tree().context();
}

engine::PreferenceStore& Map::Store() const {
    return *Context().store;
}

// The switches are restored from the store here as well, since this scene has its own switch parts
// to put in place.
void Map::Start() {
    Context().targetFrameRate = 120;
    CheckDistanceAndSetActive();
    Loading::RestoreGameToPreviousState(Tree(), buttonsTRUE, buttonFALSE);
    if (!_Texts.empty()) {
        if (engine::Node* gold = Tree().Get(_Texts[0]); gold && gold->label) {
            // A store without a gold entry shows 1000.
            gold->label->text = CoinText(Store().GetInt("GoldCounter", 1000));
        }
    }
    UpdateLevelButtons();
    // The map has just scrolled to the highlighted level: without this the buttons around it
    // would stay hidden until the first drag.
    CheckDistanceAndSetActive();
}

void Map::UpdateLevelButtons() {
    if (!Loading::levelPassed)
        return;
    const std::vector<bool>& passed = *Loading::levelPassed;
    engine::SceneTree& t = Tree();
    engine::Node* mapNode = t.Get(map);
    for (size_t i = 1; i < passed.size(); ++i) {
        if (i > levelButtons.size()) {
            if (mapNode)
                mapNode->localPosition = {0.0f, minY, 0.0f};
            return;
        }
        const engine::NodeRef button = levelButtons[i - 1];
        engine::Node* n = t.Get(button);
        if (!n)
            continue;
        if (n->button)
            n->button->interactable = true;
        if (n->collider)
            n->collider->enabled = true;
        for (size_t c = 0; c < 3; ++c) t.SetActive(t.ChildAt(button, c), true);

        if (passed[i]) {
            SetSprite(t, button, picture[0]);
            const size_t lit = StarMarks(StarsOfLevel(i));
            for (size_t c = 0; c < lit; ++c) SetSprite(t, t.ChildAt(button, c), picture[3]);
            continue;
        }

        SetSprite(t, button, picture[1]);
        // Not won yet, it has no stars to show: empty slots would only poke out under the ring.
        for (size_t c = 0; c < 3; ++c) t.SetActive(t.ChildAt(button, c), false);
        replaceImage = button;
        t.SetParent(current, button);
        // Drawn last of the map's nodes, so that the next level's node does not hide the pointer's tip.
        t.SetParent(button, map);
        if (engine::Node* indicator = t.Get(current))
            indicator->localPosition = {-4.0f, 15.0f, 0.0f};
        // The marker stands on the side towards the map's middle, where no level is close, the
        // screen's edge is far and no "Hard" badge stands, and points across at the ring.
        if (engine::Node* arrow = t.Get(t.ChildAt(current, 0))) {
            const engine::Node* next = i < levelButtons.size() ? t.Get(levelButtons[i]) : nullptr;
            const float side = -OutsideOfPath(n->localPosition.x, next ? next->localPosition.x : 0.0f);
            arrow->localPosition = {side * kPointerArrowReach, 0.0f, 0.0f};
            arrow->rotationZ = -90.0f * side;
        }
        if (mapNode) {
            const engine::Vec3 world = t.WorldPosition(button);
            const float p = t.WorldToLocal(mapNode->Parent(), {0.0f, world.y, 0.0f}).y;
            mapNode->localPosition = {0.0f, std::max(minY, maxY - std::fabs(maxY - p)), 0.0f};
        }
        return;
    }
}

void Map::LevelMapButton(engine::NodeRef button) {
    PlayAudioIfAllow();
    engine::SceneTree& t = Tree();
    const engine::Node* pressed = t.Get(button);
    if (!pressed)
        return;
    int level = 0;
    const std::string& name = pressed->name;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), level);
    if (ec != std::errc() || end != name.data() + name.size())
        return;

    Store().SetInt("SavedLevelIndex", level);
    if (_Texts.size() > 1) {
        if (engine::Node* label = t.Get(_Texts[1]); label && label->label)
            label->label->text = "Lv " + std::to_string(level);
    }
    // The level to play next keeps its look and the indicator: the panel names the level chosen,
    // and a won level repainted as the next one (or the next one as won) would mislead.
    for (engine::NodeRef star : stars) SetSprite(t, star, picture[4]);
    if (_Texts.size() > 2) {
        // What the level asks and the best the player has done on it.
        const int best = Store().GetInt("best_" + std::to_string(level), 0);
        std::string shots = std::to_string(BubbleLayoutData::GetLevelBubbleCount(level)) + " shots";
        if (BubbleLayoutData::IsHardLevel(level))
            shots = "Hard level   " + shots;
        if (engine::Node* line = t.Get(_Texts[2]); line && line->label)
            line->label->text = best > 0 ? "Best " + CoinText(best) + "   " + shots : shots;
    }
    const size_t lit =
        std::min(StarMarks(level > 0 ? StarsOfLevel(static_cast<size_t>(level)) : 0), stars.size());
    for (size_t s = 0; s < lit; ++s) SetSprite(t, stars[s], picture[2]);
    if (!tool.empty())
        t.SetActive(tool[0], true);
}

// Only the panel is hidden; the stored level and the highlight stay as chosen.
void Map::CloseTool() {
    PlayAudioIfAllow();
    if (!tool.empty())
        Tree().SetActive(tool[0], false);
}

void Map::PlayGame() {
    PlayAudioIfAllow();
    // The request carries only the scene number; the chosen level was put in the store by
    // LevelMapButton.
    Context().scenes->RequestLoad(scenes::kGameScene);
}

void Map::ToggleSettingsPanel(bool OFForON) {
    PlayAudioIfAllow();
    if (tool.size() > 1)
        Tree().SetActive(tool[1], OFForON);
}

void Map::OFForON(engine::NodeRef button) {
    PlayAudioIfAllow();
    // Only the FALSE parts are handed over, because the pressed button is itself the TRUE part.
    Loading::FlipSwitch(Tree(), button, buttonFALSE);
}

void Map::PlayAudioIfAllow() {
    // The flag is true when sound effects are off.
    if (Loading::state[1])
        return;
    if (engine::Node* n = Tree().Get(ButtonClick); n && n->audio)
        n->audio->Play();
}

}  // namespace game
