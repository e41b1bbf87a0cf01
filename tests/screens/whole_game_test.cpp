// One whole normal game on the headless kit with the game's art, Enter held throughout: each
// screen hands over to the next in its frame, and the ranking's table reaches hs.dat.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "kit/kit.h"
#include "tests/screens/screen_fixture.h"
#include "tools/replay/headless_game.h"

namespace {

TEST(WholeGameTest, ScreensHandOverInTheirFrames) {
    ScratchDirectory scratch;
    std::filesystem::copy(BRUMBLOX_GAME_DIR, scratch.path,
                          std::filesystem::copy_options::recursive);
    WriteBytes(scratch.File("hs.dat"), TableBytes(0, 0, 0));  // a score of 1 goes first
    HeadlessSetup setup;
    setup.keys = {Hold(1, 100000, {KeyEnter})};
    HeadlessGame run(setup, scratch.path);

    // The pass at the end of which each scene was first seen, until the title comes back.
    std::map<Scene, int32_t> firstSeen;
    int32_t pass = 0;
    while (pass < 20000) {
        run.Step(1);
        ++pass;
        Scene scene = static_cast<Scene>(game.scene);
        if (!firstSeen.contains(scene)) firstSeen[scene] = pass;
        if (scene == SceneResult && game.score == 0) game.score = 1;
        if (scene == SceneTitle && firstSeen.contains(SceneRanking)) break;
    }
    int32_t titleAgain = pass;
    ASSERT_TRUE(firstSeen.contains(SceneResult)) << "play never ended";
    EXPECT_EQ(firstSeen[SceneBriefing], 63);  // the title's fade-out from the choice in pass 1
    EXPECT_EQ(firstSeen[ScenePlay], 63 + 109);
    int32_t result = firstSeen[SceneResult];
    EXPECT_EQ(firstSeen[SceneRanking], result + 162);
    EXPECT_EQ(titleAgain, result + 162 + 64 + 60);
    EXPECT_EQ(ReadBytes(scratch.File("hs.dat")), TableBytes(1, 0, 0));
    EXPECT_EQ(game.mode, ModeNormal);
    EXPECT_EQ(game.score, 0);
    EXPECT_EQ(run.Finish(), 0);
}

// A write cut short by a crash leaves .hs.dat.brumblox-temp-XXXXXX behind; the next start-up
// removes the game's own leftovers of both modes and nothing else, whatever a player named.
TEST(WholeGameTest, StartUpRemovesLeftoverTemporaryFiles) {
    ScratchDirectory scratch;
    std::filesystem::copy(BRUMBLOX_GAME_DIR, scratch.path,
                          std::filesystem::copy_options::recursive);
    const char* leftovers[] = {".hs.dat.brumblox-temp-Ab12Cd", ".hs2.dat.brumblox-temp-xYz789"};
    const char* playersFiles[] = {"hs.dat", "hs.dat.damaged", "hs.dat.Ab12Cd", "hs.dat.backup",
                                  "notes.txt.Ab12Cd"};
    for (const char* name : leftovers) WriteBytes(scratch.File(name), TableBytes(3, 2, 1));
    for (const char* name : playersFiles) WriteBytes(scratch.File(name), TableBytes(3, 2, 1));
    HeadlessGame run(HeadlessSetup{}, scratch.path);
    for (const char* name : leftovers) {
        EXPECT_FALSE(std::filesystem::exists(scratch.File(name))) << name;
    }
    for (const char* name : playersFiles) {
        EXPECT_TRUE(std::filesystem::exists(scratch.File(name))) << name;
    }
    EXPECT_EQ(run.Finish(), 0);
}

}  // namespace
