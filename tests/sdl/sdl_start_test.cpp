// The SDL kit's start, present, event pump and shut-down on the dummy drivers.
#include <SDL.h>
#include <gtest/gtest.h>

#include "kit/daily_seed.h"
#include "kit/random.h"
#include "kit/sdl/sdl_front_end.h"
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

// The window shows the picture's colours widened to 8 bits by repeating their top bits: white
// stays white and black stays black.
TEST_F(SdlStart, WindowShowsThePictureColoursWidened) {
    struct Swatch {
        int red, green, blue;
    };
    const Swatch swatches[] = {{255, 255, 255}, {0, 0, 0}, {255, 0, 0}, {132, 130, 66}, {8, 4, 8}};
    ClearBackBuffer();
    for (int i = 0; i < 5; ++i) {
        const Swatch& s = swatches[i];
        FillBox(i * 10, 0, i * 10 + 9, 9, PackColor(s.red, s.green, s.blue), 1);
    }
    ASSERT_EQ(PresentBackBuffer(), 0);
    SDL_Surface* shown = SDL_GetWindowSurface(SDL_GetWindowFromID(1));
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->format->BytesPerPixel, 4);
    for (int i = 0; i < 5; ++i) {
        const auto* row = static_cast<const uint8_t*>(shown->pixels) + 5 * shown->pitch;
        uint8_t red = 0, green = 0, blue = 0;
        SDL_GetRGB(reinterpret_cast<const uint32_t*>(row)[i * 10 + 5], shown->format, &red, &green,
                   &blue);
        EXPECT_EQ(red, swatches[i].red) << "swatch " << i;
        EXPECT_EQ(green, swatches[i].green) << "swatch " << i;
        EXPECT_EQ(blue, swatches[i].blue) << "swatch " << i;
    }
}

TEST(SdlNoDisplay, StartFailsWithMinusOne) {
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    EXPECT_EQ(PlatformStart(), -1);
    EXPECT_EQ(PumpEvents(), -1);
    EXPECT_EQ(PresentBackBuffer(), -1);
    UseDummyDrivers();
}

// The game reads no text, so the input method is given an empty compose table to read, unless the
// player named a table of their own.
TEST(SdlStartComposeTable, EmptyUnlessThePlayerNamedOne) {
    struct Case {
        const char* named;
        const char* read;
    };
    const Case cases[] = {{nullptr, "/dev/null"},
                          {"/home/player/.XCompose", "/home/player/.XCompose"}};
    for (const Case& c : cases) {
        ScratchDirectory scratch;
        ASSERT_TRUE(scratch.Made());
        if (c.named != nullptr)
            setenv("XCOMPOSEFILE", c.named, 1);
        else
            unsetenv("XCOMPOSEFILE");
        UseDummyDrivers();
        ASSERT_EQ(PlatformStart(), 0);
        const char* read = getenv("XCOMPOSEFILE");
        ASSERT_NE(read, nullptr);
        EXPECT_STREQ(read, c.read);
        PlatformShutdown();
    }
    unsetenv("XCOMPOSEFILE");
}

// The daily game: the seed the front end chose is the one the generator starts with; without
// one, the clock's.
TEST(SdlStartSeed, TheChosenSeedStartsTheGenerator) {
    const uint32_t daily = DailySeed(20801);
    UseDummyDrivers();
    UseStartSeed(daily);
    ASSERT_EQ(PlatformStart(), 0);
    EXPECT_EQ(RandomSeed(), daily);
    PlatformShutdown();
    UseStartSeed(0);
    ASSERT_EQ(PlatformStart(), 0);
    EXPECT_LE(RandomSeed(), 0x7FFFFFFFu);  // the clock's, masked to 31 bits
    PlatformShutdown();
}

}  // namespace
