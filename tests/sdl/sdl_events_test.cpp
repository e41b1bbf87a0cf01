// The SDL kit's event pump: the fullscreen keys, and the game standing still while the window
// is not active.
#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "tests/sdl/pushed_events.h"
#include "tests/sdl/sdl_fixture.h"
#include "tests/support/case_name.h"

namespace {

// Queues made-up SDL events, calls PumpEvents and checks its return value, the window's state and
// what KeyHeld reports. The events are pushed before the pump runs, in the order it should meet
// them; one focus test also pushes from a second thread while the pump waits. SdlKit starts the
// platform before each case and shuts it down after. Fullscreen looks at window 1, the same id
// that PushWindowEvent writes into its events.
bool Fullscreen() {
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so a window in
    // exclusive fullscreen would count as well.
    return (SDL_GetWindowFlags(SDL_GetWindowFromID(1)) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

struct ToggleCase {
    const char* name;
    SDL_Scancode scancode;
    Uint16 mod;
    Uint8 repeat;
    bool toggles;
};

class SdlFullscreenKey : public SdlKit, public testing::WithParamInterface<ToggleCase> {};

TEST_P(SdlFullscreenKey, TogglesBorderlessFullscreenAndBack) {
    const ToggleCase& key = GetParam();
    ASSERT_FALSE(Fullscreen());
    PushKeyDown(key.scancode, key.mod, key.repeat);
    EXPECT_EQ(PumpEvents(), 0);
    EXPECT_EQ(Fullscreen(), key.toggles);
    // The same press again: a toggling key goes back to the window and another key changes
    // nothing, so both kinds of row must end windowed.
    PushKeyDown(key.scancode, key.mod, key.repeat);
    EXPECT_EQ(PumpEvents(), 0);
    EXPECT_FALSE(Fullscreen());
    EXPECT_EQ(PresentBackBuffer(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SdlFullscreenKey,
    testing::Values(ToggleCase{"F11", SDL_SCANCODE_F11, KMOD_NONE, 0, true},
                    ToggleCase{"AltEnter", SDL_SCANCODE_RETURN, KMOD_LALT, 0, true},
                    ToggleCase{"RightAltPadEnter", SDL_SCANCODE_KP_ENTER, KMOD_RALT, 0, true},
                    ToggleCase{"EnterAlone", SDL_SCANCODE_RETURN, KMOD_NONE, 0, false},
                    ToggleCase{"CtrlEnter", SDL_SCANCODE_RETURN, KMOD_LCTRL, 0, false},
                    ToggleCase{"F11Repeat", SDL_SCANCODE_F11, KMOD_NONE, 1, false}),
    CaseName());

using SdlFocus = SdlKit;

// The gain is already queued when the pump meets the loss, so the wait ends without help from
// another thread.
TEST_F(SdlFocus, LostAndRegainedInOneBatchReturnsAtOnce) {
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(PumpEvents(), 0);
}

// A wait that looked for nothing but the focus event would hang here. The pump answers a quit with
// -1, against 0 to carry on.
TEST_F(SdlFocus, CloseWhileInactiveEndsTheWait) {
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_EQ(PumpEvents(), -1);
}

// While the window is inactive the pump does not return: it can only come back after the
// focus was given back from elsewhere.
TEST_F(SdlFocus, InactiveWindowHoldsThePumpUntilFocusReturns) {
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    std::atomic<bool> focusGiven{false};
    std::thread other([&] {
        SDL_Delay(150);
        // Set before the event is pushed, so a pump released by that event finds it true, while
        // one that returned early would find it false.
        focusGiven = true;
        PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    });
    // EXPECT and not ASSERT: leaving the test before the join would destroy a running std::thread,
    // which ends the whole program.
    EXPECT_EQ(PumpEvents(), 0);
    EXPECT_TRUE(focusGiven.load());
    other.join();
}

// A press and its release in one batch of events: the keyboard state never shows the key down,
// yet the game reads it as held for the frame that follows, and only for that one.
struct TapCase {
    const char* name;
    SDL_Scancode scancode;
    Uint16 mod;
    Uint8 repeat;
    int32_t key;
    bool seen;
};

class SdlTap : public SdlKit, public testing::WithParamInterface<TapCase> {};

TEST_P(SdlTap, ReadsAsHeldForOneFrame) {
    const TapCase& tap = GetParam();
    PushKey(SDL_KEYDOWN, tap.scancode, tap.mod, tap.repeat);
    PushKey(SDL_KEYUP, tap.scancode, tap.mod, 0);
    ASSERT_EQ(PumpEvents(), 0);
    EXPECT_EQ(KeyHeld(tap.key), tap.seen ? 1 : 0);
    EXPECT_EQ(PresentBackBuffer(), 0);
    // No new events were pushed, so this pump must drop the tap.
    ASSERT_EQ(PumpEvents(), 0);
    EXPECT_EQ(KeyHeld(tap.key), 0);
    // The Alt+Enter row really switches to fullscreen; a second press puts the window back.
    if (Fullscreen()) {
        PushKeyDown(tap.scancode, tap.mod, 0);
        PumpEvents();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SdlTap,
    testing::Values(TapCase{"Down", SDL_SCANCODE_DOWN, KMOD_NONE, 0, KeyDown, true},
                    TapCase{"Space", SDL_SCANCODE_SPACE, KMOD_NONE, 0, KeySpace, true},
                    TapCase{"Enter", SDL_SCANCODE_RETURN, KMOD_NONE, 0, KeyEnter, true},
                    TapCase{"PadEnter", SDL_SCANCODE_KP_ENTER, KMOD_NONE, 0, KeyEnter, true},
                    TapCase{"WIsUp", SDL_SCANCODE_W, KMOD_NONE, 0, KeyUp, true},
                    TapCase{"AIsLeft", SDL_SCANCODE_A, KMOD_NONE, 0, KeyLeft, true},
                    TapCase{"SIsDown", SDL_SCANCODE_S, KMOD_NONE, 0, KeyDown, true},
                    TapCase{"DIsRight", SDL_SCANCODE_D, KMOD_NONE, 0, KeyRight, true},
                    TapCase{"QIsNoArrow", SDL_SCANCODE_Q, KMOD_NONE, 0, KeyLeft, false},
                    TapCase{"AltEnterIsNotTheGames", SDL_SCANCODE_RETURN, KMOD_LALT, 0, KeyEnter,
                            false},
                    TapCase{"RepeatIsNoPress", SDL_SCANCODE_DOWN, KMOD_NONE, 1, KeyDown, false}),
    CaseName());

}  // namespace
