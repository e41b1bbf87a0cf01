// KeyHeld's answers recorded pass by pass as runs, and played back in place of the keyboard.
#include <gtest/gtest.h>

#include "kit/key_answers.h"
#include "kit/kit.h"

namespace {

class KeyAnswers : public testing::Test {
protected:
    void TearDown() override { StopKeyAnswers(); }
};

TEST_F(KeyAnswers, LiveAnswersPassThroughUntouched) {
    EXPECT_EQ(AnswerKey(KeyEnter, 1), 1);
    EXPECT_EQ(AnswerKey(KeySpace, 0), 0);
}

// Only what the game asked about and heard "held" is kept; equal passes share a run.
TEST_F(KeyAnswers, RecordingKeepsRunsOfEqualPasses) {
    StartKeyAnswerLog();
    AnswerKey(KeyEnter, 1);
    AnswerKey(KeyUp, 0);
    BeginKeyAnswerPass();
    AnswerKey(KeyEnter, 1);
    BeginKeyAnswerPass();
    BeginKeyAnswerPass();
    AnswerKey(KeyRight, 1);
    AnswerKey(0x10, 1);  // a key the game never reads leaves no mark
    const std::vector<KeyAnswerRun> log = KeyAnswerLog();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].keys, 1u << KeyAnswerBit(KeyEnter));
    EXPECT_EQ(log[0].passes, 2);
    EXPECT_EQ(log[1].keys, 0u);
    EXPECT_EQ(log[1].passes, 1);
    EXPECT_EQ(log[2].keys, 1u << KeyAnswerBit(KeyRight));
}

// Starting the log again forgets the passes before (the title's passes before a choice).
TEST_F(KeyAnswers, StartingAgainForgetsEarlierPasses) {
    StartKeyAnswerLog();
    AnswerKey(KeyDown, 1);
    BeginKeyAnswerPass();
    StartKeyAnswerLog();
    const std::vector<KeyAnswerRun> log = KeyAnswerLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].keys, 0u);
}

TEST_F(KeyAnswers, PlaybackAnswersFromTheRunsNotTheKeyboard) {
    const uint8_t space = static_cast<uint8_t>(1u << KeyAnswerBit(KeySpace));
    PlayKeyAnswers({{space, 2}, {0, 1}});
    EXPECT_EQ(AnswerKey(KeySpace, 0), 1);
    EXPECT_EQ(AnswerKey(KeyEnter, 1), 0);
    BeginKeyAnswerPass();
    EXPECT_EQ(AnswerKey(KeySpace, 0), 1);
    BeginKeyAnswerPass();
    EXPECT_EQ(AnswerKey(KeySpace, 1), 0);
    BeginKeyAnswerPass();  // past the last pass every key is up
    EXPECT_EQ(AnswerKey(KeySpace, 1), 0);
}

}  // namespace
