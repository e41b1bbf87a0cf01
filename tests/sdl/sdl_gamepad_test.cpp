// Gamepads on the SDL kit, through SDL's virtual joysticks on the dummy drivers: pads plugged
// in and pulled out at any moment, several at once, buttons and the stick read as the game's
// keys, and mappings given in SDL_GAMECONTROLLERCONFIG.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <string>
#include <thread>

#include "kit/pad_keys.h"
#include "kit/sdl/sdl_parts.h"
#include "tests/sdl/pushed_events.h"
#include "tests/sdl/sdl_fixture.h"

namespace {

// A pad SDL knows as a game controller, its buttons and axes in SDL's own order.
int AttachPad(const char* name) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = name;
    return SDL_JoystickAttachVirtualEx(&desc);
}

SDL_Joystick* JoystickOf(int deviceIndex) {
    return SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(deviceIndex));
}

void Press(int deviceIndex, SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(JoystickOf(deviceIndex), button, down ? 1 : 0);
}

void Lean(int deviceIndex, int x, int y) {
    SDL_JoystickSetVirtualAxis(JoystickOf(deviceIndex), SDL_CONTROLLER_AXIS_LEFTX, x);
    SDL_JoystickSetVirtualAxis(JoystickOf(deviceIndex), SDL_CONTROLLER_AXIS_LEFTY, y);
}

// The keys the game reads, as one string: which of Enter, Space, up, down, left, right are held.
std::string HeldKeys() {
    std::string held;
    for (int32_t key : {KeyEnter, KeySpace, KeyUp, KeyDown, KeyLeft, KeyRight})
        held += KeyHeld(key) == 1 ? '1' : '0';
    return held;
}

// SDL drops pad presses while no window of the program has the keyboard focus, and the dummy
// video driver never gives its window the focus; the tests let presses through as if it had.
class SdlGamepad : public SdlKit {
protected:
    void SetUp() override {
        setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
        SdlKit::SetUp();
    }
    void TearDown() override {
        SdlKit::TearDown();
        unsetenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS");
    }
};

