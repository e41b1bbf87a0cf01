// Pause and mute on the SDL kit: P, the Pause key and a pad's Back button hold the event pump
// as a lost focus does (and a focus lost and regained meanwhile leaves the game paused); keys
// tapped while held do not reach the game; the held picture is the last one dimmed under the pause mark; M silences the output while the
// game's sound calls go on.
#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "kit/sdl/sdl_parts.h"
#include "tests/sdl/disk_capture.h"
#include "tests/sdl/pushed_events.h"
#include "tests/sdl/sdl_fixture.h"
#include "tests/support/case_name.h"

namespace {

void PushP() { PushKeyDown(SDL_SCANCODE_P); }
void PushM() { PushKeyDown(SDL_SCANCODE_M); }

void PushBackButton() {
    SDL_Event button{};
    button.type = SDL_CONTROLLERBUTTONDOWN;
    button.cbutton.button = SDL_CONTROLLER_BUTTON_BACK;
    button.cbutton.state = SDL_PRESSED;
    SDL_PushEvent(&button);
}

// Runs the pump while another thread does `meanwhile` and then resumes with P. True when the
// pump returned only after the resume was given.
bool PumpHeldUntilResumed(const std::function<void()>& meanwhile) {
    std::atomic<bool> resumeGiven{false};
    std::thread other([&] {
        SDL_Delay(100);
        meanwhile();
        SDL_Delay(150);
        resumeGiven = true;
        PushP();
    });
    int result = PumpEvents();
    bool held = resumeGiven.load();
    other.join();
    return result == 0 && held;
}

struct PauseCase {
    const char* name;
    std::function<void()> press;
};

class SdlPause : public SdlKit, public testing::WithParamInterface<PauseCase> {};

TEST_P(SdlPause, HoldsThePumpUntilResumed) {
    GetParam().press();
    EXPECT_TRUE(PumpHeldUntilResumed([] {}));
    EXPECT_FALSE(GamePaused());
    EXPECT_EQ(PumpEvents(), 0);  // and the game goes on
}

INSTANTIATE_TEST_SUITE_P(Switches, SdlPause,
                         testing::Values(PauseCase{"P", PushP},
                                         PauseCase{"PauseKey",
                                                   [] { PushKeyDown(SDL_SCANCODE_PAUSE); }},
                                         PauseCase{"PadBackButton", PushBackButton}),
                         CaseName());

void TapEnter() {
    PushKeyDown(SDL_SCANCODE_RETURN);
    PushKey(SDL_KEYUP, SDL_SCANCODE_RETURN);
}

// A tap of Enter around a hold: a held game takes no presses, and what it goes on with is only
// what is held when it resumes, so only a tap after the resume reaches the next frame.
struct HeldTapCase {
    const char* name;
    std::function<void()> beforeHold;
    std::function<void()> hold;
    std::function<void()> whileHeld;
    std::function<void()> resume;
    bool seen;
};

void Nothing() {}
void LoseFocus() { PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST); }
void GainFocus() { PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED); }
void ResumeThenTap() {
    PushP();
    TapEnter();
}

class SdlHeldTap : public SdlKit, public testing::WithParamInterface<HeldTapCase> {};

