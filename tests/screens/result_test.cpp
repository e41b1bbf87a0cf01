// The result screen: its three phases to the frame, the one payment in frame 154 with the
// 999999 clamp, and Enter read only from frame 163 on.
#include <gtest/gtest.h>

#include "kit/kit.h"
#include "tests/screens/screen_fixture.h"

namespace {

// Runs the result scene on the headless kit and compares counters in the shared game state after a
// known number of frames. The phase cases run straight to one frame, while the payment, Enter and
// prompt tests stop just before a change and then step over it. Sounds are checked through the
// recorded calls, whose pass numbers match the frame numbers because each test starts the kit
// anew.
class ResultTest : public ScreenTest {
protected:
    void StartResult(GameMode mode, int32_t timeUp, int32_t timeLeft, int32_t score,
                     const std::vector<HeadlessKeySpan>& keys = {}) {
        Start(SceneResult, keys);
        // These writes must follow Start, which replaces the whole game state and would wipe them.
        game.mode = mode;
        game.timeUp = timeUp;
        game.timeLeft = timeLeft;
        game.score = score;
    }
};

struct PhaseCase {
    int32_t frame;
    int32_t phase;
    int32_t fadeCounter;
    int32_t blinkAlpha;
};

class ResultPhaseTest : public ResultTest, public testing::WithParamInterface<PhaseCase> {};

TEST_P(ResultPhaseTest, IsInItsPhase) {
    StartResult(ModeNormal, 0, 10, 100);
    RunFrames(GetParam().frame);
    EXPECT_EQ(game.resultPhase, GetParam().phase);
    EXPECT_EQ(game.fadeCounter, GetParam().fadeCounter);
    EXPECT_EQ(game.blinkAlpha, GetParam().blinkAlpha);
}

// The cases sit on both sides of each border. fadeCounter is the frame number plus one until it
// stops at 55 in frame 54. From there blinkAlpha is the frame number less 53, so frame 154 gives
// 101, and it stops at 110 in frame 163, where phase 2 begins.
INSTANTIATE_TEST_SUITE_P(Frames, ResultPhaseTest,
                         testing::Values(PhaseCase{1, 0, 2, 0}, PhaseCase{53, 0, 54, 0},
                                         PhaseCase{54, 1, 55, 1}, PhaseCase{153, 1, 55, 100},
                                         PhaseCase{154, 1, 55, 101}, PhaseCase{162, 1, 55, 109},
                                         PhaseCase{163, 2, 55, 110}, PhaseCase{400, 2, 55, 110}),
                         [](const auto& info) {
                             return "Frame" + std::to_string(info.param.frame);
                         });

struct PaymentCase {
    const char* name;
    GameMode mode;
    int32_t timeUp;
    int32_t timeLeft;
    int32_t score;
    int32_t paidScore;
    bool sounds;
};

class ResultPaymentTest : public ResultTest, public testing::WithParamInterface<PaymentCase> {};

TEST_P(ResultPaymentTest, PaysOnceInFrame154) {
    const PaymentCase& payment = GetParam();
    StartResult(payment.mode, payment.timeUp, payment.timeLeft, payment.score);
    // Frame 153 is the last one before the payment, so the score must still be untouched here.
    RunFrames(153);
    EXPECT_EQ(game.score, payment.score);
    RunFrames(1);
    EXPECT_EQ(game.score, payment.paidScore);
    // A hundred frames more, well into phase 2, show that the bonus is not added again.
    RunFrames(100);
    EXPECT_EQ(game.score, payment.paidScore);
    std::vector<std::string> expected;
    if (payment.sounds) expected.push_back("154 PlaySound sndSelect");
    EXPECT_EQ(Calls(1, 254), expected);
}

// In the normal mode a time-up pays 10000 and a catch pays nothing and stays silent. The long mode
// pays 250 for each tick used of 999: with 599 left that is 400 * 250 = 100000. A long time-up
// adds 200000 to the full 999 * 250 = 249750, so 50 becomes 449800. A catch with 999 left pays 0
// but still sounds.
INSTANTIATE_TEST_SUITE_P(
    Bonuses, ResultPaymentTest,
    testing::Values(PaymentCase{"NormalCaught", ModeNormal, 0, 80, 4321, 4321, false},
                    PaymentCase{"NormalTimeUp", ModeNormal, 1, 0, 4321, 14321, true},
                    PaymentCase{"NormalTimeUpClamped", ModeNormal, 1, 0, 995000, 999999, true},
                    PaymentCase{"NormalTimeUpToTheTop", ModeNormal, 1, 0, 989999, 999999, true},
                    PaymentCase{"LongCaughtAfter400Ticks", ModeLong, 0, 599, 1000, 101000, true},
                    PaymentCase{"LongCaughtBeforeFirstTick", ModeLong, 0, 999, 1000, 1000, true},
                    PaymentCase{"LongTimeUp", ModeLong, 1, 0, 50, 449800, true},
                    PaymentCase{"LongTimeUpClamped", ModeLong, 1, 0, 600000, 999999, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultTest, EnterHeldFromTheStartLeavesInFrame163) {
    StartResult(ModeNormal, 0, 10, 100, {Hold(1, 200, {KeyEnter})});
    RunFrames(162);
    EXPECT_EQ(game.scene, SceneResult);
    RunFrames(1);
    EXPECT_EQ(game.scene, SceneRanking);
    EXPECT_EQ(game.resultPhase, 0);
    EXPECT_EQ(game.blinkAlpha, 0);
    EXPECT_EQ(game.blinkStep, 1);
    EXPECT_EQ(game.resultPromptAlpha, 0);
    EXPECT_EQ(game.resultPromptStep, 1);
    EXPECT_EQ(game.rankingFrames, 1);  // the ranking's first frame ran in the same pass
    // Only the first call is compared, so what else the pass records after it does not matter.
    EXPECT_EQ(Calls(163, 163).front(), "163 PlaySound sndSelect");
}

// No key is held here, so the scene stays in phase 2 and the prompt can run through its peak.
TEST_F(ResultTest, PromptPulsesFromPhaseTwo) {
    StartResult(ModeNormal, 0, 10, 100);
    RunFrames(162);
    EXPECT_EQ(game.resultPromptAlpha, 0);
    RunFrames(1);
    EXPECT_EQ(game.resultPromptAlpha, 81);
    RunFrames(29);  // 81 + 6 * 29 = 255
    EXPECT_EQ(game.resultPromptAlpha, 255);
    EXPECT_EQ(game.resultPromptStep, 6);
    // The turning frame only swaps the step from 6 to -8 and leaves the value at 255; the fall
    // shows one frame later, 255 - 8 = 247.
    RunFrames(1);
    EXPECT_EQ(game.resultPromptAlpha, 255);
    EXPECT_EQ(game.resultPromptStep, -8);
    RunFrames(1);
    EXPECT_EQ(game.resultPromptAlpha, 247);
}

}  // namespace
