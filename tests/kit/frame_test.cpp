// The frame operations on the headless kit's virtual clock: the paced wait, the present and the
// event pump, and the start and shut-down around them.
#include <gtest/gtest.h>

#include "kit/backend.h"
#include "kit/headless/headless.h"
#include "kit/kit.h"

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

struct SleepCase {
    const char* name;
    int32_t ms;
    uint64_t micros;
};

class SleepLength : public Frame, public testing::WithParamInterface<SleepCase> {};

// The wait ends exactly when the clock has moved on by ms milliseconds.
TEST_P(SleepLength, WaitsExactlyThatLong) {
    uint64_t before = BackendMicros();
    EXPECT_EQ(SleepMs(GetParam().ms), 0);
    EXPECT_EQ(BackendMicros() - before, GetParam().micros);
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, SleepLength,
    testing::Values(SleepCase{"Zero", 0, 0}, SleepCase{"Negative", -10, 0},
                    SleepCase{"OneBusy", 1, 1000}, SleepCase{"FourBusy", 4, 4000},
                    SleepCase{"Five", 5, 5000}, SleepCase{"Frame", 25, 25000}),
    [](const testing::TestParamInfo<SleepCase>& info) { return std::string(info.param.name); });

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
    ASSERT_EQ(PumpEvents(), 0);  // pass 1 begins
    EXPECT_EQ(KeyHeld(KeyEnter), 1);
    EXPECT_EQ(KeyHeld(KeyLeft), 1);
    EXPECT_EQ(KeyHeld(KeySpace), 0);
    EXPECT_EQ(KeyHeld(KeyEnter + 0x100), 0);
    EXPECT_EQ(KeyHeld(-1), 0);
    PlatformShutdown();
}

}  // namespace
