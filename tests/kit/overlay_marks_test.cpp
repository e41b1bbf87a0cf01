// The pause, focus, sound and note marks laid over a picture: the dimming arithmetic, where each
// mark goes, that nothing outside a mark changes, and that a picture smaller than a mark clips it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/overlay_marks.h"
#include "kit/raster_span.h"
#include "kit/watch_controls.h"
#include "tests/support/case_name.h"

namespace {

struct DimCase {
    const char* name;
    uint16_t before;
    uint16_t after;
};

class Dim : public testing::TestWithParam<DimCase> {};

TEST_P(Dim, KeepsTwoFifthsOfEachChannel) {
    std::vector<uint16_t> picture(4 * 4, GetParam().before);
    DimPicture(picture.data(), 4, 4);
    for (uint16_t pixel : picture) EXPECT_EQ(pixel, GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Colours, Dim,
                         testing::Values(DimCase{"Black", 0, 0},
                                         DimCase{"White", 0xFFFF, Pack565(12, 25, 12)},
                                         DimCase{"Red", Pack565(31, 0, 0), Pack565(12, 0, 0)},
                                         DimCase{"Grey", Pack565(10, 20, 5), Pack565(4, 8, 2)}),
                         CaseName());

constexpr uint16_t kGround = Pack565(3, 6, 3);

// The bounding box of the pixels that are no longer kGround.
struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};
Box ChangedBox(const std::vector<uint16_t>& picture, int width) {
    Box box;
    for (int i = 0; i < static_cast<int>(picture.size()); ++i) {
        if (picture[i] == kGround) continue;
        int x = i % width;
        int y = i / width;
        box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
               std::max(box.bottom, y)};
    }
    return box;
}

struct MiddleCase {
    const char* name;
    void (*draw)(uint16_t* pixels, int width, int height);
};

class MiddleMark : public testing::TestWithParam<MiddleCase> {};

TEST_P(MiddleMark, SitsInTheMiddleOfThePicture) {
    std::vector<uint16_t> picture(360 * 360, kGround);
    GetParam().draw(picture.data(), 360, 360);
    Box box = ChangedBox(picture, 360);
    EXPECT_NEAR(box.left + box.right, 359, 1);  // centred (a pixel of slack for odd sizes)
    EXPECT_NEAR(box.top + box.bottom, 359, 1);
    EXPECT_GT(box.right - box.left, 100);
    EXPECT_LT(box.right - box.left, 200);
    EXPECT_LT(box.bottom - box.top, 180);
}

INSTANTIATE_TEST_SUITE_P(Marks, MiddleMark,
                         testing::Values(MiddleCase{"Pause", DrawPauseMark},
                                         MiddleCase{"Focus", DrawFocusMark}),
                         CaseName());

// The page's wait for a click must not read as a pause.
TEST(FocusMark, DiffersFromThePauseMark) {
    std::vector<uint16_t> paused(360 * 360, kGround);
    std::vector<uint16_t> waiting(360 * 360, kGround);
    DrawPauseMark(paused.data(), 360, 360);
    DrawFocusMark(waiting.data(), 360, 360);
    EXPECT_NE(paused, waiting);
}

struct SoundCase {
    const char* name;
    bool muted;
    uint16_t accent;  // the colour of the cross or of the waves
};

class SoundMark : public testing::TestWithParam<SoundCase> {};

TEST_P(SoundMark, SitsInTheTopRightCornerWithItsAccent) {
    std::vector<uint16_t> picture(360 * 360, kGround);
    DrawSoundMark(picture.data(), 360, 360, GetParam().muted);
    Box box = ChangedBox(picture, 360);
    EXPECT_GT(box.left, 280);
    EXPECT_EQ(box.right, 351);
    EXPECT_EQ(box.top, 8);
    EXPECT_LT(box.bottom, 60);
    int accent = 0;
    for (uint16_t pixel : picture) accent += pixel == GetParam().accent ? 1 : 0;
    EXPECT_GT(accent, 50);
}

INSTANTIATE_TEST_SUITE_P(States, SoundMark,
                         testing::Values(SoundCase{"Muted", true, Rgb888To565(0xEF, 0x7D, 0x57)},
                                         SoundCase{"SoundOn", false,
                                                   Rgb888To565(0x73, 0xEF, 0xF7)}),
                         CaseName());

