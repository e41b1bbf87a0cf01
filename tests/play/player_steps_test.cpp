// UpdatePlayer's steps: held arrows, diagonal and cancelling keys, refusals at the edges, at
// landed blocks and at blocks in the last frames of their fall, and the six-frame step.
#include <gtest/gtest.h>

#include "play/play.h"
#include "tests/play/play_test.h"

namespace {

// Checks how UpdatePlayer turns held keys into a destination cell, a facing and a movement per
// frame. The table cases build a field with one character and a few blockers, call UpdatePlayer
// once and compare the fields of game. The tests after them either run whole passes, to follow a
// step through its frames, or force a bite or the end sequence and check that no step begins.
// Those tests do not place the character, so they rely on the start at column 4, row 5.
struct Blocker {
    int32_t cell;
    int32_t phase;
    int32_t fall;
};

struct StepCase {
    const char* name;
    std::vector<int32_t> keys;
    int32_t column, row;  // where the character stands
    std::vector<Blocker> blockers;
    // A refused step expects the starting cell with moveAnim 0, yet the facing still turns.
    // Cancelling keys are different: they make an accepted step onto the character's own cell,
    // with moveAnim 1 and no movement.
    int32_t toColumn, toRow;
    int32_t facing;
    int32_t moveAnim, moveDx, moveDy;
};

// Cells are numbered 10 * row + column, so around the character at column 4, row 5 cell 64 is
// below, 53 left, 55 right and 45 up and to the right; 54 is its own. With two keys held, Up
// decides the facing over the other arrows, and Right over Down and Left. The cases with fall 69
// and 70 pin both sides of the limit at which a falling block closes its cell.
const StepCase StepCases[] = {
    {"Down", {KeyDown}, 4, 5, {}, 4, 6, FaceDown, 1, 0, 5},
    {"Left", {KeyLeft}, 4, 5, {}, 3, 5, FaceLeft, 1, -5, 0},
    {"Right", {KeyRight}, 4, 5, {}, 5, 5, FaceRight, 1, 5, 0},
    {"Up", {KeyUp}, 4, 5, {}, 4, 4, FaceUp, 1, 0, -5},
    {"DownAndRightGoDiagonally", {KeyDown, KeyRight}, 4, 5, {}, 5, 6, FaceRight, 1, 5, 5},
    {"UpAndLeftGoDiagonally", {KeyUp, KeyLeft}, 4, 5, {}, 3, 4, FaceUp, 1, -5, -5},
    {"LeftAndRightCancel", {KeyLeft, KeyRight}, 4, 5, {}, 4, 5, FaceRight, 1, 0, 0},
    {"DownAndUpCancel", {KeyDown, KeyUp}, 4, 5, {}, 4, 5, FaceUp, 1, 0, 0},
    {"RefusedAtTheTopEdge", {KeyUp}, 0, 0, {}, 0, 0, FaceUp, 0, 0, 0},
    {"RefusedAtTheLeftEdge", {KeyLeft}, 0, 0, {}, 0, 0, FaceLeft, 0, 0, 0},
    {"RefusedAtTheRightEdge", {KeyRight}, 9, 9, {}, 9, 9, FaceRight, 0, 0, 0},
    {"RefusedAtTheBottomEdge", {KeyDown}, 9, 9, {}, 9, 9, FaceDown, 0, 0, 0},
    {"DiagonalOutOfTheCorner", {KeyDown, KeyRight}, 9, 0, {}, 9, 0, FaceRight, 0, 0, 0},
    {"RefusedByARestingBlock", {KeyDown}, 4, 5, {{64, PhaseResting, 74}}, 4, 5, FaceDown, 0, 0, 0},
    {"RefusedByALandingBlock", {KeyLeft}, 4, 5, {{53, PhaseLanding, 73}}, 4, 5, FaceLeft, 0, 0, 0},
    {"AllowedUnderABlock69FramesIntoItsFall",
     {KeyRight},
     4,
     5,
     {{55, PhaseFalling, 69}},
     5,
     5,
     FaceRight,
     1,
     5,
     0},
    {"RefusedUnderABlock70FramesIntoItsFall",
     {KeyRight},
     4,
     5,
     {{55, PhaseFalling, 70}},
     4,
     5,
     FaceRight,
     0,
     0,
     0},
    {"DiagonalRefusedByTheCornerCellOnly",
     {KeyUp, KeyRight},
     4,
     5,
     {{45, PhaseResting, 74}},
     4,
     5,
     FaceUp,
     0,
     0,
     0},
    {"DiagonalPassesBetweenTwoBlocks",
     {KeyDown, KeyRight},
     4,
     5,
     {{64, PhaseResting, 74}, {55, PhaseResting, 74}},
     5,
     6,
     FaceRight,
     1,
     5,
     5},
    {"CancellingKeysRefusedByABlockAboutToLandOnTheCharacter",
     {KeyLeft, KeyRight},
     4,
     5,
     {{54, PhaseFalling, 71}},
     4,
     5,
     FaceRight,
     0,
     0,
     0},
};

class Step : public PlayTest, public testing::WithParamInterface<StepCase> {};

TEST_P(Step, TakesOrRefusesTheDestination) {
    const StepCase& c = GetParam();
    StartPlay({{1, 1, c.keys}});
    EmptyField();
    PutCharacterAt(c.column, c.row);
    for (const Blocker& blocker : c.blockers) {
        PlaceBlock(blocker.cell, 2, blocker.phase);
        // Set after PlaceBlock, which has just written 74 or 0 here.
        game.cellFall[blocker.cell] = blocker.fall;
    }
    // Starts away from 0 so that the reset can be seen.
    game.warnBlink = 2;
    UpdatePlayer();
    EXPECT_EQ(game.playerCol, c.toColumn);
    EXPECT_EQ(game.playerRow, c.toRow);
    EXPECT_EQ(game.facing, c.facing);
    EXPECT_EQ(game.moveAnim, c.moveAnim);
    EXPECT_EQ(game.moveDx, c.moveDx);
    EXPECT_EQ(game.moveDy, c.moveDy);
    EXPECT_EQ(game.warnBlink, 0);  // every held arrow restarts the marker's blink
    // the sprite takes its first 5 px in the step's first frame
    EXPECT_EQ(game.playerX, 30 + 30 * c.column + c.moveDx);
    // Measured from the starting cell, because playerRow names the destination from the first
    // frame on: a step down from row 5 shows row 6 with y at 175.
    EXPECT_EQ(game.playerY, 20 + 30 * c.row + c.moveDy);
}

INSTANTIATE_TEST_SUITE_P(Cases, Step, testing::ValuesIn(StepCases), CaseName());

TEST_F(PlayTest, AStepTakesSixFramesOfFivePixels) {
    // The key is held for seven passes, so the second step can begin as soon as the first one
    // ends.
    StartPlay({{1, 7, {KeyDown}}});
    EmptyField();
    for (int32_t pass = 1; pass <= 6; ++pass) {
        RunPasses(1);
        EXPECT_EQ(game.playerRow, 6);
        EXPECT_EQ(game.playerY, 170 + 5 * pass);
        // A whole pass also advances the step, so moveAnim reads 2 after the first pass, where a
        // lone UpdatePlayer leaves 1. It reaches 6 after the fifth pass and returns to 0 in the
        // sixth.
        EXPECT_EQ(game.moveAnim, pass < 6 ? pass + 1 : 0);
    }
    EXPECT_EQ(game.moveDy, 0);
    RunPasses(1);  // the next step starts in the seventh frame
    EXPECT_EQ(game.playerRow, 7);
    // Row 6 rests at 200, and the new step has added its first 5 pixels.
    EXPECT_EQ(game.playerY, 205);
}

TEST_F(PlayTest, AStepThatBeganPlaysOnWhenTheEndSequenceStarts) {
    StartPlay({{1, 3, {KeyRight}}});
    EmptyField();
    RunPasses(1);
    // Set after the first pass, when the step is already under way. Right is still held in passes
    // 2 and 3, but the character must stop at column 5, x 180, after the five remaining frames.
    game.endCounter = 1;
    game.timeUp = 1;
    RunPasses(5);
    EXPECT_EQ(game.playerCol, 5);
    EXPECT_EQ(game.playerX, 180);
    EXPECT_EQ(game.moveAnim, 0);
}

TEST_F(PlayTest, KeysAreIgnoredOnceTheEndSequenceRuns) {
    // Space is held as well, to show that the end sequence blocks the bite along with the step.
    StartPlay({{1, 1, {KeyDown, KeySpace}}});
    EmptyField();
    game.endCounter = 1;
    UpdatePlayer();
    EXPECT_EQ(game.playerRow, 5);
    EXPECT_EQ(game.moveAnim, 0);
    EXPECT_EQ(game.biteAnim, 0);
}

TEST_F(PlayTest, NoStepWhileBiting) {
    StartPlay({{1, 1, {KeyDown}}});
    EmptyField();
    // A bite in progress is enough to refuse the step, although the cell below is free.
    game.biteAnim = 5;
    UpdatePlayer();
    EXPECT_EQ(game.playerRow, 5);
    EXPECT_EQ(game.moveAnim, 0);
}

}  // namespace
