// The main loop's own play logic and scene order: the step and bite counters, the countdown
// with its time-up, and which scene functions run in the frame of a switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/game_state.h"
#include "kit/kit.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/case_name.h"

namespace {

// Drives the real frame loop pass by pass and reads the outcome from the global game state and the
// sound trace. Each test first calls StartIn with a scene and optional scripted keys, then
// overwrites the fields that bring a counter close to its limit, and then calls Step for the
// passes under test. Step's result is asserted against the number asked for, so a loop that ends
// early fails there and not in a later check. The tables cover the step and bite counters, the
// countdown, and the scene switches with what still runs in the frame of the switch.
bool Contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// A step started by Right in pass 1 is seen with moveAnim 1..6 and is over after pass 6; a bite
// started by Space is seen with biteAnim 1..13 and is over after pass 13. While it runs its
// companion field holds the step's 5 px (moveDx) or the bitten cell's offset (biteOffset, +10
// facing down); both are 0 once it is over.
struct CounterCase {
    const char* name;
    int32_t key;
    // Pointers to members, so that one test body can read moveAnim with moveDx for a step and
    // biteAnim with biteOffset for a bite.
    int32_t GameState::*counter;
    int32_t GameState::*companion;
    int32_t companionWhileRunning;
    int32_t lastValue;
    int32_t passes;
};

// ShellTest supplies the fixture and WithParamInterface adds only the parameter. Plain TEST_F
// tests share this class too; they have no parameter and must not call GetParam.
class AnimationCounter : public ShellTest, public testing::WithParamInterface<CounterCase> {};

TEST_P(AnimationCounter, AdvancesOncePerPlayFrame) {
    const CounterCase& c = GetParam();
    StartIn(ScenePlay, {{1, 1, {c.key}}});
    ASSERT_EQ(Step(c.passes), c.passes);
    // The pass that starts the animation also advances it, so the counter reads one more than the
    // passes run. For a step, 1 pass leaves 2 and 5 passes leave 6; the sixth would leave 7, past
    // lastValue, and leaves 0 instead. A bite reads 13 after 12 passes and 0 after 13.
    const bool over = c.passes >= c.lastValue;
    EXPECT_EQ(game.*c.counter, over ? 0 : c.passes + 1);
    EXPECT_EQ(game.*c.companion, over ? 0 : c.companionWhileRunning);
}

CounterCase StepAfter(int32_t passes, const char* name) {
    return {name, KeyRight, &GameState::moveAnim, &GameState::moveDx, 5, 6, passes};
}
CounterCase BiteAfter(int32_t passes, const char* name) {
    return {name, KeySpace, &GameState::biteAnim, &GameState::biteOffset, 10, 13, passes};
}

INSTANTIATE_TEST_SUITE_P(Passes, AnimationCounter,
                         testing::Values(StepAfter(1, "StepPass1"), StepAfter(2, "StepPass2"),
                                         StepAfter(5, "StepPass5"), StepAfter(6, "StepPass6"),
                                         StepAfter(7, "StepPass7"), BiteAfter(1, "BitePass1"),
                                         BiteAfter(2, "BitePass2"), BiteAfter(12, "BitePass12"),
                                         BiteAfter(13, "BitePass13"), BiteAfter(14, "BitePass14")),
                         CaseName());

// Six frames of 5 px: one step is one 30 px cell.
TEST_F(AnimationCounter, StepMovesOneCellInSixFrames) {
    StartIn(ScenePlay, {{1, 1, {KeyRight}}});
    // One pass more than the step needs: a step that went on moving after its sixth frame would
    // overshoot 180.
    ASSERT_EQ(Step(7), 7);
    EXPECT_EQ(game.playerX, 180);
    EXPECT_EQ(game.playerCol, 5);
    EXPECT_EQ(game.moveDy, 0);
}

struct CountdownCase {
    const char* name;
    int32_t timeLeft, timerFrames, endCounter;          // before the pass
    int32_t wantTimeLeft, wantTimerFrames, wantTimeUp;  // after it
    bool bonusSounds;
};

// Each row is the state before a single pass and the state wanted after it, so a row tests one
// decision of the countdown and not a whole run.
class Countdown : public ShellTest, public testing::WithParamInterface<CountdownCase> {};

TEST_P(Countdown, RunsAfterThePlayFrame) {
    const CountdownCase& c = GetParam();
    StartIn(ScenePlay);
    // Set after StartIn, so that the pass begins with exactly these values, whatever the scene's
    // start left in them.
    game.timeLeft = c.timeLeft;
    game.timerFrames = c.timerFrames;
    game.endCounter = c.endCounter;
    ASSERT_EQ(Step(1), 1);
    EXPECT_EQ(game.timeLeft, c.wantTimeLeft);
    EXPECT_EQ(game.timerFrames, c.wantTimerFrames);
    EXPECT_EQ(game.timeUp, c.wantTimeUp);
    // The time-up also starts the end sequence by setting endCounter to 1. The other rows leave
    // endCounter unchecked.
    if (c.wantTimeUp == 1) {
        EXPECT_EQ(game.endCounter, 1);
    }
    // The leading 1 is the pass number, so the sound must come in the very pass of the time-up.
    EXPECT_EQ(Contains(TraceLines(), "1 PlaySoundEffect sndBonus"), c.bonusSounds);
}

// Forty frames make one tick: timerFrames 39 becomes 0 and timeLeft 150 becomes 149, while
// timerFrames 0 only becomes 1. A tick from 1 or from 0 ends with timeLeft 0 and timeUp 1, so zero
// is never passed downwards. With timeLeft at -1 or endCounter already at 5 nothing is counted,
// and timerFrames keeps its 39.
INSTANTIATE_TEST_SUITE_P(
    Cases, Countdown,
    testing::Values(CountdownCase{"CountsTheFrame", 150, 0, 0, 150, 1, 0, false},
                    CountdownCase{"TicksOnTheFortieth", 150, 39, 0, 149, 0, 0, false},
                    CountdownCase{"ReachesZero", 1, 39, 0, 0, 0, 1, true},
                    CountdownCase{"ZeroStillTicksOnce", 0, 39, 0, 0, 0, 1, true},
                    CountdownCase{"BelowZeroStands", -1, 39, 0, -1, 39, 0, false},
                    CountdownCase{"StandsDuringTheEnd", 100, 39, 5, 100, 39, 0, false}),
    CaseName());

TEST_F(Countdown, StopsForGoodAfterTheTimeUp) {
    StartIn(ScenePlay);
    game.timeLeft = 1;
    game.timerFrames = 39;
    // Pass 1 brings the time-up. The other 40 passes would make one more full tick if the
    // countdown still ran, giving a second time-up and a second bonus sound.
    ASSERT_EQ(Step(41), 41);
    EXPECT_EQ(game.timeLeft, 0);
    EXPECT_EQ(game.timerFrames, 0);
    const std::vector<std::string> lines = TraceLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "1 PlaySoundEffect sndBonus"), 1);
}

