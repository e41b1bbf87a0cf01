// UpdateField: the timeline of one block, landing sounds, the crush and the time-up endings,
// the spawn cadence, the spawn thresholds and the kind table.
#include <gtest/gtest.h>

#include "kit/random.h"
#include "play/play.h"
#include "tests/play/play_test.h"

namespace {

// Drives UpdateField frame by frame over a field in which just the cells under test are free, and
// compares the shared game state after chosen frames. A cell's index is 10 * row + column. A
// typical test calls StartPlay, fills the field with steel except for the listed cells, and then
// places a block by hand or lets one spawn. Where a spawn has to be certain, MoveGeneratorTo comes
// last before UpdateField, because any draw in between would shift the values it lined up.
constexpr int32_t TestCell = 23;  // column 3, row 2
// Rows are 30 high, so a block at rest in row 2 has its top at 30 * 2 = 60.
constexpr int32_t TestRowTop = 60;

// A block put where a spawn pass would put it in frame 1, before that frame's cell update.
void SpawnByHand(int32_t cell, int32_t kind) {
    // Indexed by kind, so kind must stay within 0..5; entry 0 only fills the place of the empty
    // kind.
    static const int32_t hitPoints[6] = {0, 1, 2, 4, 6, 10};
    game.cellKind[cell] = kind;
    game.cellHp[cell] = hitPoints[kind];
    // The integer division gives the row. Cell 23 starts at 30 * 2 - 360 = -300 and, falling 5 a
    // frame, reaches its rest at 60 after 72 updates.
    game.cellY[cell] = 30 * (cell / 10) - 360;
    game.cellFall[cell] = 0;
    game.cellAlpha[cell] = 0;
    game.cellPhase[cell] = PhaseFalling;
    game.cellMelt[cell] = 0;
}

// The state expected after a given frame. The height is relative to the resting place, so -110
// means 110 above it. The melt value holds for kinds 1 to 4; kind 5 stays at 0.
struct TimelinePoint {
    int32_t frame;
    int32_t yFromRest;
    int32_t phase;
    int32_t fall;
    int32_t alpha;
    int32_t meltOfMeltingKinds;
};

// Frame 1 is the frame the block spawns in; the cell update runs in that same frame.
const TimelinePoint Timeline[] = {
    {1, -355, PhaseFalling, 1, 5, 0},     {50, -110, PhaseFalling, 50, 250, 0},
    {51, -105, PhaseFalling, 51, 255, 0}, {70, -10, PhaseFalling, 70, 255, 0},
    {72, 0, PhaseFalling, 72, 255, 0},    {73, 5, PhaseLanding, 73, 255, 3},
    {74, 0, PhaseResting, 74, 255, 6},    {371, 0, PhaseResting, 74, 255, 897},
};

class BlockTimeline : public PlayTest, public testing::WithParamInterface<int32_t> {};

// Runs one block of each kind through the whole table. The height after frame f of the fall is 5 *
// f - 360 from rest: frame 50 gives -110, and frame 73 overshoots by 5 before frame 74 sets it
// back to 0. Melting adds 3 a frame from frame 73 on, so frame 371 holds 299 * 3 = 897.
TEST_P(BlockTimeline, FallsLandsSettlesAndMeltsOnTime) {
    const int32_t kind = GetParam();
    StartPlay();
    FillWithSteel({TestCell});
    SpawnByHand(TestCell, kind);
    int32_t frame = 0;
    for (const TimelinePoint& point : Timeline) {
        // Updates run only up to the next point, so the table must be in rising order of frame; an
        // earlier frame placed later would be compared with a state already past it.
        while (frame < point.frame) {
            UpdateField();
            ++frame;
        }
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        EXPECT_EQ(game.cellKind[TestCell], kind);
        EXPECT_EQ(game.cellY[TestCell], TestRowTop + point.yFromRest);
        EXPECT_EQ(game.cellPhase[TestCell], point.phase);
        EXPECT_EQ(game.cellFall[TestCell], point.fall);
        EXPECT_EQ(game.cellAlpha[TestCell], point.alpha);
        EXPECT_EQ(game.cellMelt[TestCell], kind == 5 ? 0 : point.meltOfMeltingKinds);
        // At frame 72 the block is level with its resting place but still counts as falling, so no
        // landing sound may have played yet.
        if (frame == 72) {
            EXPECT_EQ(TimesPlayed(game.sndLanding), 0);
        }
    }
    // only the steel kind thuds on landing
    EXPECT_EQ(TimesPlayed(game.sndLanding), kind == 5 ? 1 : 0);
    // One more update takes the melt from 897 to 900, where kinds 1 to 4 vanish and their cell is
    // cleared for a new block. Steel does not melt and stays.
    UpdateField();  // frame 372
    if (kind == 5) {
        EXPECT_EQ(game.cellKind[TestCell], 5);
        EXPECT_EQ(game.cellPhase[TestCell], PhaseResting);
    } else {
        EXPECT_EQ(game.cellKind[TestCell], 0);
        EXPECT_EQ(game.cellPhase[TestCell], PhaseFalling);
        EXPECT_EQ(game.cellFall[TestCell], 0);
        EXPECT_EQ(game.cellAlpha[TestCell], 0);
        EXPECT_EQ(game.cellMelt[TestCell], 0);
        EXPECT_EQ(game.cellHp[TestCell], 0);
        EXPECT_EQ(game.cellY[TestCell], TestRowTop);  // stale, read by nothing
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, BlockTimeline, testing::Values(1, 2, 3, 4, 5),
                         [](const testing::TestParamInfo<int32_t>& info) {
                             // googletest accepts only letters, digits and underscores in these
                             // names, so the number gets a plain word before it.
                             return "Kind" + std::to_string(info.param);
                         });

// The block in the character's cell is one frame from landing.
struct LandingCase {
    const char* name;
    int32_t kind;
    int32_t timeUp;
    int32_t endCounterBefore;
    int32_t characterColumn;  // the block lands in column 4, row 5
    // A crush takes the counter from 0 to 1. A counter already running stays as it was, since
    // UpdateField alone does not advance it.
    int32_t endCounterAfter;
    int32_t putiPlays;
    int32_t thuds;  // sndLanding
};

const LandingCase LandingCases[] = {
    {"CrushesTheCharacter", 2, 0, 0, 4, 1, 1, 0},
    {"SparesACharacterThatSteppedAway", 2, 0, 0, 5, 0, 0, 0},
    {"CrushesNothingAfterTimeUp", 2, 1, 7, 4, 7, 0, 0},
    {"SteelCrushesAndThuds", 5, 0, 0, 4, 1, 1, 1},
    {"SteelThudsDuringTheEndSequence", 5, 1, 40, 0, 40, 0, 1},
};

class Landing : public PlayTest, public testing::WithParamInterface<LandingCase> {};

TEST_P(Landing, OnTheCharactersCell) {
    const LandingCase& c = GetParam();
    StartPlay();
    // Cell 54 is left free for the block and 55 for the character that stepped aside.
    FillWithSteel({54, 55});
    PlaceBlock(54, c.kind, PhaseFalling);
    // 150 is the resting height of row 5, so the single update below carries the block past it and
    // into its landing phase.
    game.cellY[54] = 150;  // reached its rest at the end of frame 72
    game.cellFall[54] = 72;
    PutCharacterAt(c.characterColumn, 5);
    game.timeUp = c.timeUp;
    game.endCounter = c.endCounterBefore;
    UpdateField();
    EXPECT_EQ(game.cellPhase[54], PhaseLanding);
    EXPECT_EQ(game.endCounter, c.endCounterAfter);
    EXPECT_EQ(TimesPlayed(game.sndPuti), c.putiPlays);
    EXPECT_EQ(TimesPlayed(game.sndLanding), c.thuds);
}

INSTANTIATE_TEST_SUITE_P(Cases, Landing, testing::ValuesIn(LandingCases), CaseName());

TEST_F(PlayTest, TimeRunsOutThenALandingBlockCrushesNothing) {
    StartPlay();
    FillWithSteel({54});
    PlaceBlock(54, 1, PhaseFalling);
    // The block goes from 145 to 150 in the first pass and past its rest in the second, one pass
    // after the time has run out.
    game.cellY[54] = 145;  // lands in the second pass
    game.cellFall[54] = 71;
    game.timeLeft = 1;
    // One pass from here takes the last unit off timeLeft.
    game.timerFrames = 39;
    RunPasses(1);
    EXPECT_EQ(game.timeLeft, 0);
    EXPECT_EQ(game.timeUp, 1);
    EXPECT_EQ(game.endCounter, 1);
    EXPECT_EQ(TimesPlayed(game.sndBonus), 1);
    RunPasses(1);
    EXPECT_EQ(game.cellPhase[54], PhaseLanding);
    EXPECT_EQ(game.endCounter, 2);  // advanced by the end sequence, not restarted
    EXPECT_EQ(TimesPlayed(game.sndPuti), 0);
}

TEST_F(PlayTest, SpawnPassesRunInTheFirstFrameAndEveryEighth) {
    StartPlay();
    // With no cell free nothing can spawn, which leaves the cooldown as the only thing to watch.
    // It is set to 8 in frame 1, is down to 1 after frame 8, and in frame 9 runs out and is set to
    // 8 again.
    FillWithSteel({});
    UpdateField();
    EXPECT_EQ(game.spawnCooldown, 8);
    for (int32_t frame = 2; frame <= 8; ++frame) UpdateField();
    EXPECT_EQ(game.spawnCooldown, 1);
    UpdateField();  // frame 9
    EXPECT_EQ(game.spawnCooldown, 8);
}

// The generator is moved so that its next draws give the wanted values.
struct WantedDraw {
    // The draw gives a value from 0 to n, both included; lowest and highest are inclusive too.
    int32_t n;
    int32_t lowest;
    int32_t highest;
};

// Scales a raw 32-bit value to 0..n by taking the high half of raw * (n + 1). For n = 100, a raw
// value of 2^31 gives 50. The product needs 64 bits. The result must agree with the game's own
// draws, or the position found would yield other values.
int32_t DrawOf(uint32_t raw, int32_t n) {
    return int32_t((uint64_t(raw) * (uint64_t(n) + 1)) >> 32);
}

// Checks consecutive raw values from index at, one for each wanted draw. The caller must make sure
// that enough of them follow.
bool Matches(const std::vector<uint32_t>& raws, size_t at,
             std::initializer_list<WantedDraw> wanted) {
    for (const WantedDraw& draw : wanted) {
        int32_t value = DrawOf(raws[at++], draw.n);
        if (value < draw.lowest || value > draw.highest) return false;
    }
    return true;
}

// Records raw values from a fixed seed until the newest ones fit the wanted draws. It then seeds
// again and discards those before the match: for a match starting at index 7, seven draws are
// thrown away and the next one is the first wanted.
void MoveGeneratorTo(std::initializer_list<WantedDraw> wanted) {
    std::vector<uint32_t> raws;
    SeedRandom(99);
    while (raws.size() < 20000000) {
        raws.push_back(NextRandom32());
        // Until enough values are recorded, the unsigned subtraction below would wrap round.
        if (raws.size() < wanted.size()) continue;
        size_t at = raws.size() - wanted.size();
        if (!Matches(raws, at, wanted)) continue;
        // The search has already consumed the matching draws, so the generator has to start over
        // to offer them again.
        SeedRandom(99);
        for (size_t skip = 0; skip < at; ++skip) NextRandom32();
        return;
    }
    FAIL() << "no such run of draws";
}

struct ThresholdCase {
    const char* name;
    int32_t mode;
    int32_t timeLeft;
    int32_t threshold;
};

// The rows sit on both sides of each change of band: 130 left in normal mode still gives 9800, 129
// gives 9650. A lower threshold means more blocks, as draws run from 0 to 10000.
const ThresholdCase ThresholdCases[] = {
    {"Normal150", ModeNormal, 150, 9800}, {"Normal130", ModeNormal, 130, 9800},
    {"Normal129", ModeNormal, 129, 9650}, {"Normal100", ModeNormal, 100, 9650},
    {"Normal99", ModeNormal, 99, 9550},   {"Normal31", ModeNormal, 31, 9550},
    {"Normal30", ModeNormal, 30, 9500},   {"Normal0", ModeNormal, 0, 9500},
    {"Long999", ModeLong, 999, 9500},     {"Long900", ModeLong, 900, 9500},
    {"Long899", ModeLong, 899, 9300},     {"Long800", ModeLong, 800, 9300},
    {"Long799", ModeLong, 799, 9100},     {"Long700", ModeLong, 700, 9100},
    {"Long699", ModeLong, 699, 8900},     {"Long600", ModeLong, 600, 8900},
    {"Long599", ModeLong, 599, 8700},     {"Long500", ModeLong, 500, 8700},
    {"Long499", ModeLong, 499, 8500},     {"Long400", ModeLong, 400, 8500},
    {"Long399", ModeLong, 399, 8300},     {"Long300", ModeLong, 300, 8300},
    {"Long299", ModeLong, 299, 8100},     {"Long200", ModeLong, 200, 8100},
    {"Long199", ModeLong, 199, 8000},     {"Long0", ModeLong, 0, 8000},
};

class SpawnThreshold : public PlayTest, public testing::WithParamInterface<ThresholdCase> {};

// With one empty cell a pass draws once; a draw of the threshold spawns, one below does not.
TEST_P(SpawnThreshold, DecidesWhetherAnEmptyCellGetsABlock) {
    const ThresholdCase& c = GetParam();
    StartPlay();
    game.mode = c.mode;
    game.timeLeft = c.timeLeft;
    FillWithSteel({TestCell});
    MoveGeneratorTo({{10000, c.threshold - 1, c.threshold - 1}});
    UpdateField();
    EXPECT_EQ(game.cellKind[TestCell], 0);

    FillWithSteel({TestCell});
    // The first update set the cooldown to 8; without this reset the next one would make no spawn
    // pass.
    game.spawnCooldown = 0;
    // The second draw of 0..41 makes k 1..42, which is kind 1 in both modes, so the checks below
    // fit every row.
    MoveGeneratorTo({{10000, c.threshold, c.threshold}, {100, 0, 41}});
    UpdateField();
    EXPECT_EQ(game.cellKind[TestCell], 1);
    EXPECT_EQ(game.cellHp[TestCell], 1);
    EXPECT_EQ(game.cellY[TestCell], TestRowTop - 355);  // spawned 360 up, fell once
}

INSTANTIATE_TEST_SUITE_P(Bands, SpawnThreshold, testing::ValuesIn(ThresholdCases), CaseName());

struct KindCase {
    const char* name;
    int32_t mode;
    int32_t k;  // RandomInt(100) + 1
    int32_t kind;
    int32_t hp;
};

// The rows take the first and last k of each kind. The draw includes both 0 and 100, so k reaches
// 101: normal mode still gives kind 5 there, while long mode gives no block.
const KindCase KindCases[] = {
    {"Normal1", ModeNormal, 1, 1, 1},
    {"Normal42", ModeNormal, 42, 1, 1},
    {"Normal43", ModeNormal, 43, 2, 2},
    {"Normal67", ModeNormal, 67, 2, 2},
    {"Normal68", ModeNormal, 68, 3, 4},
    {"Normal87", ModeNormal, 87, 3, 4},
    {"Normal88", ModeNormal, 88, 4, 6},
    {"Normal97", ModeNormal, 97, 4, 6},
    {"Normal98", ModeNormal, 98, 5, 10},
    {"Normal101", ModeNormal, 101, 5, 10},
    {"Long1", ModeLong, 1, 1, 1},
    {"Long96", ModeLong, 96, 1, 1},
    {"Long97", ModeLong, 97, 5, 10},
    {"Long100", ModeLong, 100, 5, 10},
    {"Long101LeavesTheCellEmpty", ModeLong, 101, 0, 0},
};

class SpawnKind : public PlayTest, public testing::WithParamInterface<KindCase> {};

TEST_P(SpawnKind, FollowsTheSecondDraw) {
    const KindCase& c = GetParam();
    StartPlay();
    game.mode = c.mode;
    game.timeLeft = c.mode == ModeLong ? 999 : 150;
    FillWithSteel({TestCell});
    // A first draw of 9800 or more passes the threshold in both modes, 9800 at 150 left and 9500
    // at 999, so the second draw alone decides the outcome.
    MoveGeneratorTo({{10000, 9800, 10000}, {100, c.k - 1, c.k - 1}});
    UpdateField();
    EXPECT_EQ(game.cellKind[TestCell], c.kind);
    EXPECT_EQ(game.cellHp[TestCell], c.hp);
}

INSTANTIATE_TEST_SUITE_P(Draws, SpawnKind, testing::ValuesIn(KindCases), CaseName());

// Each empty cell draws once, and a cell that passes draws its kind before the next cell.
TEST_F(PlayTest, SpawnDrawsOncePerEmptyCellAndOnceMoreForEachBlock) {
    StartPlay();
    FillWithSteel({10, 11});
    // Cell 10 takes the first two draws and cell 11 the third, which fails. The fourth would pass,
    // so a pass that drew once too often before cell 11 would put a block there.
    MoveGeneratorTo({{10000, 9800, 10000}, {100, 50, 50}, {10000, 0, 9799}, {10000, 9800, 10000}});
    UpdateField();
    EXPECT_EQ(game.cellKind[10], 2);  // k = 51
    EXPECT_EQ(game.cellKind[11], 0);  // the third draw was its only one, and it stayed empty
}

TEST_F(PlayTest, NoSpawnOnceTheEndSequenceRuns) {
    StartPlay();
    FillWithSteel({TestCell});
    game.endCounter = 3;
    // These draws would give a kind 1 block if a pass ran, so an empty cell proves that none did.
    MoveGeneratorTo({{10000, 9800, 10000}, {100, 0, 0}});
    UpdateField();
    EXPECT_EQ(game.cellKind[TestCell], 0);
    EXPECT_EQ(game.spawnCooldown, 0);
    // the cooldown still runs down, and reaching 0 starts no pass
    game.spawnCooldown = 2;
    UpdateField();
    EXPECT_EQ(game.spawnCooldown, 1);
    UpdateField();
    EXPECT_EQ(game.spawnCooldown, 0);
    EXPECT_EQ(game.cellKind[TestCell], 0);
}

// Nothing keeps a block from spawning on the character; staying put, it is crushed on the
// block's 73rd frame.
TEST_F(PlayTest, ABlockSpawnedOnTheCharacterCrushesItOnItsLandingFrame) {
    StartPlay();
    FillWithSteel({54});
    PutCharacterAt(4, 5);
    MoveGeneratorTo({{10000, 9800, 10000}, {100, 0, 0}});
    UpdateField();
    EXPECT_EQ(game.cellKind[54], 1);
    // The block spawns at 150 - 360 = -210 and is level with its rest after 72 updates, still
    // without harm. The update after the loop is the 73rd, in which it lands.
    for (int32_t frame = 2; frame <= 72; ++frame) UpdateField();
    EXPECT_EQ(game.endCounter, 0);
    UpdateField();
    EXPECT_EQ(game.endCounter, 1);
    EXPECT_EQ(TimesPlayed(game.sndPuti), 1);
}

}  // namespace
