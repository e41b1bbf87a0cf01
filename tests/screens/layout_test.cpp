// Where the screens put their figures, signs, marks, prompts, menu labels and cursor: drawn with
// stand-in pictures in which every digit cell has a green of its own, so that each 26-pixel
// place on a row tells which cell, if any, was drawn there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>

#include "kit/back_buffer.h"
#include "kit/images.h"
#include "kit/kit.h"
#include "tests/screens/screen_fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr int32_t Cell = 26;
constexpr const char* CellNames = "0123456789-+";  // cell 11 is the bonus sign

// The green channel (0..63) of the pixel at (x, y) of the last picture shown.
int GreenAt(int x, int y) {
    uint16_t pixel = HeadlessLastPicture()[static_cast<size_t>(y) * HeadlessPictureWidth() + x];
    return (pixel >> 5) & 63;
}

bool Lit(int x, int y) {
    return HeadlessLastPicture()[static_cast<size_t>(y) * HeadlessPictureWidth() + x] != 0;
}

struct ExpectedRow {
    int32_t y;
    std::string figure;  // as read from the left, e.g. "+10000"
};

class LayoutTest : public ScreenTest {
protected:
    // Starts the scene with stand-ins: no field background (black), the design sheet one flat
    // colour without green, and twelve digit cells that differ only in their green. The tint (0, 255, 0) of a
    // new ranking entry keeps the green, so a cell reads the same under it.
    void StartWithStandIns(Scene scene, const std::vector<HeadlessKeySpan>& keys = {}) {
        Start(scene, keys);
        game.imgField2 = -1;
        game.imgGameDesign = FlatImage(360, 400, 200, 0, 200);
        for (int32_t cell = 0; cell < 12; ++cell) {
            game.imgNum2[cell] = FlatImage(Cell, Cell, 90, 20 + 16 * cell, 90);
        }
        cellOfGreen.clear();
        for (int32_t cell = 0; cell < 12; ++cell) {
            ClearBackBuffer();
            BlitImage(0, 0, game.imgNum2[cell], 1);
            cellOfGreen[(BackBufferPixels()[0] >> 5) & 63] = CellNames[cell];
        }
        ClearBackBuffer();
    }

    // The cells on the row whose ones place is at onesX, read from the left; places where
    // nothing was drawn are left out at the front and show as '.' elsewhere.
    std::string ReadFigure(int32_t onesX, int32_t y) {
        std::string text;
        for (int32_t x = onesX - 10 * Cell; x <= onesX + Cell; x += Cell) {
            if (x < 0) continue;
            char cell = CellAt(x + Cell / 2, y + Cell / 2);
            if (cell != 0) {
                text += cell;
            } else if (!text.empty()) {
                text += '.';
            }
        }
        while (!text.empty() && text.back() == '.') text.pop_back();
        return text;
    }

    // The figure of length cells fills exactly the box from (onesX - 26 (length - 1), y) to
    // (onesX + 25, y + 25): lit on its edges, dark just outside them.
    static bool FigureBoxIsExact(int32_t onesX, int32_t y, size_t length) {
        int32_t left = onesX - Cell * (static_cast<int32_t>(length) - 1);
        int32_t right = onesX + Cell - 1;
        int32_t middleY = y + Cell / 2;
        return Lit(left, middleY) && !Lit(left - 1, middleY) && Lit(right, middleY) &&
               !Lit(right + 1, middleY) && Lit(onesX, y) && !Lit(onesX, y - 1) &&
               Lit(onesX, y + Cell - 1) && !Lit(onesX, y + Cell);
    }

    // The cell whose green the pixel has, give or take one step of blending; 0 for none.
    char CellAt(int x, int y) const {
        int green = GreenAt(x, y);
        for (const auto& [cellGreen, name] : cellOfGreen) {
            if (std::abs(cellGreen - green) <= 1) return name;
        }
        return 0;
    }

    static int32_t FlatImage(int width, int height, uint8_t r, uint8_t g, uint8_t b) {
        std::vector<uint8_t> rgba;
        for (int i = 0; i < width * height; ++i) rgba.insert(rgba.end(), {r, g, b, 255});
        return AddImageFromPixels(width, height, rgba.data());
    }

    std::map<int, char> cellOfGreen;
};