TEST_F(Countdown, CountsOnlyPlayFrames) {
    StartIn(SceneTitle);
    game.timerFrames = 5;
    ASSERT_EQ(Step(3), 3);
    EXPECT_EQ(game.timerFrames, 5);
}

// The briefing shows 110 frames; the frame it switches in is play's first and already counts.
TEST_F(Countdown, BriefingsLastFrameIsTheFirstCountedPlayFrame) {
    StartIn(SceneBriefing);
    // Stops one pass short of the switch, to show that the briefing itself counts nothing; the
    // next pass then has to account for the whole change of timerFrames from 0 to 1.
    ASSERT_EQ(Step(109), 109);
    EXPECT_EQ(game.scene, SceneBriefing);
    EXPECT_EQ(game.timerFrames, 0);
    ASSERT_EQ(Step(1), 1);
    EXPECT_EQ(game.scene, ScenePlay);
    EXPECT_EQ(game.timerFrames, 1);
    EXPECT_EQ(game.spawnCooldown, 8);  // play's first frame ran its spawn pass
}

struct SwitchCase {
    const char* name;
    // Plain function pointers are enough: the lambdas capture nothing, because game is a global.
    void (*prepare)();  // the state before the pass
    std::vector<HeadlessKeySpan> keys;
    Scene scene;      // the scene after the pass
    void (*check)();  // what shows which scene functions ran in it
};

class SceneSwitch : public ShellTest, public testing::WithParamInterface<SwitchCase> {};

TEST_P(SceneSwitch, LaterScenesRunInTheSameFrameEarlierOnesNext) {
    StartIn(SceneTitle, GetParam().keys);
    // Has to follow StartIn, which begins in the title; most rows then move game.scene on to the
    // scene they leave.
    GetParam().prepare();
    ASSERT_EQ(Step(1), 1);
    EXPECT_EQ(game.scene, GetParam().scene);
    GetParam().check();
}

