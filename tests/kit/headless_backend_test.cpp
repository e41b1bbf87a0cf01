// The headless backend itself: where a pass begins, when the window closes, which keys a pass
// sees, how long a sound sounds, which songs it takes, and the start it can refuse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/backend.h"
#include "kit/headless/headless.h"
#include "kit/kit.h"
#include "tests/kit/sound_files.h"
#include "tests/support/case_name.h"

namespace {

// One pass as a driver of the main loop runs it: begin, pump, present, the 25 ms wait. False
// when the first pump ends the loop.
bool RunLoopPass() {
    HeadlessBeginPass();
    if (PumpEvents() != 0) return false;
    PresentBackBuffer();
    SleepMs(25);
    return true;
}

class HeadlessLoop : public testing::Test {
protected:
    void Start(const HeadlessSetup& setup) {
        SetScreenSize(360, 360, 16, 60);
        HeadlessConfigure(setup);
        ASSERT_EQ(PlatformStart(), 0);
    }
    void TearDown() override { PlatformShutdown(); }

    // Runs passes until the loop ends (at most limit); the number of passes that ran.
    int32_t RunUntilClosed(int32_t limit) {
        int32_t passes = 0;
        while (passes < limit && RunLoopPass()) ++passes;
        return passes;
    }
};

struct ClosingCase {
    const char* name;
    int32_t frames;
    int32_t closeAt;
    int32_t passes;  // passes that run and present
};

class HeadlessClosing : public HeadlessLoop, public testing::WithParamInterface<ClosingCase> {};

TEST_P(HeadlessClosing, LoopEndsAfterThatManyPresents) {
    HeadlessSetup setup;
    setup.frames = GetParam().frames;
    setup.closeAt = GetParam().closeAt;
    Start(setup);
    EXPECT_EQ(RunUntilClosed(50), GetParam().passes);
    EXPECT_EQ(HeadlessPresentCount(), GetParam().passes);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, HeadlessClosing,
    testing::Values(ClosingCase{"FramesZeroRunsNone", 0, 0, 0}, ClosingCase{"FramesOne", 1, 0, 1},
                    ClosingCase{"FramesTen", 10, 0, 10}, ClosingCase{"CloseAtOne", -1, 1, 1},
                    ClosingCase{"CloseAtSeven", -1, 7, 7}, ClosingCase{"EarlierOfBoth", 9, 4, 4},
                    ClosingCase{"NeitherRunsOn", -1, 0, 50}),
    CaseName());

// The pumps inside pass N's wait already see the window closed at pass N.
TEST_F(HeadlessLoop, CloseAtIsSeenInsideThatPassesWait) {
    HeadlessSetup setup;
    setup.closeAt = 2;
    Start(setup);
    ASSERT_TRUE(RunLoopPass());
    HeadlessBeginPass();
    EXPECT_EQ(PumpEvents(), 0);
    PresentBackBuffer();
    EXPECT_EQ(PumpEvents(), -1);
    EXPECT_TRUE(HeadlessWindowClosed());
}

// A pass begins only at the first pump after the driver began it, not at the pumps inside the
// waits.
TEST_F(HeadlessLoop, PassesCountTopsOfTheLoopOnly) {
    Start(HeadlessSetup{});
    std::vector<int32_t> begun;
    HeadlessOnPassStart([&](int32_t pass) { begun.push_back(pass); });
    for (int pass = 0; pass < 3; ++pass) RunLoopPass();
    EXPECT_EQ(begun, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(HeadlessPassNumber(), 3);
}

// Pumps the driver announced no pass for (a wait before the first pass, say) begin none.
TEST_F(HeadlessLoop, PumpsWithoutABegunPassBeginNone) {
    Start(HeadlessSetup{});
    EXPECT_EQ(PumpEvents(), 0);
    SleepMs(25);
    EXPECT_EQ(HeadlessPassNumber(), 0);
    ASSERT_TRUE(RunLoopPass());
    EXPECT_EQ(PumpEvents(), 0);
    EXPECT_EQ(HeadlessPassNumber(), 1);
}

TEST_F(HeadlessLoop, StartupHookRunsOnceBeforeTheFirstPass) {
    Start(HeadlessSetup{});
    std::vector<std::string> order;
    HeadlessOnStartupDone([&] { order.push_back("startup"); });
    HeadlessOnPassStart([&](int32_t pass) { order.push_back("pass " + std::to_string(pass)); });
    RunLoopPass();
    RunLoopPass();
    EXPECT_EQ(order, (std::vector<std::string>{"startup", "pass 1", "pass 2"}));
}

TEST_F(HeadlessLoop, ClosingFromThePassHookSkipsThatPass) {
    Start(HeadlessSetup{});
    HeadlessOnPassStart([](int32_t pass) {
        if (pass == 3) HeadlessCloseWindow();
    });
    EXPECT_EQ(RunUntilClosed(10), 2);
}

TEST_F(HeadlessLoop, PresentHookSeesEachPictureWithItsPass) {
    Start(HeadlessSetup{});
    std::vector<int32_t> passes;
    HeadlessOnPresent([&](int32_t pass, const uint16_t* pixels, int width, int height) {
        EXPECT_NE(pixels, nullptr);
        EXPECT_EQ(width, 360);
        EXPECT_EQ(height, 360);
        passes.push_back(pass);
    });
    for (int pass = 0; pass < 3; ++pass) RunLoopPass();
    EXPECT_EQ(passes, (std::vector<int32_t>{1, 2, 3}));
}

TEST_F(HeadlessLoop, ConfigureForgetsTheLastRun) {
    HeadlessSetup setup;
    setup.closeAt = 1;
    Start(setup);
    RunUntilClosed(5);
    PlatformShutdown();
    Start(HeadlessSetup{});
    EXPECT_EQ(HeadlessPresentCount(), 0);
    EXPECT_EQ(HeadlessPassNumber(), 0);
    EXPECT_TRUE(HeadlessLastPicture().empty());
    EXPECT_EQ(BackendMicros(), 0u);
    EXPECT_EQ(RunUntilClosed(3), 3);
}

struct KeyCase {
    const char* name;
    int32_t pass;
    int32_t key;
    int32_t held;
};

class HeadlessKeys : public HeadlessLoop, public testing::WithParamInterface<KeyCase> {};

// Script: Enter during passes 2..4, Space in pass 3, Left in 3..3 again from a second line.
TEST_P(HeadlessKeys, PassSeesTheKeysOfEverySpanCoveringIt) {
    HeadlessSetup setup;
    setup.keys = {{2, 4, {KeyEnter}}, {3, 3, {KeySpace}}, {3, 5, {KeyLeft}}};
    Start(setup);
    for (int32_t pass = 1; pass < GetParam().pass; ++pass) RunLoopPass();
    HeadlessBeginPass();
    ASSERT_EQ(PumpEvents(), 0);  // the top of the pass asked for
    EXPECT_EQ(KeyHeld(GetParam().key), GetParam().held);
}

INSTANTIATE_TEST_SUITE_P(
    Script, HeadlessKeys,
    testing::Values(KeyCase{"BeforeItsSpan", 1, KeyEnter, 0},
                    KeyCase{"FirstOfSpan", 2, KeyEnter, 1}, KeyCase{"LastOfSpan", 4, KeyEnter, 1},
                    KeyCase{"AfterSpan", 5, KeyEnter, 0}, KeyCase{"SinglePass", 3, KeySpace, 1},
                    KeyCase{"NotTheNextPass", 4, KeySpace, 0}, KeyCase{"AddedUp", 3, KeyLeft, 1},
                    KeyCase{"NeverScripted", 3, KeyRight, 0}),
    CaseName());

TEST(HeadlessStart, NoKeyIsHeldDuringStartup) {
    HeadlessSetup setup;
    setup.keys = {{1, 100, {KeyEnter}}};
    HeadlessConfigure(setup);
    EXPECT_EQ(BackendKeyHeld(KeyEnter), 0);
}

TEST(HeadlessStart, RefusedStartFailsThePlatformStart) {
    HeadlessSetup setup;
    setup.failStart = true;
    HeadlessConfigure(setup);
    testing::internal::CaptureStderr();
    EXPECT_EQ(PlatformStart(), -1);
    EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
}

TEST(HeadlessStart, SeedIsTheRunsSeed) {
    HeadlessSetup setup;
    setup.seed = 4357;
    HeadlessConfigure(setup);
    EXPECT_EQ(BackendStartSeed(), 4357u);
}

}  // namespace