TEST_F(SdlGamepad, AttachPressLeanDetachAndAttachAgain) {
    int pad = AttachPad("Pad one");
    ASSERT_GE(pad, 0);
    ASSERT_EQ(PumpEvents(), 0);
    EXPECT_EQ(ConnectedGamepads(), 1);
    EXPECT_EQ(HeldKeys(), "000000");

    Press(pad, SDL_CONTROLLER_BUTTON_START, true);
    Press(pad, SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    ASSERT_EQ(PumpEvents(), 0);
    EXPECT_EQ(HeldKeys(), "101000");
    Press(pad, SDL_CONTROLLER_BUTTON_START, false);
    Press(pad, SDL_CONTROLLER_BUTTON_DPAD_UP, false);

    Lean(pad, 32767, 0);
    ASSERT_EQ(PumpEvents(), 0);
    EXPECT_EQ(HeldKeys(), "000001");
    Lean(pad, 4000, -3000);  // a stick resting a little off centre
    ASSERT_EQ(PumpEvents(), 0);
    EXPECT_EQ(HeldKeys(), "000000");

    Press(pad, SDL_CONTROLLER_BUTTON_B, true);
    ASSERT_EQ(PumpEvents(), 0);
    EXPECT_EQ(HeldKeys(), "100000");
    ASSERT_EQ(SDL_JoystickDetachVirtual(pad), 0);
    ASSERT_EQ(PumpEvents(), 0);
    EXPECT_EQ(ConnectedGamepads(), 0);
    EXPECT_EQ(HeldKeys(), "000000");

    int again = AttachPad("Pad one");
    ASSERT_GE(again, 0);
    ASSERT_EQ(PumpEvents(), 0);
    EXPECT_EQ(ConnectedGamepads(), 1);
    Press(again, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    ASSERT_EQ(PumpEvents(), 0);
    EXPECT_EQ(HeldKeys(), "000010");
}

TEST_F(SdlGamepad, EveryConnectedPadDrivesTheGame) {
    int first = AttachPad("Pad one");
    int second = AttachPad("Pad two");
    ASSERT_EQ(PumpEvents(), 0);
    EXPECT_EQ(ConnectedGamepads(), 2);
    Press(first, SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    Lean(second, 0, 0);
    Press(second, SDL_CONTROLLER_BUTTON_START, true);
    ASSERT_EQ(PumpEvents(), 0);
    EXPECT_EQ(HeldKeys(), "100100");
    SDL_JoystickDetachVirtual(first);
    ASSERT_EQ(PumpEvents(), 0);
    EXPECT_EQ(ConnectedGamepads(), 1);
    EXPECT_EQ(HeldKeys(), "100000");
}

// The south button stands for what the front end named from the scene: Space where the game
// bites (the title, play), Enter on the screens that confirm with it (result, ranking, help).
TEST_F(SdlGamepad, SouthButtonStandsForWhatTheSceneNamed) {
    int pad = AttachPad("Pad one");
    ASSERT_EQ(PumpEvents(), 0);
    Press(pad, SDL_CONTROLLER_BUTTON_A, true);
    ASSERT_EQ(PumpEvents(), 0);
    EXPECT_EQ(KeyHeld(KeySpace), 1);
    EXPECT_EQ(KeyHeld(KeyEnter), 0);
    SetPadActions(PadActions::Confirm);
    EXPECT_EQ(KeyHeld(KeyEnter), 1);
    EXPECT_EQ(KeyHeld(KeySpace), 0);
}

// The Back (Select) button pauses: the pump holds until P is pressed elsewhere.
TEST_F(SdlGamepad, BackButtonPauses) {
    int pad = AttachPad("Pad one");
    ASSERT_EQ(PumpEvents(), 0);
    Press(pad, SDL_CONTROLLER_BUTTON_BACK, true);
    std::atomic<bool> resumeGiven{false};
    std::thread other([&] {
        SDL_Delay(150);
        resumeGiven = true;
        PushKeyDown(SDL_SCANCODE_P);
    });
    EXPECT_EQ(PumpEvents(), 0);
    EXPECT_TRUE(resumeGiven.load());
    other.join();
    EXPECT_FALSE(GamePaused());
}

// A joystick SDL has no mapping for is no game controller, until a player names one.
class SdlGamepadConfig : public testing::Test {
protected:
    static SDL_VirtualJoystickDesc OddStick() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
        desc.naxes = 2;
        desc.nbuttons = 4;
        desc.vendor_id = 0x1234;
        desc.product_id = 0x5678;
        desc.name = "Odd stick";
        return desc;
    }
    static std::string OddStickGuid() {
        SDL_Init(SDL_INIT_JOYSTICK);
        SDL_VirtualJoystickDesc desc = OddStick();
        int index = SDL_JoystickAttachVirtualEx(&desc);
        char guid[64] = {};
        SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(index), guid, sizeof guid);
        SDL_JoystickDetachVirtual(index);
        SDL_Quit();
        return guid;
    }
    void TearDown() override {
        PlatformShutdown();
        unsetenv("SDL_GAMECONTROLLERCONFIG");
        unsetenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS");
    }
    ScratchDirectory scratch_;
};

TEST_F(SdlGamepadConfig, UnmappedJoystickIsNoPad) {
    UseDummyDrivers();
    SetScreenSize(360, 360, 16, 60);
    ASSERT_EQ(PlatformStart(), 0);
    SDL_VirtualJoystickDesc desc = OddStick();
    ASSERT_GE(SDL_JoystickAttachVirtualEx(&desc), 0);
    ASSERT_EQ(PumpEvents(), 0);
    EXPECT_EQ(ConnectedGamepads(), 0);
}

TEST_F(SdlGamepadConfig, MappingFromTheEnvironmentIsHonoured) {
    setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
    std::string mapping = OddStickGuid() + ",Odd stick,start:b3,dpleft:b0,leftx:a0,lefty:a1,";
    setenv("SDL_GAMECONTROLLERCONFIG", mapping.c_str(), 1);
    UseDummyDrivers();
    SetScreenSize(360, 360, 16, 60);
    ASSERT_EQ(PlatformStart(), 0);
    SDL_VirtualJoystickDesc desc = OddStick();
    int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0);
    ASSERT_EQ(PumpEvents(), 0);
    ASSERT_EQ(ConnectedGamepads(), 1);
    SDL_JoystickSetVirtualButton(JoystickOf(index), 3, 1);
    SDL_JoystickSetVirtualButton(JoystickOf(index), 0, 1);
    ASSERT_EQ(PumpEvents(), 0);
    EXPECT_EQ(HeldKeys(), "100010");
}

}  // namespace