// The title's fade-out ends in the pass that takes fadeCounter to -120.
void EndTitleFade(int32_t entry) {
    game.menuConfirmed = 1;
    game.menuIndex = entry;
    // The fade moves by 6 a pass, so one pass from -114 reaches -120 and makes the switch.
    game.fadeCounter = -114;
}

// Puts the help or ranking scene one pass before its curtain has closed, so that a single Step
// returns to the title.
void ClosingCurtain(Scene scene) {
    game.scene = scene;
    game.curtainClosing = 1;
    game.fadeCounter = 360;
    game.rankingFrames = 66;
    game.rankResult = 9;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SceneSwitch,
    testing::Values(SwitchCase{"TitleToBriefing",
                               [] { EndTitleFade(0); },
                               {},
                               SceneBriefing,
                               [] { EXPECT_EQ(game.fadeCounter, 1); }},
                    SwitchCase{"TitleToHelp",
                               [] { EndTitleFade(2); },
                               {{1, 1, {KeyEnter}}},
                               SceneHelp,
                               [] {
                                   // The help scene has already answered the Enter of pass 1: its
                                   // curtain is closing and has moved by the first 6. Had it
                                   // waited for the next frame, both fields would show nothing of
                                   // this.
                                   EXPECT_EQ(game.curtainClosing, 1);
                                   EXPECT_EQ(game.fadeCounter, 6);
                               }},
                    SwitchCase{"BriefingToPlay",
                               [] {
                                   game.scene = SceneBriefing;
                                   game.fadeCounter = 109;
                               },
                               {},
                               ScenePlay,
                               [] {
                                   EXPECT_EQ(game.spawnCooldown, 8);
                                   EXPECT_EQ(game.timerFrames, 1);
                               }},
                    SwitchCase{"PlayToResult",
                               [] {
                                   game.scene = ScenePlay;
                                   game.endCounter = 129;
                                   game.timeUp = 1;
                                   game.timerFrames = 5;
                               },
                               {},
                               SceneResult,
                               [] {
                                   // timeUp is 1 beforehand, so the countdown's own time-up isn't
                                   // what ends play here; endCounter at 129 is one pass from the
                                   // end.
                                   EXPECT_EQ(game.fadeCounter, 2);  // the result's first frame ran
                                   EXPECT_EQ(game.timerFrames,
                                             5);  // and this frame is no play frame
                               }},
                    SwitchCase{"ResultToRanking",
                               [] {
                                   game.scene = SceneResult;
                                   game.resultPhase = 2;
                                   game.blinkAlpha = 110;
                               },
                               {{1, 1, {KeyEnter}}},
                               SceneRanking,
                               [] {
                                   // The ranking ran its first frame and had already settled its
                                   // result in the pass that left the result scene.
                                   EXPECT_EQ(game.rankingFrames, 1);
                                   EXPECT_NE(game.rankResult, 0);
                               }},
                    SwitchCase{"RankingToTitleNextFrame",
                               [] { ClosingCurtain(SceneRanking); },
                               {},
                               SceneTitle,
                               [] {
                                   // The title's turn in the frame is over when a later scene
                                   // switches back to it, so its animation fields are still 0.
                                   EXPECT_EQ(game.cursorFrame, 0);  // the title did not run yet
                                   EXPECT_EQ(game.menuGlow, 0);
                               }},
                    SwitchCase{"HelpToTitleNextFrame",
                               [] { ClosingCurtain(SceneHelp); },
                               {},
                               SceneTitle,
                               [] {
                                   EXPECT_EQ(game.cursorFrame, 0);
                                   EXPECT_EQ(game.menuGlow, 0);
                               }}),
    CaseName());

TEST_F(SceneSwitch, TitleRunsFromThePassAfterTheCurtain) {
    StartIn(SceneTitle);
    ClosingCurtain(SceneHelp);
    // Pass 1 finishes the curtain and pass 2 is the title's first frame, hence one step of
    // cursorFrame and one fade step of 6.
    ASSERT_EQ(Step(2), 2);
    EXPECT_EQ(game.scene, SceneTitle);
    EXPECT_EQ(game.cursorFrame, 1);
    EXPECT_EQ(game.fadeCounter, 6);
}

}  // namespace
