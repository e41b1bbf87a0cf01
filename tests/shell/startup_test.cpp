// The start-up: the state it leaves before the first pass, the handles it stores, the volumes
// it sets, the title music it starts, and what happens when the assets are missing.
#include <gtest/gtest.h>

#include <set>

#include "game/game_state.h"
#include "game/reset_game.h"
#include "tests/shell/shell_fixture.h"

namespace {

class Startup : public ShellTest {};

TEST_F(Startup, LeavesTheTitleAndAResetGame) {
    Start();
    ASSERT_TRUE(Run().Running());
    EXPECT_EQ(Run().Passes(), 0);
    EXPECT_EQ(game.scene, SceneTitle);
    EXPECT_EQ(game.mode, ModeNormal);
    EXPECT_EQ(game.timeLeft, 150);
    EXPECT_EQ(game.warnCell, 999);
    EXPECT_EQ(game.popupDigits, 3);
    EXPECT_EQ(game.playerCol, 4);
    EXPECT_EQ(game.playerRow, 5);
    EXPECT_EQ(game.playerX, 150);
    EXPECT_EQ(game.playerY, 170);
    EXPECT_EQ(game.menuGlowStep, 2);
    EXPECT_EQ(game.blinkStep, 1);
}

TEST_F(Startup, StoresADistinctLiveHandleForEveryAsset) {
    Start();
    const int32_t images[] = {game.imgHelpPage[0], game.imgHelpPage[1], game.imgHelpPage[2],
                              game.imgHelpPage[3], game.imgHelpPage[4], game.imgTitleBg2,
                              game.imgTitleBg3,    game.imgCursor,      game.imgSimpleHelp,
                              game.imgTitleGraph3, game.imgField2,      game.imgSNum,
                              game.imgGameDesign,  game.imgChara3,      game.imgBlock3};
    std::set<int32_t> distinct;
    for (int32_t handle : images) {
        EXPECT_NE(handle, -1);
        distinct.insert(handle);
    }
    for (int32_t handle : game.imgNum2) {
        EXPECT_NE(handle, -1);
        EXPECT_NE(handle, 0);
        distinct.insert(handle);
    }
    EXPECT_EQ(distinct.size(), 15u + 12u);
    const int32_t sounds[] = {game.sndSuction, game.sndLanding, game.sndPuti, game.sndSelect2,
                              game.sndSelect,  game.sndClear,   game.sndBonus};
    EXPECT_EQ(std::set<int32_t>(std::begin(sounds), std::end(sounds)).size(), 7u);
    for (int32_t handle : sounds) EXPECT_NE(handle, -1);
}

// Sounds load in the order Suction, Landing, puti, select2, select, clear, bonus; four of them
// are turned down to volume 51 (-6.98 dB) on all three voices, the others keep full volume.
TEST_F(Startup, TurnsDownTheFourQuietSounds) {
    Start();
    const std::vector<HeadlessSound>& sounds = HeadlessSounds();
    ASSERT_EQ(sounds.size(), 7u);
    const int32_t expected[7] = {-698, 0, 0, -698, -698, -698, 0};
    for (size_t i = 0; i < sounds.size(); ++i) {
        EXPECT_EQ(sounds[i].lengthMicros, kStandInSoundMicros);
        EXPECT_EQ(sounds[i].attenuation, std::vector<int32_t>(3, expected[i])) << "sound " << i;
    }
}

TEST_F(Startup, StartsOnlyTheTitleMusic) {
    Start();
    EXPECT_EQ(TraceLines(), std::vector<std::string>{"0 StartMusic bgm\\bgm1.mid"});
    EXPECT_TRUE(HeadlessSongPlaying());
}

TEST_F(Startup, MissingAssetsLeaveFailedHandlesAndTheStripUntouched) {
    Start(HeadlessSetup{}, false);
    ASSERT_TRUE(Run().Running());
    EXPECT_EQ(game.imgField2, -1);
    EXPECT_EQ(game.imgHelpPage[4], -1);
    EXPECT_EQ(game.sndBonus, -1);
    for (int32_t handle : game.imgNum2) EXPECT_EQ(handle, 0);
    EXPECT_TRUE(HeadlessSounds().empty());
    EXPECT_FALSE(HeadlessSongPlaying());
    // the game checks nothing: the title still runs, silent and with nothing to draw
    EXPECT_EQ(Step(5), 5);
    EXPECT_EQ(game.scene, SceneTitle);
}

TEST_F(Startup, StartupAloneEndsWhenNoPassMayRun) {
    HeadlessSetup setup;
    setup.frames = 0;
    Start(setup);
    EXPECT_FALSE(Run().Running());
    EXPECT_EQ(Finish(), 0);
    EXPECT_EQ(HeadlessPresentCount(), 0);
    EXPECT_EQ(game.scene, SceneTitle);
    for (const HeadlessSound& sound : HeadlessSounds()) EXPECT_TRUE(sound.freed);
}

}  // namespace
