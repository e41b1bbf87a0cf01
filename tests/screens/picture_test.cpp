// What the screens put on the picture, with the game's own art: the title's fade in and out,
// the curtain's edge, the long game's red headings and the new entry's green row.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "kit/kit.h"
#include "tests/screens/screen_fixture.h"
#include "tools/replay/headless_game.h"

namespace {

struct Box {
    int x1, y1, x2, y2;  // up to but not including x2, y2
};

struct Rgb {
    int r, g, b;  // the RGB565 channels: 0..31, 0..63, 0..31
};

Rgb PixelAt(int x, int y) {
    uint16_t pixel = HeadlessLastPicture()[static_cast<size_t>(y) * HeadlessPictureWidth() + x];
    return {pixel >> 11, (pixel >> 5) & 63, pixel & 31};
}

double MeanBrightness(const Box& box) {
    double sum = 0;
    for (int y = box.y1; y < box.y2; ++y) {
        for (int x = box.x1; x < box.x2; ++x) {
            Rgb c = PixelAt(x, y);
            sum += c.r / 31.0 + c.g / 63.0 + c.b / 31.0;
        }
    }
    return sum / (3.0 * (box.x2 - box.x1) * (box.y2 - box.y1));
}

bool AllBlack(const Box& box) { return MeanBrightness(box) == 0.0; }

// Counts the pixels of the box that are bright and pure green, as a white sprite under the
// tint (0, 255, 0) becomes.
int GreenPixels(const Box& box) {
    int count = 0;
    for (int y = box.y1; y < box.y2; ++y) {
        for (int x = box.x1; x < box.x2; ++x) {
            Rgb c = PixelAt(x, y);
            if (c.r == 0 && c.b == 0 && c.g > 40) ++count;
        }
    }
    return count;
}

constexpr Box WholeScreen{0, 0, 360, 360};

// The game with its art in a scratch copy of its working directory, stopped before pass 1.
class PictureTest : public testing::Test {
protected:
    void Run(const std::vector<HeadlessKeySpan>& keys = {}) {
        std::filesystem::copy(BRUMBLOX_GAME_DIR, scratch.path,
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        HeadlessSetup setup;
        setup.keys = keys;
        run = std::make_unique<HeadlessGame>(setup, scratch.path);
    }
    void TearDown() override {
        if (run) {
            EXPECT_EQ(run->Finish(), 0);
        }
    }
    ScratchDirectory scratch;
    std::unique_ptr<HeadlessGame> run;
};

TEST_F(PictureTest, TitleFadesInFromBlack) {
    Run();
    run->Step(1);
    double first = MeanBrightness(WholeScreen);
    run->Step(42);
    double full = MeanBrightness(WholeScreen);
    EXPECT_GT(full, 0.1);
    EXPECT_GT(first, 0.0);
    EXPECT_LT(first, full / 20);
}

TEST_F(PictureTest, TitleIsBlackFromThe44thFrameOfItsFadeOut) {
    Run({Hold(100, 100, {KeyEnter})});
    run->Step(142);
    EXPECT_GT(MeanBrightness(WholeScreen), 0.0);
    run->Step(1);
    EXPECT_TRUE(AllBlack(WholeScreen));
    run->Step(18);
    EXPECT_TRUE(AllBlack(WholeScreen));
    EXPECT_EQ(game.scene, SceneTitle);
    run->Step(1);  // the 63rd frame: the briefing is drawn over the black title
    EXPECT_EQ(game.scene, SceneBriefing);
    EXPECT_GT(MeanBrightness(WholeScreen), 0.1);
}

struct CurtainCase {
    const char* name;
    Scene scene;
    int32_t enterFrame;
};

class CurtainPictureTest : public PictureTest, public testing::WithParamInterface<CurtainCase> {};

TEST_P(CurtainPictureTest, LowerEdgeComesDownSixPixelsAFrame) {
    Run({Hold(GetParam().enterFrame, GetParam().enterFrame, {KeyEnter})});
    game.scene = GetParam().scene;
    for (int32_t curtainFrame : {1, 30, 59}) {
        run->Step(GetParam().enterFrame + curtainFrame - 1 - run->Passes());
        int edge = 6 * curtainFrame;
        EXPECT_TRUE(AllBlack({0, 0, 360, edge})) << "curtain frame " << curtainFrame;
        EXPECT_GT(MeanBrightness({0, edge, 360, 360}), 0.05) << "curtain frame " << curtainFrame;
    }
    run->Step(1);
    EXPECT_TRUE(AllBlack(WholeScreen));
}

INSTANTIATE_TEST_SUITE_P(Screens, CurtainPictureTest,
                         testing::Values(CurtainCase{"Ranking", SceneRanking, 70},
                                         CurtainCase{"Help", SceneHelp, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

struct HeadingCase {
    const char* name;
    Scene scene;
    int32_t passes;  // frames run from the screen's entry
    Box heading;
};

class HeadingPictureTest : public PictureTest, public testing::WithParamInterface<HeadingCase> {
protected:
    // The picture of the frame in the mode; both modes find the same high-score table.
    std::vector<uint16_t> PictureIn(GameMode mode) {
        WriteBytes(scratch.File("hs.dat"), TableBytes(3, 2, 1));
        WriteBytes(scratch.File("hs2.dat"), TableBytes(3, 2, 1));
        Run();
        game.scene = GetParam().scene;
        game.mode = mode;
        game.timeLeft = 999;  // no time bonus in the long game either
        run->Step(GetParam().passes);
        std::vector<uint16_t> picture = HeadlessLastPicture();
        EXPECT_EQ(run->Finish(), 0);
        run.reset();
        return picture;
    }
};

// Only the heading changes, and every pixel of it that changes is pure red.
TEST_P(HeadingPictureTest, IsRedInTheLongGameAndNothingElseChanges) {
    std::vector<uint16_t> normal = PictureIn(ModeNormal);
    std::vector<uint16_t> red = PictureIn(ModeLong);
    const Box& heading = GetParam().heading;
    int changed = 0;
    for (int y = 0; y < 360; ++y) {
        for (int x = 0; x < 360; ++x) {
            size_t at = static_cast<size_t>(y) * 360 + x;
            if (normal[at] == red[at]) continue;
            ++changed;
            EXPECT_TRUE(x >= heading.x1 && x < heading.x2 && y >= heading.y1 && y < heading.y2)
                << "(" << x << ", " << y << ") changed outside the heading";
            EXPECT_EQ(red[at] & 0x07FF, 0) << "(" << x << ", " << y << ") holds green or blue";
            if (HasFailure()) return;
        }
    }
    EXPECT_GT(changed, 200);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, HeadingPictureTest,
    testing::Values(HeadingCase{"Briefing", SceneBriefing, 50, {62, 100, 297, 127}},
                    HeadingCase{"Result", SceneResult, 120, {71, 50, 289, 77}},
                    HeadingCase{"Ranking", SceneRanking, 10, {70, 60, 290, 89}}),
    [](const auto& info) { return std::string(info.param.name); });

// The survival row shows +10000 until frame 153; in frame 154 it shows +0 and the score row
// the paid score. Left of the ones digit (x 99..255) there are digits only while the figure
// has them.
TEST_F(PictureTest, PaymentMovesTheBonusIntoTheScoreRow) {
    Run();
    game.scene = SceneResult;
    game.timeUp = 1;
    Box survivalLeft{99, 190, 255, 216};
    Box scoreLeft{99, 250, 255, 276};
    run->Step(153);
    double survivalBefore = MeanBrightness(survivalLeft);
    double scoreBefore = MeanBrightness(scoreLeft);
    run->Step(1);
    EXPECT_EQ(game.score, 10000);
    EXPECT_GT(survivalBefore, MeanBrightness(survivalLeft) + 0.05);
    EXPECT_GT(MeanBrightness(scoreLeft), scoreBefore + 0.05);
}

TEST_F(PictureTest, NewEntryRowIsGreen) {
    Run();
    game.scene = SceneRanking;
    game.score = 12000;  // second against the defaults
    run->Step(10);
    Box secondRow{85, 155, 246, 182};
    Box firstRow{85, 115, 246, 142};
    EXPECT_GT(GreenPixels(secondRow), 300);
    EXPECT_EQ(GreenPixels(firstRow), 0);
    EXPECT_EQ(game.rankResult, 2);
}

// A score that could not be saved keeps its place and glow, with a line under the label saying
// it was lost; nothing else of the picture changes.
TEST_F(PictureTest, LostSaveIsSaidUnderTheRecord) {
    Box underLabel{95, 272, 275, 284};
    std::vector<uint16_t> pictures[2];
    for (bool lost : {false, true}) {
        std::filesystem::remove_all(scratch.File("hs.dat"));
        if (lost) std::filesystem::create_directory(scratch.File("hs.dat"));
        Run();
        game.scene = SceneRanking;
        game.score = 12000;
        run->Step(10);
        EXPECT_EQ(game.rankResult, 2);
        pictures[lost] = HeadlessLastPicture();
        EXPECT_EQ(run->Finish(), 0);
        run.reset();
    }
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < 360; ++y) {
        for (int x = 0; x < 360; ++x) {
            if (pictures[0][y * 360 + x] == pictures[1][y * 360 + x]) continue;
            bool in =
                x >= underLabel.x1 && x < underLabel.x2 && y >= underLabel.y1 && y < underLabel.y2;
            ++(in ? inside : outside);
        }
    }
    EXPECT_GT(inside, 300);
    EXPECT_EQ(outside, 0);
}

}  // namespace
