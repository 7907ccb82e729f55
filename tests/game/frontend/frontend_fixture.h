// Shared pieces of the front-end tests: level records as the store holds them, reaching a scene
// the way the game does (always through the title scene), the level map's run, and the music object.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <utility>

#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_tree.h"
#include "game/frontend/loading.h"
#include "game/frontend/map.h"
#include "tests/support/game_harness.h"

namespace frontendtest {

/// The two level texts of a record of `length` entries in which the levels of `won` are won
/// with the stars given.
inline std::pair<std::string, std::string> RecordTexts(const std::map<int, int>& won, size_t length = 2161) {
    std::string passed, stars;
    for (size_t i = 0; i < length; ++i) {
        const auto it = won.find(static_cast<int>(i));
        passed += std::to_string(i) + (it != won.end() ? ":True," : ":False,");
        stars += std::to_string(i) + ":" + std::to_string(it != won.end() ? it->second : 0) + ",";
    }
    return {passed, stars};
}

/// Options of a run that starts at the title scene with this record in the store.
inline testsupport::HarnessOptions WithRecord(const std::map<int, int>& won, size_t length = 2161) {
    testsupport::HarnessOptions o;
    o.scene = 0;
    const auto [passed, stars] = RecordTexts(won, length);
    o.texts = {{"LevelPassed", passed}, {"AdditionalIntData", stars}};
    return o;
}

/// Loads scene `number` as a button of the game would, and runs its first frame.
inline void LoadScene(testsupport::GameHarness& h, int number) {
    h.loop().scenes().RequestLoad(number);
    h.Frames(1);
}

template <typename T>
T* Controller(testsupport::GameHarness& h) {
    for (engine::Behaviour* b : h.tree().Behaviours()) {
        if (auto* c = dynamic_cast<T*>(b))
            return c;
    }
    return nullptr;
}

/// A run that starts with these options (at the title scene, with a record: WithRecord) and opens
/// the level map, with the means to read its buttons and drag it.
struct MapRun {
    explicit MapRun(testsupport::HarnessOptions o) : h(std::move(o)) {
        LoadScene(h, 2);
        m = Controller<game::Map>(h);
    }
    /// The map node's local y.
    float MapY() { return h.tree().Get(m->map)->localPosition.y; }
    engine::NodeRef Button(int level) { return m->levelButtons[static_cast<size_t>(level - 1)]; }
    engine::Node& ButtonNode(int level) { return *h.tree().Get(Button(level)); }
    /// Child `c` of a level's button: 0..2 are its star slots.
    engine::Node& Child(int level, size_t c) { return *h.tree().Get(h.tree().ChildAt(Button(level), c)); }
    /// The star slots of a level lit with a star.
    int LitMarks(int level) {
        int lit = 0;
        for (size_t c = 0; c < 3; ++c) lit += Child(level, c).image->sprite == m->picture[3] ? 1 : 0;
        return lit;
    }
    engine::NodeRef IndicatorParent() { return h.tree().Get(m->current)->Parent(); }
    bool Shown(int level) { return ButtonNode(level).activeSelf; }
    engine::Vec2 ScreenOfButton(int level) { return h.ScreenOf(h.tree().WorldPosition(Button(level))); }
    /// The label text at `path`, or "<none>".
    std::string Text(const std::string& path) {
        const engine::Node* n = h.tree().Get(h.tree().FindIncludingInactive(path));
        return n && n->label ? n->label->text : "<none>";
    }
    /// Presses at `from`, moves by `dy` pixels in `steps` frames, and keeps holding.
    void Drag(engine::Vec2 from, float dy, int steps = 4) {
        h.Press(from);
        for (int i = 1; i <= steps; ++i)
            h.Move({from.x, from.y + dy * static_cast<float>(i) / static_cast<float>(steps)});
    }

    testsupport::GameHarness h;
    game::Map* m = nullptr;
};

/// The music object's audio source, or null.
inline engine::AudioSource* Music(testsupport::GameHarness& h) {
    engine::Node* n = h.tree().Get(game::Loading::FindMusic(h.tree()));
    return n && n->audio ? &*n->audio : nullptr;
}

/// Number of music objects alive.
inline int MusicObjects(testsupport::GameHarness& h) {
    int count = 0;
    h.tree().WalkAll([&](engine::NodeRef, engine::Node& n) { count += n.name == "BGM(Clone)" ? 1 : 0; });
    return count;
}

}  // namespace frontendtest
