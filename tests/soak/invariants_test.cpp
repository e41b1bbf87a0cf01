// The soak run's invariants: a game state as start-up leaves it holds them all, and each kind of
// damage is named.
#include "tools/soak/invariants.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "game/game_state.h"
#include "game/reset_game.h"

namespace {

// Starts each test from a freshly reset game record, damages it in one way and checks that
// BrokenInvariants() names that damage and nothing else. The checks read the global game record
// and the score files in the current directory, so SetUp() prepares both. Each case carries its
// own damage function and the text expected for it.
struct BrokenCase {
    const char* name;
    // A plain function pointer: the lambdas capture nothing and can reach only globals and the
    // current directory.
    void (*damage)();
    const char* named;  // the start of the line that names it
};

// Lets GoogleTest print a failing case by its name rather than as raw bytes.
std::ostream& operator<<(std::ostream& os, const BrokenCase& c) { return os << c.name; }

class InvariantsTest : public testing::TestWithParam<BrokenCase> {
protected:
    void SetUp() override {
        // Clears whatever an earlier case wrote, whether or not ResetGame() sets that field.
        std::memset(&game, 0, sizeof game);
        ResetGame();
        previous = std::filesystem::current_path();
        // The process id keeps test processes that run at the same time out of each other's
        // directory.
        directory =
            std::filesystem::temp_directory_path() / ("invariants-" + std::to_string(getpid()));
        std::filesystem::create_directories(directory);
        std::filesystem::current_path(directory);
    }
    void TearDown() override {
        // Steps out of the directory before it is removed.
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(directory);
    }
    std::filesystem::path previous;
    std::filesystem::path directory;
};

TEST_F(InvariantsTest, HoldAfterAReset) {
    // The scratch directory is empty here, so missing score files must not count as broken.
    EXPECT_EQ(BrokenInvariants(), std::vector<std::string>{});
}

TEST_P(InvariantsTest, NameWhatIsBroken) {
    GetParam().damage();
    std::vector<std::string> broken = BrokenInvariants();
    // Exactly one line: a new case has to break a single rule, or this fails even when its own
    // line is present.
    ASSERT_EQ(broken.size(), 1u);
    EXPECT_EQ(broken[0].rfind(GetParam().named, 0), 0u) << broken[0];
}

INSTANTIATE_TEST_SUITE_P(
    Damage, InvariantsTest,
    testing::Values(BrokenCase{"NegativeScore", [] { game.score = -1; }, "score -1"},
                    BrokenCase{"ScoreBeyondTheCounter", [] { game.score = 1000000; },
                               "score 1000000"},
                    BrokenCase{"BlockKindSix", [] { game.cellKind[7] = 6; }, "cellKind[7] 6"},
                    BrokenCase{"MeltBeyond900", [] { game.cellMelt[3] = 903; }, "cellMelt[3] 903"},
                    BrokenCase{"BlockBelowItsRest",
                               [] {
                                   // Cells are numbered row * 10 + column, so 25 is row 2, whose
                                   // rest is 30 * 2 = 60; 66 lies 6 below it.
                                   game.cellKind[25] = 1;
                                   game.cellY[25] = 66;
                               },
                               "cellY[25] 66"},
                    BrokenCase{"AliveInsideALandedBlock",
                               [] {
                                   // The block must be in the character's own cell, in its resting
                                   // phase and at its rest height. After a reset that is row 5,
                                   // column 4: cell 54 at height 150.
                                   game.scene = ScenePlay;
                                   int32_t cell = game.playerRow * 10 + game.playerCol;
                                   game.cellKind[cell] = 2;
                                   game.cellPhase[cell] = PhaseResting;
                                   game.cellY[cell] = 30 * game.playerRow;
                               },
                               "character alive inside"},
                    BrokenCase{"StockWithAGap",
                               [] {
                                   // Slot 1 stays empty between two filled ones; the message names
                                   // the filled slot after the gap.
                                   game.stock[0] = 1;
                                   game.stock[2] = 3;
                               },
                               "stock has a gap before slot 2"},
                    BrokenCase{"MenuIndexFour", [] { game.menuIndex = 4; }, "menuIndex 4"},
                    BrokenCase{"HelpPageFive", [] { game.helpPage = 5; }, "helpPage 5"},
                    BrokenCase{"DamagedHighScoreFile", [] { std::ofstream("hs2.dat") << "short"; },
                               "hs2.dat is not a valid table"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