struct ResultRowsCase {
    const char* name;
    GameMode mode;
    int32_t timeUp;
    int32_t timeLeft;
    int32_t score;
    int32_t passes;  // frames run from the screen's entry
    std::string timeRow, survivalRow, scoreRow;
};

class ResultRowsTest : public LayoutTest, public testing::WithParamInterface<ResultRowsCase> {};

// The ones digit at x 255, the sign 26 pixels left of a bonus figure's highest digit.
TEST_P(ResultRowsTest, ShowTheirFigures) {
    const ResultRowsCase& c = GetParam();
    StartWithStandIns(SceneResult);
    game.mode = c.mode;
    game.timeUp = c.timeUp;
    game.timeLeft = c.timeLeft;
    game.score = c.score;
    RunFrames(c.passes);
    EXPECT_EQ(ReadFigure(255, 130), c.timeRow);
    EXPECT_EQ(ReadFigure(255, 190), c.survivalRow);
    EXPECT_EQ(ReadFigure(255, 250), c.scoreRow);
    EXPECT_TRUE(FigureBoxIsExact(255, 130, c.timeRow.size()));
    EXPECT_TRUE(FigureBoxIsExact(255, 190, c.survivalRow.size()));
    EXPECT_TRUE(FigureBoxIsExact(255, 250, c.scoreRow.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ResultRowsTest,
    testing::Values(
        ResultRowsCase{"NormalCaught", ModeNormal, 0, 80, 0, 154, "+0", "+0", "0"},
        ResultRowsCase{"NormalTimeUpBeforePayment", ModeNormal, 1, 0, 4321, 153, "+0", "+10000",
                       "4321"},
        ResultRowsCase{"NormalTimeUpPaid", ModeNormal, 1, 0, 4321, 154, "+0", "+0", "14321"},
        ResultRowsCase{"NormalPaidToTheTop", ModeNormal, 1, 0, 995000, 154, "+0", "+0", "999999"},
        ResultRowsCase{"LongCaughtAfter400Ticks", ModeLong, 0, 599, 1000, 153, "+100000", "+0",
                       "1000"},
        ResultRowsCase{"LongCaughtPaid", ModeLong, 0, 599, 1000, 154, "+0", "+0", "101000"},
        ResultRowsCase{"LongCaughtBeforeFirstTick", ModeLong, 0, 999, 7, 153, "+0", "+0", "7"},
        ResultRowsCase{"LongTimeUpBeforePayment", ModeLong, 1, 0, 50, 153, "+249750", "+200000",
                       "50"},
        ResultRowsCase{"LongTimeUpPaid", ModeLong, 1, 0, 50, 154, "+0", "+0", "449800"}),
    [](const auto& info) { return std::string(info.param.name); });

struct RankingRowsCase {
    const char* name;
    GameMode mode;
    std::optional<Bytes> file;  // none: no file, the mode's defaults
    int32_t score;
    std::string rows[3];
    int32_t marks;
};

class RankingRowsTest : public LayoutTest, public testing::WithParamInterface<RankingRowsCase> {};

// Figures with the ones digit at x 245 on y 115 + 40r, no sign; one mark per place above
// fourth at (240, 240), (250, 240), (260, 240), and the new-record label only with a mark.
TEST_P(RankingRowsTest, ShowTheTableAndTheMarks) {
    const RankingRowsCase& c = GetParam();
    if (c.file) WriteBytes(scratch.File(c.mode == ModeLong ? "hs2.dat" : "hs.dat"), *c.file);
    StartWithStandIns(SceneRanking);
    game.mode = c.mode;
    game.score = c.score;
    RunFrames(1);
    for (int32_t row = 0; row < 3; ++row) {
        EXPECT_EQ(ReadFigure(245, 115 + 40 * row), c.rows[row]) << "row " << row;
        EXPECT_TRUE(FigureBoxIsExact(245, 115 + 40 * row, c.rows[row].size())) << "row " << row;
    }
    // Each sample lies in one mark only: marks are 15 wide, 10 apart.
    for (int32_t mark = 0; mark < 3; ++mark) {
        EXPECT_EQ(Lit(247 + 10 * mark, 255), mark < c.marks) << "mark " << mark;
    }
    EXPECT_EQ(Lit(96, 241), c.marks > 0);
    EXPECT_EQ(Lit(233, 269), c.marks > 0);
    EXPECT_FALSE(Lit(276, 255));
}

INSTANTIATE_TEST_SUITE_P(
    Tables, RankingRowsTest,
    testing::Values(
        RankingRowsCase{
            "DefaultsSecondPlace", ModeNormal, std::nullopt, 12000, {"30000", "12000", "10000"}, 2},
        RankingRowsCase{"LongDefaultsFirstPlace",
                        ModeLong,
                        std::nullopt,
                        90000,
                        {"90000", "80000", "25000"},
                        3},
        RankingRowsCase{
            "ThirdPlace", ModeNormal, TableBytes(700, 600, 500), 550, {"700", "600", "550"}, 1},
        RankingRowsCase{
            "PlacedNowhere", ModeNormal, std::nullopt, 0, {"30000", "10000", "5000"}, 0},
        RankingRowsCase{"DamagedFileShowsTheDefaults",
                        ModeNormal,
                        TableBytes(2147483647, -1, -2147483647 - 1),
                        12000,
                        {"30000", "12000", "10000"},
                        2}),
    [](const auto& info) { return std::string(info.param.name); });

struct PromptCase {
    const char* name;
    Scene scene;
    int32_t firstFrame;  // the first frame that shows the prompt
    int32_t x, y;        // a point inside the prompt and outside everything else
};

class PromptTest : public LayoutTest, public testing::WithParamInterface<PromptCase> {};

TEST_P(PromptTest, ShowsFromItsFrame) {
    StartWithStandIns(GetParam().scene);
    game.score = 0;
    RunFrames(GetParam().firstFrame - 1);
    EXPECT_FALSE(Lit(GetParam().x, GetParam().y));
    RunFrames(1);
    EXPECT_TRUE(Lit(GetParam().x, GetParam().y));
}

INSTANTIATE_TEST_SUITE_P(Screens, PromptTest,
                         testing::Values(PromptCase{"Result", SceneResult, 163, 77, 318},
                                         PromptCase{"Ranking", SceneRanking, 65, 81, 318}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TitleEntry {
    int32_t cursorX, cursorY;  // the cursor's box is 30 x 20 from here
    int32_t labelX, labelY, labelWidth, labelHeight;
};

constexpr TitleEntry TitleEntries[4] = {
    {75, 147, 116, 143, 128, 29},
    {68, 189, 110, 185, 140, 29},
    {100, 232, 137, 228, 86, 38},
    {100, 289, 142, 285, 72, 29},
};

uint16_t PixelAt(int x, int y) {
    return HeadlessLastPicture()[static_cast<size_t>(y) * HeadlessPictureWidth() + x];
}

class TitleLayoutTest : public LayoutTest, public testing::WithParamInterface<int32_t> {};

// The cursor stands only at the selected entry; every label is drawn, and only the selected
// one is drawn a second time, added on, so it alone is brighter than the plain grey.
TEST_P(TitleLayoutTest, CursorAndHighlightAreOnTheSelectedEntry) {
    Start(SceneTitle);
    game.imgTitleBg2 = -1;
    game.imgTitleBg3 = -1;
    game.imgTitleGraph3 = FlatImage(264, 227, 96, 96, 96);
    game.imgCursor = FlatImage(348, 39, 0, 0, 200);
    game.menuIndex = GetParam();
    RunFrames(50);                         // past the fade-in
    uint16_t plainGrey = PixelAt(60, 70);  // the logo, drawn plain
    for (int32_t index = 0; index < 4; ++index) {
        const TitleEntry& entry = TitleEntries[index];
        uint16_t cursor = PixelAt(entry.cursorX + 15, entry.cursorY + 10);
        uint16_t label =
            PixelAt(entry.labelX + entry.labelWidth / 2, entry.labelY + entry.labelHeight / 2);
        bool selected = index == GetParam();
        EXPECT_EQ(cursor != 0, selected) << "entry " << index;
        if (selected) {
            EXPECT_EQ(cursor & 0xFFE0, 0) << "the cursor is blue";
            EXPECT_GT(label >> 11, plainGrey >> 11) << "entry " << index;
        } else {
            EXPECT_EQ(label, plainGrey) << "entry " << index;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Entries, TitleLayoutTest, testing::Values(0, 1, 2, 3),
                         [](const auto& info) { return "Entry" + std::to_string(info.param); });

}  // namespace
