// The frame operations on the headless kit's virtual clock: the paced wait, the present and the
// event pump, and the start and shut-down around them.
#include <gtest/gtest.h>

#include "kit/backend.h"
#include "kit/draw_state.h"
#include "kit/headless/headless.h"
#include "kit/kit.h"
#include "kit/watch_passes.h"
#include "tests/support/case_name.h"

namespace {

class Frame : public testing::Test {
protected:
    void SetUp() override {
        SetScreenSize(360, 360, 16, 60);
        HeadlessConfigure(HeadlessSetup{});
        ASSERT_EQ(PlatformStart(), 0);
    }
    void TearDown() override { PlatformShutdown(); }
};

// How a wait is made: above 4 ms one event pump, then a 1 ms sleep and a pump while more than
// 4 ms remain and the window is open; the rest, or all that is left once the window was closed,
// is spent spinning.
struct SleepCase {
    const char* name;
    int32_t ms;
    bool closedBefore;
    uint64_t micros;
    int32_t pumps;
    int32_t sleeps;
};

class SleepLength : public Frame, public testing::WithParamInterface<SleepCase> {};

// The wait ends exactly when the clock has moved on by ms milliseconds.
TEST_P(SleepLength, WaitsExactlyThatLongInOneMsSleepsAndASpin) {
    const SleepCase& c = GetParam();
    if (c.closedBefore) HeadlessCloseWindow();
    const uint64_t before = BackendMicros();
    const int32_t pumpsBefore = HeadlessPumpCount();
    const int32_t sleepsBefore = HeadlessOneMsSleepCount();
    EXPECT_EQ(SleepMs(c.ms), 0);
    EXPECT_EQ(BackendMicros() - before, c.micros);
    EXPECT_EQ(HeadlessPumpCount() - pumpsBefore, c.pumps);
    EXPECT_EQ(HeadlessOneMsSleepCount() - sleepsBefore, c.sleeps);
}

INSTANTIATE_TEST_SUITE_P(Lengths, SleepLength,
                         testing::Values(SleepCase{"Zero", 0, false, 0, 0, 0},
                                         SleepCase{"Negative", -10, false, 0, 0, 0},
                                         SleepCase{"OneBusy", 1, false, 1000, 0, 0},
                                         SleepCase{"FourBusy", 4, false, 4000, 0, 0},
                                         SleepCase{"Five", 5, false, 5000, 2, 1},
                                         SleepCase{"Six", 6, false, 6000, 3, 2},
                                         SleepCase{"Frame", 25, false, 25000, 22, 21},
                                         SleepCase{"FrameClosed", 25, true, 25000, 1, 0},
                                         SleepCase{"FourClosed", 4, true, 4000, 0, 0}),
                         CaseName());

TEST_F(Frame, ClosedWindowStillWaitsTheWholeTime) {
    HeadlessCloseWindow();
    EXPECT_EQ(PumpEvents(), -1);
    uint64_t before = BackendMicros();
    EXPECT_EQ(SleepMs(25), 0);
    EXPECT_EQ(BackendMicros() - before, 25000u);
}

TEST_F(Frame, CloseIsStickyForEveryLaterPump) {
    EXPECT_EQ(PumpEvents(), 0);
    HeadlessCloseWindow();
    for (int call = 0; call < 3; ++call) EXPECT_EQ(PumpEvents(), -1);
}

TEST_F(Frame, PresentShowsTheBlackBackBuffer) {
    EXPECT_EQ(PresentBackBuffer(), 0);
    EXPECT_EQ(HeadlessPresentCount(), 1);
    EXPECT_EQ(HeadlessPictureWidth(), 360);
    EXPECT_EQ(HeadlessPictureHeight(), 360);
    for (uint16_t pixel : HeadlessLastPicture()) ASSERT_EQ(pixel, 0);
}

TEST_F(Frame, SecondStartDoesNothing) {
    EXPECT_EQ(PlatformStart(), 0);
    EXPECT_EQ(PresentBackBuffer(), 0);
}

// Whatever the last run left, a start draws unblended, untinted and nearest-sampled.
TEST_F(Frame, StartLeavesNoBlendWhiteTintAndNearestFiltering) {
    SetBlendState(BlendAdd, 99);
    SetTintColor(10, 20, 30);
    SetFilterMode(1);
    PlatformShutdown();
    HeadlessConfigure(HeadlessSetup{});
    ASSERT_EQ(PlatformStart(), 0);
    const DrawState& state = CurrentDrawState();
    EXPECT_EQ(state.blendMode, BlendNone);
    EXPECT_EQ(state.tintRed, 255);
    EXPECT_EQ(state.tintGreen, 255);
    EXPECT_EQ(state.tintBlue, 255);
    EXPECT_EQ(state.filterMode, 0);
}

TEST_F(Frame, StartSeedsTheGeneratorFromTheBackend) {
    PlatformShutdown();
    HeadlessSetup setup;
    setup.seed = 4357;
    HeadlessConfigure(setup);
    ASSERT_EQ(PlatformStart(), 0);
    // 3510405877 * 101 >> 32 = 82
    EXPECT_EQ(RandomInt(100), 82);
}

TEST(FrameStart, RefusedStartGivesMinusOne) {
    HeadlessSetup setup;
    setup.failStart = true;
    HeadlessConfigure(setup);
    EXPECT_EQ(PlatformStart(), -1);
    EXPECT_EQ(PlatformShutdown(), 0);
}

}  // namespace

namespace {

// KeyHeld passes the backend's state through for key codes, and knows nothing else.
TEST(FrameKeys, HeldKeysOfThePassAndNothingOutOfRange) {
    SetScreenSize(360, 360, 16, 60);
    HeadlessSetup setup;
    setup.keys.push_back(HeadlessKeySpan{1, 1, {KeyEnter, KeyLeft}});
    HeadlessConfigure(setup);
    ASSERT_EQ(PlatformStart(), 0);
    HeadlessBeginPass();
    ASSERT_EQ(PumpEvents(), 0);  // pass 1 begins
    EXPECT_EQ(KeyHeld(KeyEnter), 1);
    EXPECT_EQ(KeyHeld(KeyLeft), 1);
    EXPECT_EQ(KeyHeld(KeySpace), 0);
    EXPECT_EQ(KeyHeld(KeyEnter + 0x100), 0);
    EXPECT_EQ(KeyHeld(-1), 0);
    PlatformShutdown();
}

// A quick pass (fast forward, or a watched replay going back) presents nothing and waits for
// nothing; the next pass that is not quick does both again.
TEST_F(Frame, AQuickPassNeitherPresentsNorWaits) {
    SetQuickPasses(true);
    const uint64_t before = BackendMicros();
    EXPECT_EQ(PresentBackBuffer(), 0);
    EXPECT_EQ(SleepMs(25), 0);
    EXPECT_EQ(HeadlessPresentCount(), 0);
    EXPECT_EQ(BackendMicros(), before);
    SetQuickPasses(false);
    PresentBackBuffer();
    SleepMs(25);
    EXPECT_EQ(HeadlessPresentCount(), 1);
    EXPECT_EQ(BackendMicros(), before + 25000);
}

}  // namespace
