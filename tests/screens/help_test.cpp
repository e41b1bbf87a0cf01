// The help pages: turning with wrap-around, the six-frame repeat with its tick on the turn,
// Enter from any moment, and the 61-frame curtain back to the title.
#include <gtest/gtest.h>

#include "kit/kit.h"
#include "tests/screens/screen_fixture.h"

namespace {

// Drives the help pages with key spans tied to pass numbers and compares the page and the logged
// calls. Each logged call begins with its pass number, so the expected strings fix when a sound
// came as well as which one. The closing tests follow Enter through the curtain to the title and
// check that the help state is reset for the next visit.
class HelpTest : public ScreenTest {};

struct TurnCase {
    const char* name;
    std::vector<HeadlessKeySpan> keys;
    int32_t frames;
    // Pages count from 0, so the fifth page is 4.
    int32_t page;
    std::vector<std::string> calls;
};

class HelpTurnTest : public HelpTest, public testing::WithParamInterface<TurnCase> {};

TEST_P(HelpTurnTest, ShowsItsPage) {
    Start(SceneHelp, GetParam().keys);
    RunFrames(GetParam().frames);
    EXPECT_EQ(game.helpPage, GetParam().page);
    EXPECT_EQ(Calls(1, GetParam().frames), GetParam().calls);
    EXPECT_EQ(game.scene, SceneHelp);
}

// A turn blocks the next one for six frames: holding Right turns in passes 1, 7 and 13 and ends on
// page 3, while a press in pass 6 is lost. Left and Right together both turn in the same pass, so
// the page ends where it began but the tick sounds twice.
INSTANTIATE_TEST_SUITE_P(
    Keys, HelpTurnTest,
    testing::Values(TurnCase{"LeftOnTheFirstShowsTheFifth",
                             {Hold(1, 1, {KeyLeft})},
                             1,
                             4,
                             {"1 PlaySound sndSelect2"}},
                    TurnCase{"RightOnTheFifthShowsTheFirst",
                             {Hold(1, 1, {KeyLeft}), Hold(7, 7, {KeyRight})},
                             7,
                             0,
                             {"1 PlaySound sndSelect2", "7 PlaySound sndSelect2"}},
                    TurnCase{"RightHeldTurnsEverySixFrames",
                             {Hold(1, 13, {KeyRight})},
                             13,
                             3,
                             {"1 PlaySound sndSelect2", "7 PlaySound sndSelect2",
                              "13 PlaySound sndSelect2"}},
                    TurnCase{"RightAgainTooSoonIsIgnored",
                             {Hold(1, 1, {KeyRight}), Hold(6, 6, {KeyRight})},
                             6,
                             1,
                             {"1 PlaySound sndSelect2"}},
                    TurnCase{"LeftAndRightTogetherTickTwice",
                             {Hold(1, 1, {KeyLeft, KeyRight})},
                             6,
                             0,
                             {"1 PlaySound sndSelect2", "1 PlaySound sndSelect2"}},
                    TurnCase{"SpaceDoesNothing", {Hold(1, 30, {KeySpace})}, 30, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct CloseCase {
    const char* name;
    std::vector<HeadlessKeySpan> keys;  // Enter comes in pass 2
};

class HelpCloseTest : public HelpTest, public testing::WithParamInterface<CloseCase> {};

TEST_P(HelpCloseTest, CurtainTakes61FramesFromTheEnter) {
    Start(SceneHelp, GetParam().keys);
    // Enter comes in pass 2 and its own pass counts as the first of the 61, so the curtain ends in
    // pass 62. This stops one pass earlier, after 60 curtain passes that have brought fadeCounter
    // to 360.
    RunFrames(61);
    EXPECT_EQ(game.scene, SceneHelp);
    EXPECT_EQ(game.curtainClosing, 1);
    EXPECT_EQ(game.fadeCounter, 360);
    // Kept now because the last pass resets helpPage. It must still be 1, from the turn in pass 1,
    // even when arrows are held under the curtain.
    int32_t pageUnderCurtain = game.helpPage;
    RunFrames(1);
    EXPECT_EQ(game.scene, SceneTitle);
    EXPECT_EQ(game.helpPage, 0);
    EXPECT_EQ(game.helpRepeat, 0);
    EXPECT_EQ(game.fadeCounter, 0);
    EXPECT_EQ(game.curtainClosing, 0);
    EXPECT_EQ(pageUnderCurtain, 1);
    EXPECT_EQ(Calls(2, 2).back(), "2 PlaySound sndSelect");
    EXPECT_EQ(Calls(3, 61), std::vector<std::string>{});  // no key is read under the curtain
    // The landing sound, the second sound and the change of music belong to the pass that switches
    // to the title.
    EXPECT_EQ(Calls(62, 62),
              (std::vector<std::string>{"62 PlaySound sndLanding", "62 PlaySound sndPuti",
                                        "62 HaltMusic", "62 StartMusic bgm\\bgm1.mid"}));
}

INSTANTIATE_TEST_SUITE_P(Moments, HelpCloseTest,
                         testing::Values(CloseCase{"DuringTheDelayAfterATurn",
                                                   {Hold(1, 1, {KeyRight}),
                                                    Hold(2, 2, {KeyEnter})}},
                                         CloseCase{"WithArrowsHeldUnderTheCurtain",
                                                   {Hold(1, 1, {KeyRight}), Hold(2, 2, {KeyEnter}),
                                                    Hold(3, 61, {KeyLeft, KeyRight, KeyEnter})}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HelpTest, NextVisitStartsOnTheFirstPage) {
    // The second turn comes in pass 8, after the delay of the first, so Enter in pass 9 closes the
    // help on page 2 and the reset has something to undo.
    Start(SceneHelp, {Hold(1, 1, {KeyRight}), Hold(8, 8, {KeyRight}), Hold(9, 9, {KeyEnter})});
    // The curtain takes passes 9 to 69.
    RunFrames(69);
    EXPECT_EQ(game.scene, SceneTitle);
    // Goes back by setting the scene, without the title's own way in, so page 0 can only come from
    // the reset at closing.
    game.scene = SceneHelp;
    RunFrames(1);
    EXPECT_EQ(game.helpPage, 0);
}

}  // namespace
