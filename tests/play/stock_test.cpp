// The stock: the six paying patterns and the ones that pay nothing, broken in play order, the
// 24-frame bonus sequence, and the discard with Enter.
#include <gtest/gtest.h>

#include "play/play.h"
#include "tests/play/play_test.h"

namespace {

// Checks what happens to the four stock slots once they are filled or thrown away. UpdatePlayer
// breaks blocks into the stock and handles Enter, while DrawEffects notices a full stock, sets its
// bonus and counts the frames until it is paid and emptied. The tests call the two directly
// instead of running passes, so one DrawEffects call is one frame. Cell 64 is row 6, column 4,
// right under the character's starting place.
constexpr int32_t Below = 64;

struct BreakingCase {
    const char* name;
    std::vector<int32_t> kinds;  // broken in this order
    int32_t scoreBeforeBonus;    // from 1000
    int32_t bonus;
};

// The scores before the bonus follow from 50, 100, 350 and 600 points for kinds 1 to 4: 1, 2, 3, 4
// add 1100 to 1000. Steel costs 500 and takes no slot, so 1, 5, 1, 1, 1 gives 1000 + 200 - 500 =
// 700 and still counts as four ones.
const BreakingCase BreakingCases[] = {
    {"Ascending1234", {1, 2, 3, 4}, 2100, 4000},
    {"Descending4321", {4, 3, 2, 1}, 2100, 4000},
    {"FourOnes", {1, 1, 1, 1}, 1200, 300},
    {"FourTwos", {2, 2, 2, 2}, 1400, 1000},
    {"FourThrees", {3, 3, 3, 3}, 2400, 6000},
    {"FourFours", {4, 4, 4, 4}, 3400, 13500},
    {"SteelDoesNotSpoilFourOnes", {1, 5, 1, 1, 1}, 700, 300},
    {"ThreeOnesAndATwoPayNothing", {1, 1, 1, 2}, 1250, 0},
    {"MixedPaysNothing", {2, 1, 4, 3}, 2100, 0},
};

class FullStock : public PlayTest, public testing::WithParamInterface<BreakingCase> {};

TEST_P(FullStock, PaysItsPatternAfter24FramesAndEmpties) {
    const BreakingCase& c = GetParam();
    StartPlay({{1, 1, {KeySpace}}});
    EmptyField();
    game.score = 1000;
    for (int32_t kind : c.kinds) {
        PlaceBlock(Below, kind, PhaseResting);
        // With no hit points left, a single update breaks the block whatever its kind.
        game.cellHp[Below] = 0;
        // Ends the bite of the block before, so that Space, still held in the same pass, can bite
        // again.
        game.biteAnim = 0;
        UpdatePlayer();
        // Stops at the first block that stays, since the stock and score checks below would then
        // mean nothing.
        ASSERT_EQ(game.cellKind[Below], 0);
    }
    ASSERT_EQ(game.score, c.scoreBeforeBonus);
    DrawEffects();
    // The first frame fixes the bonus and plays the sound, and it already moves the timer on to 2.
    // The score must not change until the 24th frame.
    EXPECT_EQ(game.comboTimer, 2);
    EXPECT_EQ(game.comboBonus, c.bonus);
    EXPECT_EQ(TimesPlayed(game.sndClear), c.bonus > 0 ? 1 : 0);
    for (int32_t frame = 2; frame <= 23; ++frame) DrawEffects();
    EXPECT_EQ(game.score, c.scoreBeforeBonus);
    EXPECT_NE(game.stock[3], 0);
    DrawEffects();  // the 24th frame pays and empties
    EXPECT_EQ(game.score, c.scoreBeforeBonus + c.bonus);
    EXPECT_EQ(game.comboTimer, 0);
    EXPECT_EQ(game.comboBonus, 0);
    for (int32_t slot = 0; slot < 4; ++slot) EXPECT_EQ(game.stock[slot], 0);
    // Counted again at the end to show that the sound is not repeated during the sequence.
    EXPECT_EQ(TimesPlayed(game.sndClear), c.bonus > 0 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Patterns, FullStock, testing::ValuesIn(BreakingCases), CaseName());

TEST_F(PlayTest, ABonusAtTheTopKeepsTheScoreInSixPlaces) {
    StartPlay();
    game.score = 999000;
    for (int32_t slot = 0; slot < 4; ++slot) game.stock[slot] = 4;
    // Four fours pay 13500, which would bring 999000 to 1012500, so the score has to stop at
    // 999999.
    for (int32_t frame = 1; frame <= 24; ++frame) DrawEffects();
    EXPECT_EQ(game.score, 999999);
}

struct DiscardCase {
    const char* name;
    std::vector<int32_t> stock;
    int32_t comboBonus;
    int32_t endCounter;
    int32_t discardTimer;
    int32_t moveAnim;
    bool discards;
};

// A full stock may be discarded only while no bonus is pending: 1, 1, 1, 2 with bonus 0 goes, but
// 1, 1, 1, 1 with 300 waiting stays. A step in progress does not prevent a discard.
const DiscardCase DiscardCases[] = {
    {"OneBlock", {3, 0, 0, 0}, 0, 0, 0, 0, true},
    {"DuringAStep", {1, 2, 0, 0}, 0, 0, 0, 4, true},
    {"NonPayingFullStock", {1, 1, 1, 2}, 0, 0, 0, 0, true},
    {"EmptySlotZero", {0, 0, 0, 0}, 0, 0, 0, 0, false},
    {"PayingPatternPending", {1, 1, 1, 1}, 300, 0, 0, 0, false},
    {"DuringTheEndSequence", {2, 0, 0, 0}, 0, 5, 0, 0, false},
    {"WhileTheLastDiscardShows", {2, 0, 0, 0}, 0, 0, 10, 0, false},
};

class Discard : public PlayTest, public testing::WithParamInterface<DiscardCase> {};

TEST_P(Discard, EmptiesTheStockWhenAllowed) {
    const DiscardCase& c = GetParam();
    StartPlay({{1, 1, {KeyEnter}}});
    EmptyField();
    for (int32_t slot = 0; slot < 4; ++slot) game.stock[slot] = c.stock[slot];
    game.comboBonus = c.comboBonus;
    game.endCounter = c.endCounter;
    game.discardTimer = c.discardTimer;
    game.moveAnim = c.moveAnim;
    UpdatePlayer();
    EXPECT_EQ(game.stock[0], c.discards ? 0 : c.stock[0]);
    // An accepted discard starts the label's timer at 1. A refused one leaves the timer as it was,
    // so the case with 10 still reads 10.
    EXPECT_EQ(game.discardTimer, c.discards ? 1 : c.discardTimer);
    EXPECT_EQ(TimesPlayed(game.sndSelect2), c.discards ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, Discard, testing::ValuesIn(DiscardCases), CaseName());

TEST_F(PlayTest, TheDiscardLabelShowsFor24Frames) {
    StartPlay();
    game.discardTimer = 1;
    // The timer goes from 1 to 24 in 23 frames, and the next frame clears it.
    for (int32_t frame = 1; frame <= 23; ++frame) DrawEffects();
    EXPECT_EQ(game.discardTimer, 24);
    DrawEffects();
    EXPECT_EQ(game.discardTimer, 0);
}

// A block stocked while a non-paying stock waits is emptied with it.
TEST_F(PlayTest, ABlockStockedAfterADiscardGoesWhenTheSequenceEnds) {
    StartPlay({{1, 1, {KeyEnter}}});
    EmptyField();
    game.stock[0] = 1;
    game.stock[1] = 1;
    game.stock[2] = 1;
    game.stock[3] = 2;
    // Starts the sequence before the discard, while the stock is still full.
    DrawEffects();
    UpdatePlayer();  // discards
    // The discard freed slot 0, but the sequence keeps running and empties the slots in its 24th
    // frame, whatever has been put there since.
    game.stock[0] = 3;
    for (int32_t frame = 2; frame <= 24; ++frame) DrawEffects();
    EXPECT_EQ(game.stock[0], 0);
    EXPECT_EQ(game.comboTimer, 0);
}

}  // namespace
