// UpdatePlayer's bites: bites per kind, scores and the clamp, the stock, refusals at the edge,
// bites at nothing, and the slurp that is not restarted while it sounds.
#include <gtest/gtest.h>

#include <cstdint>

#include "play/play.h"
#include "tests/play/play_test.h"

namespace {

constexpr int32_t Below = 64;  // the cell in front of a character at (4, 5) facing down

class BitingTest : public PlayTest {
protected:
    void StartBiting() {
        StartPlay({{1, 1, {KeySpace}}});
        EmptyField();
        game.facing = FaceDown;
    }
    // Every bite waits for the previous one to end, as the main loop would let it.
    void Bite() {
        game.biteAnim = 0;
        game.biteOffset = 0;
        UpdatePlayer();
    }
};

struct KindCase {
    const char* name;
    int32_t kind;
    int32_t bites;
    int32_t scoreAfter;  // from 1000
    int32_t popupDigits;
    int32_t stocked;
};

const KindCase KindCases[] = {
    {"Kind1", 1, 2, 1050, 3, 1}, {"Kind2", 2, 3, 1100, 4, 2}, {"Kind3", 3, 5, 1350, 4, 3},
    {"Kind4", 4, 7, 1600, 4, 4}, {"Kind5", 5, 11, 500, 4, 0},
};

class BitesPerKind : public BitingTest, public testing::WithParamInterface<KindCase> {};

TEST_P(BitesPerKind, BreakOnTheBiteThatTakesHitPointsBelowZero) {
    const KindCase& c = GetParam();
    StartBiting();
    PlaceBlock(Below, c.kind, PhaseResting);
    game.score = 1000;
    for (int32_t bite = 1; bite < c.bites; ++bite) {
        Bite();
        ASSERT_EQ(game.cellKind[Below], c.kind) << "broken early, at bite " << bite;
        EXPECT_EQ(game.biteAnim, 1);
        EXPECT_EQ(game.biteOffset, 10);
    }
    EXPECT_EQ(game.cellHp[Below], 0);
    EXPECT_EQ(game.score, 1000);
    Bite();
    EXPECT_EQ(game.cellKind[Below], 0);
    EXPECT_EQ(game.cellHp[Below], 0);
    EXPECT_EQ(game.cellPhase[Below], PhaseFalling);
    EXPECT_EQ(game.score, c.scoreAfter);
    EXPECT_EQ(game.popupKind, c.kind);
    EXPECT_EQ(game.popupCell, Below);
    EXPECT_EQ(game.popupTimer, 0);
    EXPECT_EQ(game.popupDigits, c.popupDigits);
    EXPECT_EQ(game.stock[0], c.stocked);
    EXPECT_EQ(game.stock[1], 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BitesPerKind, testing::ValuesIn(KindCases), CaseName());

struct ClampCase {
    const char* name;
    int32_t scoreBefore;
    int32_t kind;
    int32_t scoreAfter;
};

const ClampCase ClampCases[] = {
    {"SteelBelow500GivesZero", 300, 5, 0},
    {"SteelAt500GivesZero", 500, 5, 0},
    {"SteelAt501", 501, 5, 1},
    {"CrystalStopsAtTheTop", 999990, 4, 999999},
    {"SoftAtTheTop", 999999, 1, 999999},
    // only a state set from outside holds a score past the six places; it must not wrap
    {"CrystalOnAScoreNearTheIntegerLimit", 2147483600, 4, 999999},
};

class ScoreClamp : public BitingTest, public testing::WithParamInterface<ClampCase> {};

TEST_P(ScoreClamp, KeepsTheScoreInSixPlaces) {
    const ClampCase& c = GetParam();
    StartBiting();
    PlaceBlock(Below, c.kind, PhaseResting);
    game.cellHp[Below] = 0;
    game.score = c.scoreBefore;
    Bite();
    EXPECT_EQ(game.score, c.scoreAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScoreClamp, testing::ValuesIn(ClampCases), CaseName());

TEST_F(BitingTest, AFullStockKeepsNothingButTheScoreStillCounts) {
    StartBiting();
    for (int32_t slot = 0; slot < 4; ++slot) game.stock[slot] = 1;
    PlaceBlock(Below, 2, PhaseResting);
    game.cellHp[Below] = 0;
    Bite();
    EXPECT_EQ(game.score, 100);
    for (int32_t slot = 0; slot < 4; ++slot) EXPECT_EQ(game.stock[slot], 1);
}

TEST_F(BitingTest, TheStockFillsFromSlotZero) {
    StartBiting();
    game.stock[0] = 3;
    PlaceBlock(Below, 4, PhaseResting);
    game.cellHp[Below] = 0;
    Bite();
    EXPECT_EQ(game.stock[1], 4);
    EXPECT_EQ(game.stock[2], 0);
}

TEST_F(BitingTest, AFallingBlockCannotBeBitten) {
    StartBiting();
    PlaceBlock(Below, 1, PhaseFalling);
    game.cellY[Below] = 100;
    game.cellFall[Below] = 70;
    Bite();
    EXPECT_EQ(game.biteAnim, 1);  // the animation plays all the same
    EXPECT_EQ(game.cellHp[Below], 1);
    EXPECT_EQ(TimesPlayed(game.sndSuction), 0);
}

TEST_F(BitingTest, ABiteAtNothingOnlyPlaysTheAnimation) {
    StartBiting();
    Bite();
    EXPECT_EQ(game.biteAnim, 1);
    EXPECT_EQ(game.biteOffset, 10);
    EXPECT_EQ(game.score, 0);
    EXPECT_EQ(game.popupKind, 0);
    EXPECT_EQ(CallCount(), 0u);
}

TEST_F(BitingTest, AStillSoundingSlurpIsNotRestarted) {
    StartBiting();
    PlaceBlock(Below, 4, PhaseResting);
    Bite();
    Bite();  // no time has passed: the first slurp still sounds
    EXPECT_EQ(game.cellHp[Below], 4);
    EXPECT_EQ(TimesPlayed(game.sndSuction), 1);
}

TEST_F(BitingTest, ABittenBlockMeltsAwayAllTheSame) {
    StartBiting();
    PlaceBlock(Below, 4, PhaseResting);
    game.cellMelt[Below] = 894;
    Bite();
    UpdateField();
    EXPECT_EQ(game.cellHp[Below], 5);
    EXPECT_EQ(game.cellMelt[Below], 897);
    Bite();
    UpdateField();
    EXPECT_EQ(game.cellKind[Below], 0);
    EXPECT_EQ(game.score, 0);
    EXPECT_EQ(game.stock[0], 0);
}

TEST_F(PlayTest, NoBiteInTheFrameAStepBegins) {
    StartPlay({{1, 1, {KeySpace, KeyDown}}});
    EmptyField();
    PlaceBlock(74, 1, PhaseResting);
    UpdatePlayer();
    EXPECT_EQ(game.moveAnim, 1);
    EXPECT_EQ(game.biteAnim, 0);
    EXPECT_EQ(game.cellHp[74], 1);
}

// A held Space bites again in the frame after a bite's thirteenth: a kind-2 block held at
// breaks on the third bite, in pass 27.
TEST_F(PlayTest, AHeldSpaceBitesEveryThirteenFrames) {
    StartPlay({{1, 27, {KeySpace}}});
    EmptyField();
    PlaceBlock(64, 2, PhaseResting);
    RunPasses(13);
    EXPECT_EQ(game.cellHp[64], 1);
    RunPasses(1);
    EXPECT_EQ(game.cellHp[64], 0);
    RunPasses(12);
    EXPECT_EQ(game.cellKind[64], 2);
    RunPasses(1);
    EXPECT_EQ(game.cellKind[64], 0);
    EXPECT_EQ(game.score, 100);
}

// A facing the game never sets comes only from a state set from outside; it must not read
// past the table of facings.
struct RefusedCase {
    const char* name;
    int32_t moveAnim;
    int32_t facing;
};

const RefusedCase RefusedCases[] = {
    {"DuringAStep", 3, FaceDown},
    {"WithAnUnknownFacing", 0, 9},
    {"WithANegativeFacing", 0, -1},
};

class RefusedBite : public BitingTest, public testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedBite, LeavesTheBlockAlone) {
    const RefusedCase& c = GetParam();
    StartBiting();
    PlaceBlock(Below, 1, PhaseResting);
    game.moveAnim = c.moveAnim;
    game.facing = c.facing;
    UpdatePlayer();
    EXPECT_EQ(game.biteAnim, 0);
    EXPECT_EQ(game.cellHp[Below], 1);
    EXPECT_EQ(CallCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedBite, testing::ValuesIn(RefusedCases), CaseName());

struct EdgeCase {
    const char* name;
    int32_t key;
    int32_t column, row;
};

const EdgeCase EdgeCases[] = {
    {"UpAtTheTop", KeyUp, 0, 0},
    {"LeftAtTheLeft", KeyLeft, 0, 0},
    {"RightAtTheRight", KeyRight, 9, 3},
    {"DownAtTheBottom", KeyDown, 2, 9},
};

class BiteOutOfTheField : public PlayTest, public testing::WithParamInterface<EdgeCase> {};

TEST_P(BiteOutOfTheField, DoesNothingAtAll) {
    const EdgeCase& c = GetParam();
    StartPlay({{1, 1, {KeySpace, c.key}}});
    EmptyField();
    PutCharacterAt(c.column, c.row);
    UpdatePlayer();
    EXPECT_EQ(game.biteAnim, 0);
    EXPECT_EQ(game.biteOffset, 0);
    EXPECT_EQ(CallCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Edges, BiteOutOfTheField, testing::ValuesIn(EdgeCases), CaseName());

// The refused step turns the character toward the block, and the bite takes that facing.
TEST_F(PlayTest, AnArrowTowardALandedBlockTurnsAndBitesIt) {
    StartPlay({{1, 1, {KeySpace, KeyLeft}}});
    EmptyField();
    PlaceBlock(53, 3, PhaseResting);
    UpdatePlayer();
    EXPECT_EQ(game.playerCol, 4);
    EXPECT_EQ(game.facing, FaceLeft);
    EXPECT_EQ(game.biteOffset, -1);
    EXPECT_EQ(game.cellHp[53], 3);
}

// Hit points below 0 come only from a state set from outside: the next bite breaks the block.
TEST_F(BitingTest, HitPointsAtTheIntegerLimitBreakOnTheNextBite) {
    StartBiting();
    PlaceBlock(Below, 2, PhaseResting);
    game.cellHp[Below] = INT32_MIN;
    Bite();
    EXPECT_EQ(game.cellKind[Below], 0);
    EXPECT_EQ(game.score, 100);
}

// A kind the game never spawns comes only from a state set from outside.
TEST_F(BitingTest, AnUnknownKindBreaksWithoutScoreOrStock) {
    StartBiting();
    PlaceBlock(Below, 1, PhaseResting);
    game.cellKind[Below] = 9;
    game.cellHp[Below] = 0;
    game.score = 1000;
    Bite();
    EXPECT_EQ(game.cellKind[Below], 0);
    EXPECT_EQ(game.score, 1000);
    EXPECT_EQ(game.stock[0], 0);
}

TEST_F(PlayTest, ABiteLastsThirteenFrames) {
    StartPlay({{1, 1, {KeySpace}}});
    EmptyField();
    RunPasses(1);
    EXPECT_EQ(game.biteAnim, 2);
    RunPasses(11);
    EXPECT_EQ(game.biteAnim, 13);
    RunPasses(1);
    EXPECT_EQ(game.biteAnim, 0);
    EXPECT_EQ(game.biteOffset, 0);
}

}  // namespace
