// Wide rows against the reference loop: keyed images drawn as opaque runs and images with
// their own alpha blended sixteen pixels at a time, with the runs cut by the screen's edges
// and by source areas, in every mode, tinted and not.
#include <random>

#include "tests/kit/raster_fixture.h"
#include "tests/support/case_name.h"

namespace raster_test {
namespace {

constexpr int kWidth = 53;  // three lanes of sixteen and a rest of five
constexpr int kHeight = 5;
constexpr int kScreenWidth = 64;  // the image fits at some offsets and is cut at others

struct RunCase {
    const char* name;
    int32_t mode;
    bool keyed;  // key-coloured pixels in runs; otherwise a random alpha per pixel
    bool tinted;
};

const RunCase kRunCases[] = {
    {"none_keyed", BlendNone, true, false},          {"none_keyed_tinted", BlendNone, true, true},
    {"none_alpha", BlendNone, false, false},         {"alpha_keyed", BlendAlpha, true, false},
    {"alpha_keyed_tinted", BlendAlpha, true, true},  {"alpha_alpha", BlendAlpha, false, false},
    {"alpha_alpha_tinted", BlendAlpha, false, true}, {"add_keyed", BlendAdd, true, false},
    {"add_alpha_tinted", BlendAdd, false, true},     {"sub_keyed", BlendSub, true, false},
    {"sub_alpha_tinted", BlendSub, false, true},
};

// Keyed pictures come in runs of key colour and of colours, of random lengths from 1 to 20.
int32_t RandomImage(std::mt19937& random, bool keyed) {
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> runLength(1, 20);
    std::vector<uint8_t> rgba;
    bool key = false;
    int left = 0;
    for (int i = 0; i < kWidth * kHeight; ++i) {
        if (left-- == 0) {
            key = keyed && !key;
            left = runLength(random) - 1;
        }
        const uint32_t rgb = key ? kKey : static_cast<uint32_t>(random()) & 0xFFFFFF;
        const uint8_t alpha = keyed ? 255 : static_cast<uint8_t>(byte(random));
        rgba.insert(rgba.end(), {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                                 static_cast<uint8_t>(rgb), alpha});
    }
    return AddImageFromPixels(kWidth, kHeight, rgba.data());
}

class RunTest : public RasterTest, public testing::WithParamInterface<RunCase> {
protected:
    void SetUp() override { StartScreen(kScreenWidth, 8); }
};

TEST_P(RunTest, WideRowsMatchTheReferenceLoop) {
    std::mt19937 random(23);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> offset(-12, 12);
    for (int round = 0; round < 40; ++round) {
        const int32_t image = RandomImage(random, GetParam().keyed);
        std::vector<uint16_t> start(kScreenWidth * 8);
        for (uint16_t& pixel : start) pixel = static_cast<uint16_t>(random());
        SetBlendState(GetParam().mode, round % 4 == 0 ? 255 : byte(random));
        if (GetParam().tinted) SetTintColor(byte(random), byte(random), byte(random));
        const int x = offset(random), y = offset(random) / 4;
        const int srcX = byte(random) % 9, width = kWidth - srcX - byte(random) % 9;
        const auto draw = [&] {
            std::copy(start.begin(), start.end(), BackBufferTarget());
            ASSERT_EQ(BlitImage(x, y, image, 1), 0);
            ASSERT_EQ(BlitImageRect(x + 3, y + 3, srcX, 1, width, 3, image, 1, 0), 0);
        };
        draw();
        const std::vector<uint16_t> fast = Screen();
        UseReferenceBlending(true);
        draw();
        UseReferenceBlending(false);
        SCOPED_TRACE("round " + std::to_string(round) + " at (" + std::to_string(x) + "," +
                     std::to_string(y) + "), area from " + std::to_string(srcX) + " wide " +
                     std::to_string(width));
        EXPECT_TRUE(ScreenIs(fast));
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, RunTest, testing::ValuesIn(kRunCases), CaseName());

}  // namespace
}  // namespace raster_test
