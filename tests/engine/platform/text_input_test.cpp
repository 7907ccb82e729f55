// The text input: typing only while a field asks for it, the keys that are text taken out of the
// frame's keys, pastes at any time, and the run's own clipboard.
#include "engine/platform/text_input.h"

#include <gtest/gtest.h>

namespace {

using engine::Key;
using engine::KeyState;
using engine::TextInput;

KeyState Pressed(std::initializer_list<Key> keys) {
    KeyState s;
    for (Key k : keys) s.held[static_cast<int>(k)] = s.pressed[static_cast<int>(k)] = true;
    return s;
}

TEST(TextInput, TypingCountsOnlyWhileAFieldAsks) {
    TextInput text;
    text.Typed("lost");
    EXPECT_EQ(text.typed(), "");
    text.Begin();
    text.Typed("ab");
    text.Typed("\xc3\xa9");
    EXPECT_EQ(text.typed(), "ab\xc3\xa9");
    text.EndFrame();
    EXPECT_EQ(text.typed(), "") << "a frame's text is its own";
    text.Typed(std::string(TextInput::kMaxTextBytes + 10, 'x'));
    EXPECT_EQ(text.typed().size(), TextInput::kMaxTextBytes);
}

// While entry is on, the keys that are text press nothing; enter, escape, tab and up/down end it.
TEST(TextInput, KeysThatAreTextAreTakenOut) {
    struct Case {
        const char* what;
        KeyState keys;
        bool stillActive, submitted;
        int erased;
        std::initializer_list<Key> passed, taken;
    };
    const Case cases[] = {
        {"letters, digits and space",
         Pressed({Key::kSpace, Key::k1, Key::kH}),
         true,
         false,
         0,
         {},
         {Key::kSpace, Key::k1, Key::kH}},
        {"backspace erases", Pressed({Key::kBackspace}), true, false, 1, {}, {Key::kBackspace}},
        {"enter ends and submits", Pressed({Key::kEnter}), false, true, 0, {}, {Key::kEnter}},
        {"escape ends", Pressed({Key::kEscape}), false, false, 0, {}, {Key::kEscape}},
        {"tab ends and moves on", Pressed({Key::kTab}), false, false, 0, {Key::kTab}, {}},
        {"down ends and moves on", Pressed({Key::kDown}), false, false, 0, {Key::kDown}, {}},
    };
    for (const Case& c : cases) {
        TextInput text;
        text.Begin();
        const KeyState out = text.FilterKeys(c.keys);
        EXPECT_EQ(text.active(), c.stillActive) << c.what;
        EXPECT_EQ(text.submitted(), c.submitted) << c.what;
        EXPECT_EQ(text.erased(), c.erased) << c.what;
        for (Key k : c.passed) EXPECT_TRUE(out.Pressed(k)) << c.what;
        for (Key k : c.taken) EXPECT_FALSE(out.Pressed(k) || out.Held(k)) << c.what;
    }
    TextInput idle;
    const KeyState keys = Pressed({Key::kSpace, Key::kEnter});
    EXPECT_TRUE(idle.FilterKeys(keys).Pressed(Key::kSpace)) << "with no field, keys are keys";
    EXPECT_FALSE(idle.submitted());
}

// Without a platform clipboard the run keeps its own: a paste asked for gives what was copied.
TEST(TextInput, PastesArriveAnyTimeAndTheRunKeepsAClipboard) {
    TextInput text;
    text.Pasted("BW1-x");
    ASSERT_TRUE(text.pasted());
    EXPECT_EQ(*text.pasted(), "BW1-x");
    text.EndFrame();
    EXPECT_FALSE(text.pasted());
    EXPECT_TRUE(text.Copy("level 1 shots 5 rows 2\n"));
    text.RequestPaste();
    ASSERT_TRUE(text.pasted());
    EXPECT_EQ(*text.pasted(), "level 1 shots 5 rows 2\n");
}

}  // namespace