// A 20 x 20 picture inside a larger buffer: the marks clip to the picture and write nothing
// beyond its last pixel.
TEST(Marks, ClipToASmallPicture) {
    std::vector<uint16_t> buffer(20 * 20 + 64, kGround);
    DrawPauseMark(buffer.data(), 20, 20);
    DrawFocusMark(buffer.data(), 20, 20);
    DrawSoundMark(buffer.data(), 20, 20, true);
    DrawNoteMark(buffer.data(), 20, 20, "SENT: #12 TODAY");
    for (size_t i = 20 * 20; i < buffer.size(); ++i) EXPECT_EQ(buffer[i], kGround) << i;
}

constexpr uint16_t kLit = Rgb888To565(0x73, 0xEF, 0xF7);

// The lit pixels of the bar's middle row.
int LitBar(const std::vector<uint16_t>& picture) {
    int lit = 0;
    for (int x = 0; x < 360; ++x) lit += picture[358 * 360 + x] == kLit ? 1 : 0;
    return lit;
}

struct WatchCase {
    const char* name;
    WatchMarks marks;
    int lit;     // pixels of the bar lit, its light tip not counted
    bool panel;  // a panel at the top left
};

class WatchMarksDrawn : public testing::TestWithParam<WatchCase> {};

TEST_P(WatchMarksDrawn, BarAlongTheBottomAndThePanelAtTheTopLeft) {
    std::vector<uint16_t> picture(360 * 360, kGround);
    DrawWatchMarks(picture.data(), 360, 360, GetParam().marks);
    EXPECT_EQ(LitBar(picture), GetParam().lit);
    std::vector<uint16_t> above(picture.begin(), picture.end() - 360 * kWatchBarHeight);
    const Box box = ChangedBox(above, 360);
    if (!GetParam().panel) {
        EXPECT_EQ(box.right, -1);  // nothing above the bar
        return;
    }
    EXPECT_EQ(box.left, 4);
    EXPECT_EQ(box.top, 4);
    EXPECT_LT(box.right, 100);
    EXPECT_LT(box.bottom, 40);
}

WatchMarks Marks(int32_t pass, int32_t total, int32_t speed, bool paused) {
    WatchMarks marks;
    marks.shown = true;
    marks.pass = pass;
    marks.total = total;
    marks.speed = speed;
    marks.paused = paused;
    return marks;
}

INSTANTIATE_TEST_SUITE_P(
    States, WatchMarksDrawn,
    testing::Values(WatchCase{"StartAtOnce", Marks(0, 400, 1, false), 0, false},
                    WatchCase{"QuarterAtTwice", Marks(100, 400, 2, false), 89, true},
                    WatchCase{"HalfPaused", Marks(200, 400, 1, true), 179, true},
                    WatchCase{"EndAtEightTimes", Marks(400, 400, 8, false), 359, true}),
    CaseName());

TEST(WatchMarksDrawn, SpeedsAndThePauseLookDifferent) {
    std::vector<std::vector<uint16_t>> seen;
    for (const WatchMarks& marks : {Marks(5, 10, 2, false), Marks(5, 10, 4, false),
                                    Marks(5, 10, 8, false), Marks(5, 10, 1, true)}) {
        std::vector<uint16_t> picture(360 * 360, kGround);
        DrawWatchMarks(picture.data(), 360, 360, marks);
        for (const auto& other : seen) EXPECT_NE(picture, other);
        seen.push_back(picture);
    }
}

// The note of a game sent: a panel at the top in the middle, as wide as its text, and the
// whole text written (each note its own picture).
TEST(NoteMark, APanelAtTheTopInTheMiddleAsWideAsItsText) {
    std::vector<std::vector<uint16_t>> seen;
    int previousWidth = 0;
    for (const char* note : {"SENT: #1 LONG", "SENT: #12 TODAY", "SENT: #100 NORMAL"}) {
        std::vector<uint16_t> picture(360 * 360, kGround);
        DrawNoteMark(picture.data(), 360, 360, note);
        const Box box = ChangedBox(picture, 360);
        EXPECT_EQ(box.top, 4) << note;
        EXPECT_NEAR(box.left + box.right, 359, 1) << note;
        EXPECT_LT(box.bottom, 40) << note;
        EXPECT_GT(box.right - box.left, previousWidth) << note;  // the longer, the wider
        previousWidth = box.right - box.left;
        for (const auto& other : seen) EXPECT_NE(picture, other);
        seen.push_back(picture);
    }
}

}  // namespace
