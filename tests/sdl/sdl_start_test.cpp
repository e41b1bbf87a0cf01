// The SDL kit's start, present, event pump and shut-down on the dummy drivers.
#include <SDL.h>
#include <gtest/gtest.h>

#include "tests/sdl/sdl_fixture.h"

namespace {

using SdlStart = SdlKit;

TEST_F(SdlStart, PresentsAndPumpsFrames) {
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(PumpEvents(), 0);
        EXPECT_EQ(ClearBackBuffer(), 0);
        EXPECT_EQ(PresentBackBuffer(), 0);
        EXPECT_EQ(SleepMs(1), 0);
    }
}

TEST_F(SdlStart, WindowHasTheCaptionAndClientSize) {
    SDL_Window* window = SDL_GetWindowFromID(1);
    ASSERT_NE(window, nullptr);
    EXPECT_STREQ(SDL_GetWindowTitle(window), "Brumblox test");
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    EXPECT_EQ(width, 360);
    EXPECT_EQ(height, 360);
}

TEST_F(SdlStart, SecondStartIsANoOp) {
    EXPECT_EQ(PlatformStart(), 0);
    EXPECT_EQ(PresentBackBuffer(), 0);
}

TEST_F(SdlStart, CloseRequestIsStickyAndTheFrameStillFinishes) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    EXPECT_EQ(PumpEvents(), -1);
    EXPECT_EQ(PumpEvents(), -1);
    EXPECT_EQ(PresentBackBuffer(), 0);
    EXPECT_EQ(SleepMs(6), 0);
    EXPECT_EQ(PumpEvents(), -1);
}

TEST_F(SdlStart, WindowCloseEventClosesToo) {
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    close.window.windowID = 1;
    ASSERT_EQ(SDL_PushEvent(&close), 1);
    EXPECT_EQ(PumpEvents(), -1);
}

TEST_F(SdlStart, NoKeyHeldWithoutInput) {
    PumpEvents();
    for (int key : {KeyEnter, KeySpace, KeyUp, KeyDown, KeyLeft, KeyRight})
        EXPECT_EQ(KeyHeld(key), 0);
}

TEST_F(SdlStart, RestartsAfterShutdownWithTheWindowOpen) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_EQ(PumpEvents(), -1);
    EXPECT_EQ(PlatformShutdown(), 0);
    ASSERT_EQ(PlatformStart(), 0);
    EXPECT_EQ(PumpEvents(), 0);
}

TEST(SdlNoDisplay, StartFailsWithMinusOne) {
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    EXPECT_EQ(PlatformStart(), -1);
    EXPECT_EQ(PumpEvents(), -1);
    EXPECT_EQ(PresentBackBuffer(), -1);
    UseDummyDrivers();
}

}  // namespace
