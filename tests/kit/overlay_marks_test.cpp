// The pause, focus and sound marks laid over a picture: the dimming arithmetic, where each mark goes,
// that nothing outside a mark changes, and that a picture smaller than a mark clips it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/overlay_marks.h"
#include "kit/raster_span.h"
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
    for (size_t i = 20 * 20; i < buffer.size(); ++i) EXPECT_EQ(buffer[i], kGround) << i;
}

}  // namespace
