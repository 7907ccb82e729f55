// The embedded font is cut down at build time to the glyphs the game can show: every text any scene
// holds, panels and templates too, must find its glyphs there, not the missing-glyph box.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/render/font.h"
#include "engine/render/utf8.h"
#include "engine/scene/scene_tree.h"
#include "tests/support/game_harness.h"

namespace {

using testsupport::GameHarness;
using testsupport::HarnessOptions;

std::string Missing(const std::string& text) {
    std::string missing;
    for (const uint32_t cp : engine::DecodeUtf8(text)) {
        if (cp != '\n' && !engine::Font::Default().HasGlyph(cp)) {
            char name[16];
            std::snprintf(name, sizeof name, " U+%04X", static_cast<unsigned>(cp));
            missing += name;
        }
    }
    return missing;
}

TEST(FontGlyphs, EveryTextOfEveryScene) {
    for (const int scene : {0, 1, 2}) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        HarnessOptions o;
        o.scene = scene;
        o.ints = {{"LevelIndex", 40}};
        GameHarness h(o);
        if (scene == 1) {
            ASSERT_TRUE(h.WaitBoardReady());
        }
        int labels = 0;
        h.tree().WalkAll([&](engine::NodeRef, engine::Node& node) {
            if (!node.label)
                return;
            ++labels;
            EXPECT_EQ(Missing(node.label->text), "") << node.name << ": \"" << node.label->text << "\"";
        });
        EXPECT_GT(labels, 0);
    }
}

TEST(FontGlyphs, NumbersAndTheTextsMadeOfThem) {
    // Counters, level numbers and coin amounts are written by code as the game runs.
    EXPECT_EQ(Missing("0123456789 +-x/%.,:Lv Level"), "");
}

}  // namespace
