// Game controllers through SDL's virtual joystick: a pad plugged in while the game runs is played
// as the keyboard's keys, and one that goes lets go of what it held.
#include "engine/platform/gamepad.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace engine {
namespace {

// Gives each test a virtual controller and shows its effect as key state. A test changes a button
// or axis, Pump hands the resulting SDL events to gamepads_, which acts on input_, and the test
// reads the outcome through Keys().
class GamepadTest : public testing::Test {
protected:
    // The order matters: gamepads_ exists before the device is attached, so the pad arrives as one
    // plugged in during play, and Connected() is checked only after a Pump has delivered that
    // event.
    void SetUp() override {
        // SDL otherwise drops joystick events while the program has no focused window, and these
        // tests open none.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        gamepads_.emplace();
        SDL_VirtualJoystickDesc desc;
        // Clears the fields not set below, callbacks included, which would otherwise hold garbage.
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "test pad";
        device_ = SDL_JoystickAttachVirtualEx(&desc);
        // A negative index means SDL could not attach the device. The test is then skipped rather
        // than failed, and TearDown still runs.
        if (device_ < 0)
            GTEST_SKIP() << "no virtual joystick: " << SDL_GetError();
        joystick_ = SDL_JoystickOpen(device_);
        ASSERT_NE(joystick_, nullptr) << SDL_GetError();
        Pump();
        ASSERT_EQ(gamepads_->Connected(), 1) << "the plugged-in pad is not a game controller";
    }

    void TearDown() override {
        // Null when SetUp stopped before opening it, or when a test has already closed it.
        if (joystick_)
            SDL_JoystickClose(joystick_);
        gamepads_.reset();
    }

    /// One frame: the events waiting go to the pads.
    void Pump() {
        // Opens the frame before any event is handled, so Pressed and Released tell only of
        // changes made in this call.
        input_.BeginFrame();
        SDL_Event e;
        // SDL applies values set on a virtual joystick when it updates, so this comes before the
        // polling.
        SDL_JoystickUpdate();
        while (SDL_PollEvent(&e)) gamepads_->Handle(e, input_);
    }
    // Includes the Pump, so each call is a whole frame and two calls never fall into the same one.
    void Button(SDL_GameControllerButton b, bool down) {
        SDL_JoystickSetVirtualButton(joystick_, b, down ? 1 : 0);
        Pump();
    }
    void Axis(SDL_GameControllerAxis a, int16_t value) {
        SDL_JoystickSetVirtualAxis(joystick_, a, value);
        Pump();
    }
    const KeyState& Keys() const { return input_.Keys(); }

    std::optional<Gamepads> gamepads_;
    InputCollector input_;
    int device_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

TEST_F(GamepadTest, ButtonsPlayAsTheirKeys) {
    const struct {
        SDL_GameControllerButton button;
        Key key;
    } cases[] = {
        {SDL_CONTROLLER_BUTTON_A, Key::kEnter},
        {SDL_CONTROLLER_BUTTON_X, Key::kTab},
        {SDL_CONTROLLER_BUTTON_Y, Key::kTab},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::kLeft},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Key::kRight},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Key::k1},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Key::k2},
        {SDL_CONTROLLER_BUTTON_B, Key::kEscape},
        {SDL_CONTROLLER_BUTTON_START, Key::kEscape},
    };
    // Each button gets three frames: down gives pressed and held, an idle frame leaves only held,
    // and up gives released. X and Y share a key, as do B and Start, so the release in between
    // lets each show a press of its own.
    for (const auto& c : cases) {
        SCOPED_TRACE(SDL_GameControllerGetStringForButton(c.button));
        Button(c.button, true);
        EXPECT_TRUE(Keys().Pressed(c.key));
        EXPECT_TRUE(Keys().Held(c.key));
        Pump();
        EXPECT_FALSE(Keys().Pressed(c.key));
        EXPECT_TRUE(Keys().Held(c.key));
        Button(c.button, false);
        EXPECT_TRUE(Keys().Released(c.key));
        EXPECT_FALSE(Keys().Held(c.key));
    }
}

TEST_F(GamepadTest, StickAndTriggersPressPastTheirThreshold) {
    Axis(SDL_CONTROLLER_AXIS_LEFTX, 8000);  // resting drift is not a press
    EXPECT_FALSE(Keys().Held(Key::kLeft) || Keys().Held(Key::kRight));
    Axis(SDL_CONTROLLER_AXIS_LEFTX, -30000);
    EXPECT_TRUE(Keys().Pressed(Key::kLeft));
    // Straight across to the other side: left lets go, right takes over.
    Axis(SDL_CONTROLLER_AXIS_LEFTX, 30000);
    // Both changes come from one axis move and must show in the same frame, without the stick
    // being seen at rest in between.
    EXPECT_TRUE(Keys().Released(Key::kLeft));
    EXPECT_TRUE(Keys().Pressed(Key::kRight));
    // The d-pad holding the same key: it stays held until both let go.
    Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    EXPECT_TRUE(Keys().Held(Key::kRight));
    Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    EXPECT_FALSE(Keys().Held(Key::kRight));

    // SDL reports triggers as axes, not buttons; 32767 is the full pull.
    Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    EXPECT_TRUE(Keys().Pressed(Key::k3));
    Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    EXPECT_TRUE(Keys().Pressed(Key::k4));
}

TEST_F(GamepadTest, StartCallsThePauseAndAPadThatGoesLetsGo) {
    int pauses = 0;
    gamepads_->SetPauseHandler([&] { ++pauses; });
    Button(SDL_CONTROLLER_BUTTON_START, true);
    Button(SDL_CONTROLLER_BUTTON_START, false);
    // The press and the release together make one call, not two.
    EXPECT_EQ(pauses, 1);
    EXPECT_FALSE(Keys().Held(Key::kEscape));

    Button(SDL_CONTROLLER_BUTTON_A, true);
    ASSERT_TRUE(Keys().Held(Key::kEnter));
    // Closes the handle before the device goes and clears it, so that TearDown does not close it a
    // second time.
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    SDL_JoystickDetachVirtual(device_);
    Pump();
    EXPECT_EQ(gamepads_->Connected(), 0);
    // No button-up was ever sent, so the release of Enter can come only from the pad's removal.
    EXPECT_TRUE(Keys().Released(Key::kEnter));
    EXPECT_FALSE(Keys().Held(Key::kEnter));
}

}  // namespace
}  // namespace engine
