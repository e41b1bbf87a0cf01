// How the game ends: a kit that cannot start, a window closed mid-pass, the quit entry.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/game_state.h"
#include "kit/kit.h"
#include "tests/shell/shell_fixture.h"

namespace {

class ExitCode : public ShellTest {};

TEST_F(ExitCode, FailedStartReturnsMinusOneBeforeLoadingAnything) {
    HeadlessSetup setup;
    setup.failStart = true;
    testing::internal::CaptureStderr();
    Start(setup);
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(Run().Running());
    EXPECT_EQ(Finish(), -1);
    EXPECT_EQ(HeadlessPresentCount(), 0);
    EXPECT_TRUE(HeadlessSounds().empty());
    EXPECT_TRUE(HeadlessCalls().empty());
    EXPECT_EQ(game.imgField2, 0);
}

// Closed in pass 5 of play: that pass still presents, waits and counts down; then the loop
// ends, sounds are released, and no high-score file is written.
TEST_F(ExitCode, ClosedWindowFinishesThePassAndReturnsZero) {
    HeadlessSetup setup;
    setup.closeAt = 5;
    Start(setup);
    game.scene = ScenePlay;
    EXPECT_EQ(Step(100), 5);
    EXPECT_FALSE(Run().Running());
    EXPECT_EQ(Finish(), 0);
    EXPECT_EQ(game.timerFrames, 5);
    for (const HeadlessSound& sound : HeadlessSounds()) EXPECT_TRUE(sound.freed);
    EXPECT_FALSE(std::filesystem::exists(Directory() + "/hs.dat"));
    EXPECT_FALSE(std::filesystem::exists(Directory() + "/hs2.dat"));
}

// Up from the first entry selects quit; Enter in pass 2 chooses it. Pass 2 is still shown,
// and the loop ends at the top of pass 3.
TEST_F(ExitCode, QuitEndsAtTheTopOfTheNextPass) {
    HeadlessSetup setup;
    setup.keys = {{1, 1, {KeyUp}}, {2, 2, {KeyEnter}}};
    Start(setup);
    EXPECT_EQ(Step(10), 2);
    EXPECT_EQ(game.scene, SceneQuit);
    EXPECT_FALSE(Run().Running());
    EXPECT_EQ(Finish(), 0);
    EXPECT_EQ(HeadlessPassNumber(), 3);
}

TEST_F(ExitCode, QuitSceneEndsBeforeAnyPicture) {
    Start();
    game.scene = SceneQuit;
    EXPECT_EQ(Step(1), 0);
    EXPECT_EQ(Finish(), 0);
    EXPECT_EQ(HeadlessPresentCount(), 0);
}

TEST_F(ExitCode, FinishingARunningGameClosesItsWindow) {
    Start();
    ASSERT_EQ(Step(3), 3);
    EXPECT_EQ(Finish(), 0);
    EXPECT_EQ(HeadlessPresentCount(), 3);
    EXPECT_TRUE(HeadlessWindowClosed());
}

TEST_F(ExitCode, SteppingAnEndedGameRunsNothingAndKeepsItsCode) {
    HeadlessSetup setup;
    setup.frames = 2;
    Start(setup);
    EXPECT_EQ(Step(5), 2);
    EXPECT_EQ(Step(5), 0);
    EXPECT_EQ(Run().Passes(), 2);
    EXPECT_EQ(Finish(), 0);
    EXPECT_EQ(Finish(), 0);
}

}  // namespace
