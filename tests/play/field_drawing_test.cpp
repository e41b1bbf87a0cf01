// DrawField: melting blocks shrinking, the landing frame, landing shadows, character and bite
// effect frames, the darkening under a falling block, depth, the long-game header and the
// fade of the end sequence.
#include <gtest/gtest.h>

#include <algorithm>

#include "kit/random.h"
#include "play/play.h"
#include "tests/play/play_test.h"

namespace {

// The left edge is 30 * 2 + 30 and the top 30 * 2 + 20. Sprites are 40 px high on rows 30 px
// apart, so each reaches 10 px into the row below; a block at rest is drawn 20 px below its cellY,
// which is 60 here.
constexpr int32_t Cell22X = 90;  // column 2, row 2
constexpr int32_t Cell22Y = 80;

class FieldDrawingTest : public PlayTest {
protected:
    // The field is emptied after StartPlay so that a test sees only the blocks it places, and bare
    // cells show FieldColour.
    void StartDrawing() {
        StartPlay();
        EmptyField();
    }
    // Clearing first means a pixel read afterwards comes from this one DrawField call, which
    // matters in tests that draw twice.
    void Draw() {
        ClearScreen();
        DrawField();
    }
};

// dx and dy are measured from the top left of the full sprite of cell 22, and width and height are
// the size still drawn at that melt value.
struct MeltCase {
    const char* name;
    int32_t kind;
    int32_t melt;
    int32_t dx, dy, width, height;
};

// The offsets grow while the size falls: 28 by 37 px at (0, 2) for 57, 16 by 22 at (6, 15) for
// 450, and 3 by 4 at (13, 31) for 897. The remainder therefore closes in on a point low in the
// sprite, not on its centre.
const MeltCase MeltCases[] = {
    {"FullSizeAtZero", 1, 0, 0, 0, 30, 40},   {"SteelNeverShrinks", 5, 0, 0, 0, 30, 40},
    {"EarlyAt57", 2, 57, 0, 2, 28, 37},       {"HalfwayAt450", 1, 450, 6, 15, 16, 22},
    {"LastDrawnAt897", 3, 897, 13, 31, 3, 4},
};

class MeltingDraw : public FieldDrawingTest, public testing::WithParamInterface<MeltCase> {};

TEST_P(MeltingDraw, ShrinksTheRestingBlockTowardItsLowerMiddle) {
    const MeltCase& c = GetParam();
    StartDrawing();
    PlaceBlock(22, c.kind, PhaseResting);
    game.cellMelt[22] = c.melt;
    Draw();
    int32_t left = Cell22X + c.dx, top = Cell22Y + c.dy;
    int32_t middleX = left + c.width / 2, middleY = top + c.height / 2;
    EXPECT_TRUE(SameColour(PixelAt(middleX, middleY), BlockColour[c.kind]));
    // The corners only have to differ from the field, so an edge pixel blended by the scaling
    // still passes. The four checks after them probe one pixel beyond the middle of each side,
    // which catches a rectangle that is too large or displaced.
    EXPECT_FALSE(SameColour(PixelAt(left, top), FieldColour));
    EXPECT_FALSE(SameColour(PixelAt(left + c.width - 1, top + c.height - 1), FieldColour));
    EXPECT_TRUE(SameColour(PixelAt(left - 1, middleY), FieldColour));
    EXPECT_TRUE(SameColour(PixelAt(left + c.width, middleY), FieldColour));
    EXPECT_TRUE(SameColour(PixelAt(middleX, top - 1), FieldColour));
    EXPECT_TRUE(SameColour(PixelAt(middleX, top + c.height), FieldColour));
}

INSTANTIATE_TEST_SUITE_P(Melts, MeltingDraw, testing::ValuesIn(MeltCases), CaseName());

TEST_F(FieldDrawingTest, ALandingBlockIsDrawnFivePixelsBelowItsRest) {
    StartDrawing();
    PlaceBlock(22, 2, PhaseLanding);
    // The rest is at 60, so 65 is the landing frame's 5 px overshoot. The sprite then covers
    // offsets 5 to 44 from Cell22Y, and the probes take both end rows and the row just beyond
    // each.
    game.cellY[22] = 65;
    Draw();
    EXPECT_TRUE(SameColour(PixelAt(Cell22X + 15, Cell22Y + 5), BlockColour[2]));
    EXPECT_TRUE(SameColour(PixelAt(Cell22X + 15, Cell22Y + 4), FieldColour));
    EXPECT_TRUE(SameColour(PixelAt(Cell22X + 15, Cell22Y + 44), BlockColour[2]));
    EXPECT_TRUE(SameColour(PixelAt(Cell22X + 15, Cell22Y + 45), FieldColour));
}

// Only a falling, landing or resting block has a way to be drawn; any other phase draws nothing.
TEST_F(FieldDrawingTest, ABlockOfNoKnownPhaseIsNotDrawn) {
    StartDrawing();
    PlaceBlock(22, 2, PhaseResting);
    // PlaceBlock sets up an otherwise ordinary block, and only then is its phase overwritten, so
    // the phase is the one thing that can keep it from being drawn.
    game.cellPhase[22] = 7;
    Draw();
    EXPECT_TRUE(SameColour(PixelAt(Cell22X + 15, Cell22Y + 20), FieldColour));
}

TEST_F(FieldDrawingTest, AFallingBlockCastsItsShadowOnItsCell) {
    StartDrawing();
    PlaceBlock(22, 4, PhaseFalling);
    // The sprite's top is at -30 + 20 = -10, so it covers screen rows 0 to 29. The probe at y 0
    // hits the block, while its target cell at y 100 shows only the shadow.
    game.cellY[22] = -30;
    game.cellAlpha[22] = 255;
    Draw();
    EXPECT_TRUE(SameColour(PixelAt(Cell22X + 15, Cell22Y + 20), ShadowColour));
    EXPECT_TRUE(SameColour(PixelAt(Cell22X + 15, 0), BlockColour[4]));  // the block, above
    game.cellAlpha[22] = 0;
    Draw();
    EXPECT_TRUE(SameColour(PixelAt(Cell22X + 15, Cell22Y + 20), FieldColour));
}

struct FrameCase {
    const char* name;
    int32_t moveAnim;
    int32_t biteAnim;
    int32_t facing;
    int32_t column;
};

// While stepping, the sprite column is moveAnim / 2 in whole numbers: 1 gives 0, 2 and 3 give 1, 4
// and 5 give 2, 6 gives 3. A running bite selects column 4 whatever its counter.
const FrameCase FrameCases[] = {
    {"Standing", 0, 0, FaceDown, 0},    {"StepFrame1", 1, 0, FaceLeft, 0},
    {"StepFrame2", 2, 0, FaceRight, 1}, {"StepFrame3", 3, 0, FaceUp, 1},
    {"StepFrame4", 4, 0, FaceDown, 2},  {"StepFrame5", 5, 0, FaceDown, 2},
    {"StepFrame6", 6, 0, FaceLeft, 3},  {"Biting", 0, 1, FaceRight, 4},
    {"BitingLate", 0, 13, FaceUp, 4},
};

class CharacterFrame : public FieldDrawingTest, public testing::WithParamInterface<FrameCase> {};

TEST_P(CharacterFrame, FollowsTheStepAndBiteCounters) {
    const FrameCase& c = GetParam();
    StartDrawing();
    game.moveAnim = c.moveAnim;
    game.biteAnim = c.biteAnim;
    game.facing = c.facing;
    // The offset leads from the character's cell 54 to cell 64, whose sprite starts at y 200. The
    // bite effect therefore stays clear of the probe at y 185, even in the cases that face another
    // way.
    game.biteOffset = 10;
    Draw();
    EXPECT_TRUE(SameColour(PixelAt(165, 185), CharacterColour(c.column, c.facing)));
    EXPECT_EQ(game.warnCell, 999);
}

INSTANTIATE_TEST_SUITE_P(Frames, CharacterFrame, testing::ValuesIn(FrameCases), CaseName());

struct BiteEffectCase {
    const char* name;
    int32_t biteAnim;
    int32_t column;
};

// The effect's column is 5 + biteAnim / 4 in whole numbers, and the cases take the first and last
// frame of each column: 3 still gives 5, 4 gives 6, 12 and 13 give 8.
const BiteEffectCase BiteEffectCases[] = {
    {"Frame1", 1, 5}, {"Frame3", 3, 5},   {"Frame4", 4, 6},   {"Frame7", 7, 6},
    {"Frame8", 8, 7}, {"Frame11", 11, 7}, {"Frame12", 12, 8}, {"Frame13", 13, 8},
};

class BiteEffect : public FieldDrawingTest, public testing::WithParamInterface<BiteEffectCase> {};

// Facing left at an empty cell: the effect plays all the same, and nothing shakes.
TEST_P(BiteEffect, PlaysOverTheBittenCell) {
    const BiteEffectCase& c = GetParam();
    StartDrawing();
    game.facing = FaceLeft;
    // One cell left of 54 is 53, column 3, whose sprite spans x 120 to 149 and y 170 to 209; the
    // probe is its middle.
    game.biteOffset = -1;
    game.biteAnim = c.biteAnim;
    Draw();
    EXPECT_TRUE(SameColour(PixelAt(135, 190), CharacterColour(c.column, FaceLeft)));
    EXPECT_EQ(game.shakeX, 0);
}

INSTANTIATE_TEST_SUITE_P(Frames, BiteEffect, testing::ValuesIn(BiteEffectCases), CaseName());

struct DarkeningCase {
    const char* name;
    int32_t alpha;
    uint32_t colour;  // the standing frame (8, 32, 136) less itself times (alpha / 3) / 255
};

// Full alpha gives 255 / 3 = 85, which leaves 170 / 255 of (8, 32, 136), about (5, 21, 91). Alpha
// 150 gives 50, which leaves 205 / 255, about (6, 26, 109).
const DarkeningCase DarkeningCases[] = {
    {"FadedInFully", 255, 0x05155B},
    {"HalfFadedIn", 150, 0x061A6D},
};

class Darkening : public FieldDrawingTest, public testing::WithParamInterface<DarkeningCase> {};

TEST_P(Darkening, GrowsAsTheBlockAboveFadesIn) {
    const DarkeningCase& c = GetParam();
    StartDrawing();
    PlaceBlock(54, 1, PhaseFalling);
    // The block is drawn wholly above the screen, from y -80 to -41, so the pixel on the character
    // shows the darkening and not the block.
    game.cellY[54] = -100;
    game.cellAlpha[54] = c.alpha;
    Draw();
    // DrawField records the threatening cell and its row here, and DrawEffects reads them for its
    // marker, so the field has to be drawn before the effects.
    EXPECT_EQ(game.warnCell, 54);
    EXPECT_EQ(game.warnRow, 5);
    EXPECT_TRUE(SameColour(PixelAt(165, 185), c.colour)) << std::hex << PixelAt(165, 185);
}

INSTANTIATE_TEST_SUITE_P(Alphas, Darkening, testing::ValuesIn(DarkeningCases), CaseName());

// The character is drawn in the turn of its own column and row; a column off the field does
// not wrap into the next row.
TEST_F(FieldDrawingTest, ACharacterOffTheFieldIsNotDrawnInAnotherCell) {
    StartDrawing();
    // Column 10 of row 4 works out to index 4 * 10 + 10 = 50, which is also column 0 of row 5. A
    // match by index alone would take the block falling on cell 50 for a threat to the character.
    game.playerCol = 10;
    game.playerRow = 4;
    PlaceBlock(50, 1, PhaseFalling);
    game.cellY[50] = -200;
    Draw();
    EXPECT_EQ(game.warnCell, 999);
    EXPECT_TRUE(SameColour(PixelAt(165, 185), FieldColour));
}

// Rows are drawn from the top: the row below covers the character's feet, the row above is
// covered by it.
TEST_F(FieldDrawingTest, LowerRowsCoverHigherOnes) {
    StartDrawing();
    PlaceBlock(44, 1, PhaseResting);
    PlaceBlock(64, 2, PhaseResting);
    Draw();
    // Cell 44's sprite covers y 140 to 179 and cell 64's covers 200 to 239. y 175 lies where the
    // upper block and the character overlap and y 205 where the character and the lower block do,
    // while y 165 is above the character.
    EXPECT_TRUE(SameColour(PixelAt(165, 175), CharacterColour(0, FaceDown)));
    EXPECT_TRUE(SameColour(PixelAt(165, 205), BlockColour[2]));
    EXPECT_TRUE(SameColour(PixelAt(165, 165), BlockColour[1]));
}

TEST_F(FieldDrawingTest, TheLongGameShowsItsHeader) {
    StartDrawing();
    Draw();
    EXPECT_TRUE(SameColour(PixelAt(5, 5), FieldColour));
    game.mode = ModeLong;
    Draw();
    EXPECT_TRUE(SameColour(PixelAt(5, 5), HeaderColour));
    EXPECT_TRUE(SameColour(PixelAt(139, 28), HeaderColour));
    EXPECT_TRUE(SameColour(PixelAt(140, 28), FieldColour));
}

struct EndCase {
    const char* name;
    int32_t endCounter;
    int32_t timeUp;
    bool characterShows;
    bool blockShows;
};

// A crushed character is left out from the first end frame, while after time-up it stays and
// fades. At 1 the fade is too slight to change the colour match; at 128 nothing of the character
// or the block is left.
const EndCase EndCases[] = {
    {"CrushedCharacterIsGone", 1, 0, false, true},
    {"TimeUpCharacterFades", 1, 1, true, true},
    {"AllTransparentAt128", 128, 1, false, false},
};

class EndFade : public FieldDrawingTest, public testing::WithParamInterface<EndCase> {};

TEST_P(EndFade, FadesTheCharacterAndBlocksButNotShadows) {
    const EndCase& c = GetParam();
    StartDrawing();
    PlaceBlock(22, 3, PhaseResting);
    PlaceBlock(27, 1, PhaseFalling);
    // This keeps the falling block above the screen, so the probe at (255, 100), the middle of
    // cell 27, sees only its shadow.
    game.cellY[27] = -150;
    game.endCounter = c.endCounter;
    game.timeUp = c.timeUp;
    Draw();
    EXPECT_EQ(SameColour(PixelAt(165, 185), CharacterColour(0, FaceDown)), c.characterShows);
    EXPECT_EQ(SameColour(PixelAt(Cell22X + 15, Cell22Y + 20), BlockColour[3]), c.blockShows);
    EXPECT_TRUE(SameColour(PixelAt(255, 100), ShadowColour));  // cell 27's own alpha, 255
}

INSTANTIATE_TEST_SUITE_P(Endings, EndFade, testing::ValuesIn(EndCases), CaseName());

TEST_F(FieldDrawingTest, TheBittenBlockShakesOnlyWithinItsOwnDraw) {
    StartDrawing();
    PlaceBlock(64, 4, PhaseResting);
    game.biteAnim = 5;
    game.biteOffset = 10;
    // The shake is applied for the bitten block and taken back before DrawField returns; left in
    // place, it would move whatever is drawn later in the frame.
    Draw();
    EXPECT_EQ(game.shakeX, 0);
    // the effect covers the cell's sprite area
    EXPECT_TRUE(SameColour(PixelAt(165, 220), CharacterColour(6, FaceDown)));
}

struct ShakeCase {
    const char* name;
    int32_t phase;
    int32_t cellY;
    bool shakes;
};

const ShakeCase ShakeCases[] = {
    {"RestingBlockShakes", PhaseResting, 180, true},
    {"LandingBlockShakes", PhaseLanding, 185, true},
    {"FallingBlockStaysStillAndDrawsNoNumber", PhaseFalling, -100, false},
};

class Shake : public FieldDrawingTest, public testing::WithParamInterface<ShakeCase> {};

// Block-coloured pixels on row y from x over count pixels.
int32_t BlockPixels(int32_t x, int32_t y, int32_t count) {
    int32_t found = 0;
    // The colour is fixed to kind 4, so the count is meaningful only for the block that the Shake
    // test places.
    for (int32_t i = 0; i < count; ++i) found += SameColour(PixelAt(x + i, y), BlockColour[4]);
    return found;
}

// The bitten block below the character is drawn RandomInt(6) - 3 px to the side, one draw a
// frame; the bite effect covers the cell itself, so only what sticks out beside it shows.
TEST_P(Shake, MovesTheBittenBlockByOneDrawOfMinus3To3) {
    const ShakeCase& c = GetParam();
    StartDrawing();
    PlaceBlock(64, 4, c.phase);
    game.cellY[64] = c.cellY;
    game.biteAnim = 5;
    game.biteOffset = 10;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        // The seed is replayed three times: to predict the shake and the value after it, to run
        // the real draw, and to restart the sequence for the comparison. The test can thus tell
        // how many numbers DrawField took.
        SeedRandom(seed);
        int32_t shake = RandomInt(6) - 3;
        uint32_t nextDraw = NextRandom32();
        SeedRandom(seed);
        Draw();
        uint32_t drawAfter = NextRandom32();
        SeedRandom(seed);
        // A shaking block takes one number, so the value after the draw must be the second of the
        // sequence. A falling block takes none, so it must be the first, fetched here from the
        // restarted sequence.
        EXPECT_EQ(drawAfter, c.shakes ? nextDraw : NextRandom32()) << "seed " << seed;
        // A shake of -2 shows 2 px on the left and none on the right; 2 does the reverse. The
        // strips at x 147 to 149 and 180 to 182 border the cell's own 150 to 179, which the effect
        // hides.
        int32_t left = c.shakes ? std::max(0, -shake) : 0;
        int32_t right = c.shakes ? std::max(0, shake) : 0;
        EXPECT_EQ(BlockPixels(147, 225, 3), left) << "seed " << seed;
        EXPECT_EQ(BlockPixels(180, 225, 3), right) << "seed " << seed;
        EXPECT_EQ(game.shakeX, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Phases, Shake, testing::ValuesIn(ShakeCases), CaseName());

TEST_F(FieldDrawingTest, DrawFieldLeavesNoBlendBehind) {
    StartDrawing();
    PlaceBlock(54, 1, PhaseFalling);
    game.cellAlpha[54] = 100;
    game.endCounter = 40;
    // Time-up keeps the character in the drawing during the end sequence, so its fade is exercised
    // along with the shadow's partial alpha. A blend left set by either would dim the white sprite
    // drawn afterwards.
    game.timeUp = 1;
    DrawField();
    ClearScreen();
    BlitImage(0, 0, game.imgNum2[11], 1);
    EXPECT_TRUE(SameColour(PixelAt(0, 0), White));
}

}  // namespace
