/*
 * Turns the running game into one JSON object. DumpState writes what every scene has (frame,
 * camera, shown buttons, store), then looks through the tree's behaviours for each scene's
 * controller and merges that controller's own dump into the same top level. No scene number is
 * consulted: the controller found decides which keys appear. References held by controllers may
 * outlive their nodes, so each lookup is tested, and a lost node becomes null, false, zero or an
 * empty text instead of shortening a list.
 */
#include "game/scenes/state_dump.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <variant>

#include "engine/platform/engine_loop.h"
#include "engine/scene/scene_tree.h"
#include "engine/store/preference_store.h"
#include "engine/ui/button_boxes.h"
#include "game/board/bubble.h"
#include "game/data/bubble_layout_data.h"
#include "game/data/episodes.h"
#include "game/editor/level_editor.h"
#include "game/frontend/loading.h"
#include "game/frontend/map.h"
#include "game/scenes/episode_scenery.h"
#include "game/scenes/game_explorer.h"
#include "game/scenes/hint_guide.h"

namespace game {

namespace {

using nlohmann::json;

json Vec(engine::Vec3 v) {
    return json::array({v.x, v.y, v.z});
}

// One flag per reference, in the order given, so an index here is the index in the controller's
// list. This is the node's own flag: a node switched on under a hidden parent still reads true,
// unlike "active" in DumpNode.
json ActiveFlags(const engine::SceneTree& tree, const std::vector<engine::NodeRef>& nodes) {
    json out = json::array();
    for (engine::NodeRef r : nodes) {
        const engine::Node* n = tree.Get(r);
        out.push_back(n != nullptr && n->activeSelf);
    }
    return out;
}

// Without a store the result is an empty object, not null, so readers can look up keys either way.
json Store(const engine::PreferenceStore* store) {
    json out = json::object();
    if (!store)
        return out;
    for (const auto& [key, value] : store->Entries()) {
        if (const int* i = std::get_if<int>(&value)) {
            out[key] = *i;
        } else {
            // Whatever is not an int is taken to be a string; std::get throws if the entry holds
            // another type.
            out[key] = std::get<std::string>(value);
        }
    }
    return out;
}

/// The hint: its state, price and, while shown, its aim, landing cell and ghost dots.
json DumpHint(const scenes::HintGuide& hint) {
    const bool shown = hint.state() == scenes::HintGuide::State::kShown;
    const bot::Hint& h = hint.hint();
    // All five keys are written in every state. Degrees and landing turn null unless the hint is
    // shown, and landing also needs a valid cell, so a shown hint can have an angle and no
    // landing.
    json out = {
        {"state", scenes::HintGuide::StateName(hint.state())},
        {"price", scenes::kHintPrice},
        {"degrees", shown ? json(h.degrees) : json(nullptr)},
        {"landing", shown && h.landing.valid() ? json::array({h.landing.row, h.landing.col}) : json(nullptr)},
        {"dots", hint.dots().size()}};
    return out;
}

// Returns the first behaviour that is a T or derives from it, in the tree's order, or null.
// DumpState relies on that null to leave out the keys of scenes that are not open.
template <typename T>
T* FindController(engine::SceneTree& tree) {
    for (engine::Behaviour* b : tree.Behaviours()) {
        if (auto* c = dynamic_cast<T*>(b))
            return c;
    }
    return nullptr;
}

/// The parts of each settings switch: their local positions.
json Switches(const engine::SceneTree& tree, const std::vector<engine::NodeRef>& trueParts,
              const std::vector<engine::NodeRef>& falseParts) {
    json out = json::array();
    // Three entries come out even when a list is shorter; a part that is absent or gone gives null
    // in its place. The lists are matched by index, so entry n of both must belong to the same
    // switch.
    for (size_t n = 0; n < 3; ++n) {
        const engine::Node* t = n < trueParts.size() ? tree.Get(trueParts[n]) : nullptr;
        const engine::Node* f = n < falseParts.size() ? tree.Get(falseParts[n]) : nullptr;
        out.push_back({{"TRUE", t ? Vec(t->localPosition) : json(nullptr)},
                       {"FALSE", f ? Vec(f->localPosition) : json(nullptr)}});
    }
    return out;
}

// A source that is gone or has no audio counts as never played.
int PlayCount(const engine::SceneTree& tree, engine::NodeRef source) {
    const engine::Node* n = tree.Get(source);
    return n && n->audio ? n->audio->playCount : 0;
}

/// The music objects alive (there should be one) and what the game asked of the first.
json Music(engine::SceneTree& tree) {
    json out = {{"count", 0}};
    // The walk covers the whole tree and matches on the exact node name, so renaming the music
    // object would leave the count at 0.
    tree.WalkAll([&](engine::NodeRef, engine::Node& n) {
        if (n.name != "BGM(Clone)" || !n.audio)
            return;
        // The count is still 0 only at the first match, so later music objects raise the count
        // without replacing these details. With no match, "count" is the only key.
        if (out["count"] == 0) {
            out["isPlaying"] = n.audio->isPlaying;
            out["paused"] = n.audio->paused;
            out["playCount"] = n.audio->playCount;
            out["surviveLoads"] = n.surviveLoads;
        }
        out["count"] = out["count"].get<int>() + 1;
    });
    return out;
}

/// A level button's number from its name; 0 for no button.
int LevelOf(const engine::SceneTree& tree, engine::NodeRef button) {
    const engine::Node* n = tree.Get(button);
    // The empty name needs its own test, since find_first_not_of finds nothing wrong in an empty
    // string and stoi would throw on it. "12" gives 12; "Close" or "12a" gives 0.
    if (!n || n->name.empty() || n->name.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    return std::stoi(n->name);
}

json DumpTitleScene(Loading& loading) {
    engine::SceneTree& tree = loading.Tree();
    json out;
    // One list serves two purposes here: entry 3 is the settings panel, while entries 0 to 2 are
    // read below as the switches' knobs. Reordering it changes both results.
    out["settingsPanel"] = loading.buttons.size() > 3 && tree.IsActiveInHierarchy(loading.buttons[3]);
    out["switches"] = Switches(tree, loading.buttonsTRUE, loading.buttons);
    out["clicks"] = PlayCount(tree, loading.ButtonClick);
    return out;
}

json DumpMapScene(Map& m) {
    engine::SceneTree& tree = m.Tree();
    json out;
    out["map"] = DumpNode(tree, m.map);
    out["maxY"] = m.maxY;
    out["minY"] = m.minY;
    out["offset"] = Vec(m.offset);
    out["dragging"] = m.IsDragging();
    // This reference is read as a level button: its node's name supplies the number, and 0 means
    // that none is highlighted.
    out["highlighted"] = LevelOf(tree, m.replaceImage);
    // The indicator hangs under the button of its level, so the level comes from the parent's name
    // and the local position is relative to that button.
    const engine::Node* indicator = tree.Get(m.current);
    out["current"] = {{"level", indicator ? LevelOf(tree, indicator->Parent()) : 0},
                      {"local", indicator ? Vec(indicator->localPosition) : json(nullptr)}};
    out["tool"] = ActiveFlags(tree, m.tool);
    json texts = json::array();
    for (engine::NodeRef r : m._Texts) {
        const engine::Node* n = tree.Get(r);
        // A lost label still adds an empty text, which keeps the later texts at their own indices.
        texts.push_back(n && n->label ? n->label->text : "");
    }
    out["_Texts"] = texts;
    json panelStars = json::array();
    for (engine::NodeRef r : m.stars) {
        const engine::Node* n = tree.Get(r);
        // A star is recognised as lit by the sprite it shows, compared with entry 2 of the
        // pictures. The size test comes first because that list may be shorter.
        panelStars.push_back(n && n->image && m.picture.size() > 2 && n->image->sprite == m.picture[2]);
    }
    out["stars"] = panelStars;
    // Only the shown buttons are listed, with their look: 2160 entries would drown a dump.
    json shown = json::array();
    int open = 0;
    for (engine::NodeRef b : m.levelButtons) {
        const engine::Node* n = tree.Get(b);
        if (!n)
            continue;
        // Counted before hidden buttons are skipped, so "openButtons" covers all living buttons
        // while "shownButtons" lists only those switched on. With 40 clickable buttons and 12 of
        // them hidden, the total stays 40.
        const bool clickable = n->button && n->button->interactable;
        open += clickable ? 1 : 0;
        if (!n->activeSelf)
            continue;
        // The look is read from the sprite: entry 1 is highlighted, entry 0 is open, and any other
        // sprite, or no image, leaves "locked". It is independent of "clickable", so a
        // disagreement between the two shows up in the dump.
        std::string look = "locked";
        if (n->image && m.picture.size() > 1 && n->image->sprite == m.picture[1])
            look = "highlighted";
        else if (n->image && !m.picture.empty() && n->image->sprite == m.picture[0])
            look = "open";
        int lit = 0;
        // The button's first three children are taken as its stars, so their place among the
        // children matters. Each adds 1 if it is switched on and shows picture 3, a different
        // sprite from the panel's lit star above.
        for (size_t c = 0; c < 3; ++c) {
            const engine::Node* star = tree.Get(tree.ChildAt(b, c));
            lit += star && star->activeSelf && star->image && m.picture.size() > 3 &&
                   star->image->sprite == m.picture[3];
        }
        const int level = LevelOf(tree, b);
        shown.push_back({{"level", level},
                         {"look", look},
                         {"clickable", clickable},
                         {"stars", lit},
                         {"hard", BubbleLayoutData::IsHardLevel(level)}});
    }
    out["shownButtons"] = shown;
    out["openButtons"] = open;
    // The journey: the episode of the level to play next, and the episodes whose scenery shows.
    out["episode"] = EpisodeOfLevel(std::max(1, LevelOf(tree, m.replaceImage)));
    json episodes = json::array();
    // Episodes are numbered from 1, so scenery at index 0 is reported as episode 1.
    for (size_t e = 0; e < m.episodeScenery.size(); ++e) {
        if (const engine::Node* n = tree.Get(m.episodeScenery[e]); n && n->activeSelf)
            episodes.push_back(e + 1);
    }
    out["shownEpisodes"] = episodes;
    out["switches"] = Switches(tree, m.buttonsTRUE, m.buttonFALSE);
    out["clicks"] = PlayCount(tree, m.ButtonClick);
    return out;
}

}  // namespace

// Gives null for a node that is gone. "active" takes the parents into account, "local" is relative
// to the parent and "world" is not. The bubble keys and "imageEnabled" exist only when the node
// has those components, so a reader must test for them.
json DumpNode(const engine::SceneTree& tree, engine::NodeRef node) {
    const engine::Node* n = tree.Get(node);
    if (!n)
        return nullptr;
    json out = {{"name", n->name},
                {"active", tree.IsActiveInHierarchy(node)},
                {"local", Vec(n->localPosition)},
                {"world", Vec(tree.WorldPosition(node))},
                {"scale", Vec(n->localScale)},
                {"rotation", n->rotationZ}};
    if (const Bubble* b = n->Get<Bubble>()) {
        out["colourIndex"] = b->colourIndex;
        out["Row"] = b->Row;
        out["Col"] = b->Col;
    }
    if (n->image)
        out["imageEnabled"] = n->image->enabled;
    return out;
}

namespace {

/// The episode whose look the scene shows; 0 when it has none.
int EpisodeShown(const engine::SceneTree& tree) {
    // Searched here by hand because FindController takes a tree it may change, and this one is
    // const.
    for (const engine::Behaviour* b : tree.Behaviours()) {
        if (const auto* scenery = dynamic_cast<const scenes::EpisodeScenery*>(b))
            return scenery->Episode();
    }
    return 0;
}

}  // namespace

// Null whenever no game scene is in the tree. PausePlay and the host pump use this too, and depend
// on null to do nothing in the other scenes.
GameExplorer* FindGameExplorer(engine::SceneTree& tree) {
    for (engine::Behaviour* b : tree.Behaviours()) {
        if (auto* gx = dynamic_cast<GameExplorer*>(b))
            return gx;
    }
    return nullptr;
}

json DumpGameScene(const GameExplorer& gx) {
    const engine::SceneTree& tree = gx.Tree();
    json out;
    // Handling is the behaviour's own enabled flag, reported apart from the pause since either can
    // change without the other being read here.
    out["handling"] = gx.enabled;
    out["paused"] = gx.pauseMenu.paused;
    out["startX"] = gx.grid.board.startX;
    out["GridWidth"] = gx.grid.board.gridWidth;
    out["GridHeight"] = gx.grid.board.gridHeight;
    out["bombRadius"] = gx.grid.board.bombRadius;
    out["bubbleRadius"] = gx.grid.board.bubbleRadius;
    out["yDiff"] = gx.grid.board.yDiff;
    out["yLowest"] = gx.grid.board.yLowest;
    out["minY"] = gx.grid.board.minY;
    out["bubbleTotal"] = gx.grid.board.bubbleTotal;
    out["LevelIndex"] = gx.progress.LevelIndex;
    out["episode"] = EpisodeShown(tree);
    out["BubbleCount"] = gx.launcher.BubbleCount;
    out["scoreCounter"] = gx.progress.scoreCounter;
    out["goldCounter"] = gx.progress.goldCounter;
    out["recordedColors"] = gx.launcher.recordedColors;
    out["specialIndex"] = gx.launcher.specialIndex;
    out["starTotal"] = gx.progress.starTotal;
    out["levelStarCount"] = gx.progress.levelStarCount;
    out["isEjected"] = gx.resolve.isEjected;
    out["isAllowLaunch"] = gx.aim.isAllowLaunch;
    out["coroutineRunning"] = gx.progress.coroutineRunning;
    out["indexSpecial"] = gx.props.indexSpecial;
    out["Price"] = gx.props.Price;
    out["vs"] = gx.props.vs;
    out["isObtained"] = gx.progress.isObtained;
    // Written as the enum's number, so reordering its values changes what readers of the dump see.
    out["type"] = static_cast<int>(gx.progress.type);
    out["angle"] = gx.aim.angle;
    out["worldMousePosition"] = Vec(gx.aim.worldMousePosition);
    out["shootDirection"] = Vec(gx.aim.shootDirection);
    out["startPos"] = Vec(gx.aim.startPos);
    out["chestWobbling"] = gx.Tree().tasks().IsRunning(gx.progress.chestlCoroutine);

    // Keeps the shape of the board: one array per row and one entry per slot, null where there is
    // no bubble. A row holding 3, nothing and 5 becomes [3, null, 5] and adds 2 to "gridBubbles".
    json grid = json::array();
    int bubbles = 0;
    for (const GridRow& row : gx.grid.BubbleDragonArray) {
        json cells = json::array();
        for (engine::NodeRef slot : row) {
            const engine::Node* n = tree.Get(slot);
            const Bubble* b = n ? n->Get<Bubble>() : nullptr;
            if (b) {
                cells.push_back(b->colourIndex);
                ++bubbles;
            } else {
                cells.push_back(nullptr);
            }
        }
        grid.push_back(cells);
    }
    out["BubbleDragonArray"] = grid;
    out["gridBubbles"] = bubbles;
    // Counts direct children of the board whatever they are, including the falling bubbles listed
    // further down, so it need not equal "gridBubbles".
    out["boardChildren"] = tree.ChildCount(gx.scene.Checkerboard);
    out["Checkerboard"] = DumpNode(tree, gx.scene.Checkerboard);
    out["Launchpad"] = DumpNode(tree, gx.scene.Launchpad);
    out["StringBubble"] = DumpNode(tree, gx.launcher.StringBubble);
    out["ReadyBubble"] = DumpNode(tree, gx.launcher.ReadyBubble);
    out["FlyingBubble"] = DumpNode(tree, gx.aim.FlyingBubble);
    // Bubbles dropped off the board that are still falling (they carry a rigid body until deleted).
    json falling = json::array();
    for (size_t i = 0; i < tree.ChildCount(gx.scene.Checkerboard); ++i) {
        const engine::NodeRef child = tree.ChildAt(gx.scene.Checkerboard, i);
        const engine::Node* n = tree.Get(child);
        // Having a rigid body is what marks a child as falling; the others are skipped.
        if (!n || !n->body)
            continue;
        json entry = DumpNode(tree, child);
        entry["velocity"] = json::array({n->body->velocity.x, n->body->velocity.y});
        entry["gravityScale"] = n->body->gravityScale;
        falling.push_back(entry);
    }
    out["fallingBubbles"] = falling;

    json path = json::array();
    for (engine::Vec2 p : gx.aim.pathPoint) path.push_back(json::array({p.x, p.y}));
    out["pathPoint"] = path;
    // The aim's working values and the last ray cast of the path, which the flight reads.
    out["direction"] = Vec(gx.aim.direction);
    out["previousHitPoint"] = json::array({gx.aim.previousHitPoint.x, gx.aim.previousHitPoint.y});
    out["reflection"] = json::array({gx.aim.reflection.x, gx.aim.reflection.y});
    // The struck node may be gone by now. Collider and tag are then null, while point, normal and
    // distance still hold the values of that cast.
    const engine::Node* struck = tree.Get(gx.aim.hit.collider);
    out["hit"] = {{"collider", struck ? json(tree.PathOf(gx.aim.hit.collider)) : json(nullptr)},
                  {"tag", struck ? json(struck->tag) : json(nullptr)},
                  {"point", json::array({gx.aim.hit.point.x, gx.aim.hit.point.y})},
                  {"normal", json::array({gx.aim.hit.normal.x, gx.aim.hit.normal.y})},
                  {"distance", gx.aim.hit.distance}};
    // These lists can keep references to destroyed nodes, so their length would overstate what
    // exists; only living nodes are counted.
    auto liveCount = [&](const std::vector<engine::NodeRef>& list) {
        int n = 0;
        for (engine::NodeRef r : list) n += tree.IsAlive(r) ? 1 : 0;
        return n;
    };
    out["linePoint"] = liveCount(gx.aim.linePoint);
    // Counts the dots actually visible, parents included, whereas "linePoint" counts those that
    // exist. With 20 living dots and 8 shown, the two read 8 and 20.
    out["guideDots"] = [&] {
        int n = 0;
        for (engine::NodeRef r : gx.aim.linePoint) n += tree.IsActiveInHierarchy(r) ? 1 : 0;
        return n;
    }();
    out["dropObjects"] = liveCount(gx.aim.dropObjects);
    out["Objects"] = liveCount(gx.aim.Objects);
    out["obtainedBubbles"] = liveCount(gx.resolve.obtainedBubbles);

    out["CanvasUI"] = ActiveFlags(tree, gx.scene.CanvasUI);
    out["Interface"] = ActiveFlags(tree, gx.scene.Interface);
    out["PropGuidance"] = ActiveFlags(tree, gx.scene.PropGuidance);
    out["PointPrefab"] = ActiveFlags(tree, gx.scene.PointPrefab);
    json texts = json::array();
    for (engine::NodeRef r : gx.scene.tMP_Texts) {
        const engine::Node* n = tree.Get(r);
        texts.push_back(n && n->label ? n->label->text : "");
    }
    out["tMP_Texts"] = texts;
    const engine::Node* bar = tree.Get(gx.scene.progressBar);
    out["progressBar"] = bar && bar->image ? bar->image->fillAmount : 0.0f;
    json stars = json::array();
    for (engine::NodeRef r : gx.scene.stars) {
        const engine::Node* n = tree.Get(r);
        // Lit is decided by the sprite in use; the size test keeps the index within the list.
        stars.push_back(n && n->image && gx.scene.GetSprite.size() > kStarLitSprite &&
                        n->image->sprite == gx.scene.GetSprite[kStarLitSprite]);
    }
    out["stars"] = stars;
    json sounds = json::array();
    for (engine::NodeRef r : gx.scene.AS) {
        const engine::Node* n = tree.Get(r);
        sounds.push_back(n && n->audio ? n->audio->playCount : 0);
    }
    out["soundPlays"] = sounds;
    return out;
}

json DumpState(engine::EngineLoop& loop) {
    engine::EngineContext& ctx = loop.context();
    json out;
    out["scene"] = loop.scenes().current();
    out["frame"] = ctx.time.frameCount;
    out["time"] = ctx.time.time;
    out["camera"] = {{"screen", json::array({ctx.camera.screenSize.x, ctx.camera.screenSize.y})},
                     {"centre", json::array({ctx.camera.centre.x, ctx.camera.centre.y})},
                     {"worldHeight", ctx.camera.worldHeight},
                     {"worldPerPixel", ctx.camera.WorldPerPixel()}};
    // Every shown button's box in screen pixels, for tools and for checks that no control is cut off.
    json buttons = json::array();
    for (const engine::ButtonBox& b : engine::ShownButtonBoxes(loop.tree(), ctx.camera)) {
        // Rounds to a tenth of a pixel: 123.456 becomes 1234.56, then 1235, then 123.5.
        auto px = [](float v) { return std::round(v * 10.0f) / 10.0f; };
        buttons.push_back(
            {{"name", loop.tree().PathOf(b.node)},
             {"box", json::array({px(b.box.left), px(b.box.top), px(b.box.right), px(b.box.bottom)})}});
    }
    out["buttons"] = buttons;
    out["Loading.state"] = Loading::state;
    out["vibrations"] = ctx.vibrationCount;
    // The merge replaces keys already present, so a name used in a scene's dump must not repeat
    // one of the common keys above. "episode" and "stars" occur in both the game's and the map's
    // dumps, with different sources.
    if (GameExplorer* gx = FindGameExplorer(loop.tree()))
        out.update(DumpGameScene(*gx));
    if (const scenes::HintGuide* hint = FindController<scenes::HintGuide>(loop.tree()))
        out["hint"] = DumpHint(*hint);
    // Both are looked up once and kept, because the music and saved progress below are written for
    // either scene.
    Loading* title = FindController<Loading>(loop.tree());
    Map* levelMap = FindController<Map>(loop.tree());
    if (title)
        out.update(DumpTitleScene(*title));
    if (levelMap)
        out.update(DumpMapScene(*levelMap));
    if (editor::LevelEditor* ed = FindController<editor::LevelEditor>(loop.tree()))
        out["editor"] = ed->Dump();
    if (title || levelMap) {
        out["music"] = Music(loop.tree());
        // Null means the key was never stored, which a default of 0 alone could not tell from a
        // stored 0.
        out["SavedLevelIndex"] = ctx.store && ctx.store->HasKey("SavedLevelIndex")
                                     ? json(ctx.store->GetInt("SavedLevelIndex", 0))
                                     : json(nullptr);
        // Stays null until a record exists, so no record differs from an empty one. A record of
        // true, true, false gives length 3 and won 2.
        json record = nullptr;
        if (Loading::levelPassed) {
            const auto& passed = *Loading::levelPassed;
            record = {{"length", passed.size()}, {"won", std::count(passed.begin(), passed.end(), true)}};
        }
        out["levelRecord"] = record;
    }
    out["store"] = Store(ctx.store);
    return out;
}

}  // namespace game
