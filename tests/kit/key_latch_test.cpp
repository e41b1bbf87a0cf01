// Presses shorter than a frame: a key pressed and let go between two frames reads as held for
// exactly the next frame, on the headless kit's scripted taps and held keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/headless/headless.h"
#include "kit/key_latch.h"
#include "kit/kit.h"
#include "tests/support/case_name.h"

namespace {

struct LatchCase {
    const char* name;
    std::vector<HeadlessKeyTap> taps;
    std::vector<HeadlessKeySpan> held;
    std::string seen;  // KeyHeld(KeyDown) in passes 1, 2, 3, ...
};

class KeyLatch : public testing::TestWithParam<LatchCase> {};

// Runs frames as the main loop does (begin, pump, read, present, wait) and writes down what the game
// would have read in each.
std::string DownInEachPass(const LatchCase& c) {
    SetScreenSize(360, 360, 16, 60);
    HeadlessSetup setup;
    setup.taps = c.taps;
    setup.keys = c.held;
    HeadlessConfigure(setup);
    EXPECT_EQ(PlatformStart(), 0);
    std::string seen;
    for (size_t pass = 0; pass < c.seen.size(); ++pass) {
        EXPECT_TRUE(HeadlessBeginPass());
        EXPECT_EQ(PumpEvents(), 0);
        seen += KeyHeld(KeyDown) == 1 ? '1' : '0';
        EXPECT_EQ(KeyHeld(KeyUp), 0);
        PresentBackBuffer();
        SleepMs(25);
    }
    PlatformShutdown();
    return seen;
}

TEST_P(KeyLatch, ReadsAsHeldForTheNextFrameOnly) {
    EXPECT_EQ(DownInEachPass(GetParam()), GetParam().seen);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyLatch,
    testing::Values(LatchCase{"NoPress", {}, {}, "0000"},
                    LatchCase{"TapBeforePassTwo", {{2, KeyDown}}, {}, "0100"},
                    LatchCase{"TapBeforeFirstPass", {{1, KeyDown}}, {}, "1000"},
                    LatchCase{"TapsInTwoGaps", {{2, KeyDown}, {4, KeyDown}}, {}, "01010"},
                    LatchCase{
                        "TwoTapsInOneGapAreOneFrame", {{2, KeyDown}, {2, KeyDown}}, {}, "0100"},
                    LatchCase{"HoldAloneAsBefore", {}, {{2, 3, {KeyDown}}}, "0110"},
                    LatchCase{"TapThenHoldStaysHeld", {{2, KeyDown}}, {{2, 4, {KeyDown}}}, "01110"},
                    LatchCase{"TapAfterHold", {{4, KeyDown}}, {{1, 2, {KeyDown}}}, "11010"}),
    CaseName());

// A press reported in the middle of a frame's work still belongs to that frame until it is shown.
TEST(KeyLatchCalls, PresentForgetsAndRestartForgets) {
    SetScreenSize(360, 360, 16, 60);
    HeadlessConfigure(HeadlessSetup{});
    ASSERT_EQ(PlatformStart(), 0);
    LatchKeyPress(KeySpace);
    EXPECT_EQ(KeyHeld(KeySpace), 1);
    EXPECT_EQ(KeyHeld(KeySpace), 1);
    PresentBackBuffer();
    EXPECT_EQ(KeyHeld(KeySpace), 0);
    LatchKeyPress(KeyEnter);
    LatchKeyPress(-1);
    LatchKeyPress(0x100);
    PlatformShutdown();
    HeadlessConfigure(HeadlessSetup{});
    ASSERT_EQ(PlatformStart(), 0);
    EXPECT_EQ(KeyHeld(KeyEnter), 0);
    PlatformShutdown();
}

}  // namespace