TEST_P(SdlHeldTap, ReachesTheGameOnlyAfterTheResume) {
    const HeldTapCase& c = GetParam();
    c.beforeHold();
    c.hold();
    std::thread other([&] {
        SDL_Delay(100);
        c.whileHeld();
        SDL_Delay(100);
        c.resume();
    });
    const int result = PumpEvents();
    other.join();
    ASSERT_EQ(result, 0);
    EXPECT_EQ(KeyHeld(KeyEnter), c.seen ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Holds, SdlHeldTap,
    testing::Values(
        HeldTapCase{"TappedWhilePaused", Nothing, PushP, TapEnter, PushP, false},
        HeldTapCase{"TappedWhileUnfocused", Nothing, LoseFocus, TapEnter, GainFocus, false},
        HeldTapCase{"TappedJustBeforeThePause", TapEnter, PushP, Nothing, PushP, false},
        HeldTapCase{"TappedRightAfterTheResume", Nothing, PushP, Nothing, ResumeThenTap, true}),
    CaseName());

using SdlPauseAndFocus = SdlKit;

TEST_F(SdlPauseAndFocus, FocusLostAndRegainedWhilePausedStaysPaused) {
    PushP();
    EXPECT_TRUE(PumpHeldUntilResumed([] {
        PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
        SDL_Delay(60);
        PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    }));
}

TEST_F(SdlPauseAndFocus, CloseWhilePausedEndsTheWait) {
    PushP();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_EQ(PumpEvents(), -1);
}

TEST_F(SdlPauseAndFocus, KeyRepeatDoesNotPause) {
    PushKeyDown(SDL_SCANCODE_P, KMOD_NONE, 1);
    EXPECT_EQ(PumpEvents(), 0);
    EXPECT_FALSE(GamePaused());
}

// The window's picture while paused: the last picture, dimmed, with the mark in the middle.
TEST_F(SdlPauseAndFocus, PausedPictureIsTheLastOneDimmedAndMarked) {
    FillBox(0, 0, 360, 360, PackColor(255, 255, 255), 1);
    ASSERT_EQ(PresentBackBuffer(), 0);
    std::vector<uint16_t> white(360 * 360, 0xFFFF);
    EXPECT_EQ(DecoratePicture(white.data(), 360, 360), white.data());
    TogglePause();
    const uint16_t* shown = DecoratePicture(white.data(), 360, 360);
    const uint16_t dimmed = (31 * 2 / 5) << 11 | (63 * 2 / 5) << 5 | (31 * 2 / 5);
    EXPECT_EQ(shown[0], dimmed);
    EXPECT_EQ(shown[360 * 360 - 1], dimmed);
    int marked = 0;
    for (int i = 0; i < 360 * 360; ++i) marked += shown[i] != dimmed ? 1 : 0;
    EXPECT_GT(marked, 5000);
    TogglePause();
}

TEST_F(SdlPauseAndFocus, MuteSwitchesTheOutputAndShowsTheSoundMark) {
    std::vector<uint16_t> black(360 * 360, 0);
    PushM();
    ASSERT_EQ(PumpEvents(), 0);
    EXPECT_TRUE(SoundMuted());
    EXPECT_TRUE(OutputMuted());
    const uint16_t* shown = DecoratePicture(black.data(), 360, 360);
    int marked = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 300; x < 360; ++x) marked += shown[y * 360 + x] != 0 ? 1 : 0;
    EXPECT_GT(marked, 500);
    EXPECT_EQ(shown[359 * 360], 0);  // the rest stays as it was
    PushM();
    ASSERT_EQ(PumpEvents(), 0);
    EXPECT_FALSE(SoundMuted());
    EXPECT_FALSE(OutputMuted());
}

// What reaches the sound device, through SDL's disk audio driver, which writes it to a file:
// the game's sound calls go on while muted, but nothing is heard until M is pressed again.
using SdlMuteOnDisk = SdlKitOnDisk;

TEST_F(SdlMuteOnDisk, MutedOutputIsSilentAndComesBack) {
    int sound = LoadSoundFile("sound\\a.wav", 1);
    ASSERT_GE(sound, 1);
    ASSERT_EQ(PlaySoundEffect(sound, 1, 1), 0);
    EXPECT_GT(LoudestAfter(0, 300), 500);

    PushM();
    ASSERT_EQ(PumpEvents(), 0);
    SDL_Delay(200);  // what the device had already taken before the switch
    std::uintmax_t mutedFrom = Written();
    ASSERT_EQ(PlaySoundEffect(sound, 1, 1), 0);
    EXPECT_EQ(SoundEffectPlaying(sound), 1);
    EXPECT_EQ(LoudestAfter(mutedFrom, 300), 0);

    PushM();
    ASSERT_EQ(PumpEvents(), 0);
    SDL_Delay(200);
    std::uintmax_t loudFrom = Written();
    ASSERT_EQ(PlaySoundEffect(sound, 1, 1), 0);
    EXPECT_GT(LoudestAfter(loudFrom, 300), 500);
}

}  // namespace
