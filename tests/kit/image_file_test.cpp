// Loading pictures through the file layer: PNG colour types, paths with backslashes, missing
// and broken files, and strips of cells.
#include <png.h>

#include <filesystem>
#include <fstream>

#include "tests/kit/raster_fixture.h"
#include "tests/kit/sound_files.h"
#include "tests/support/case_name.h"

namespace raster_test {
namespace {

namespace fs = std::filesystem;

// Writes pixels (channels per pixel given by format) as pics/<name> with libpng.
void WritePng(const std::string& name, int width, int height, uint32_t format,
              const std::vector<uint8_t>& pixels) {
    // libpng's simplified interface needs the struct zeroed and its version set before use.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = format;
    // The stride of 0 means tightly packed rows. A failed ASSERT leaves this helper but not the
    // test that called it, so the test goes on and fails again at its load.
    ASSERT_TRUE(
        png_image_write_to_file(&image, ("pics/" + name).c_str(), 0, pixels.data(), 0, nullptr))
        << image.message;
}

// Each test runs in a fresh temporary directory holding a "pics" folder.
class ImageFileTest : public RasterTest {
protected:
    // scratch_ is built with the fixture, before SetUp runs, so the relative "pics" is made inside
    // the scratch directory.
    void SetUp() override {
        RasterTest::SetUp();
        ASSERT_TRUE(scratch_.Made());
        fs::create_directory("pics");
    }

    static std::vector<uint8_t> ReadBytes(const std::string& name) {
        // A file that cannot be opened gives an empty vector, not an error.
        std::ifstream in("pics/" + name, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }

    static void WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::ofstream out("pics/" + name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }

    // Must live as long as the fixture, since the tests name their files relative to this
    // directory.
    ScratchDirectory scratch_;
};

// A 4 x 2 RGB picture: key green, red, blue, white / grey levels.
const std::vector<uint32_t> kPicture = {kKey,
                                        0xFF0000,
                                        0x0000FF,
                                        0xFFFFFF,
                                        FromLevels(4, 8, 12),
                                        FromLevels(8, 16, 24),
                                        FromLevels(12, 24, 4),
                                        FromLevels(16, 32, 0)};

// Unpacks 0xRRGGBB values into the red, green, blue byte order that PNG_FORMAT_RGB expects.
std::vector<uint8_t> RgbBytes(const std::vector<uint32_t>& rgb) {
    std::vector<uint8_t> bytes;
    for (uint32_t c : rgb) {
        bytes.insert(bytes.end(), {static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8),
                                   static_cast<uint8_t>(c)});
    }
    return bytes;
}

// The picture drawn keyed at (0, 0) on the black 4 x 4 screen.
std::vector<uint16_t> PictureOnScreen() {
    // The first entry is the key pixel, which a keyed draw leaves out, so the black screen shows
    // there.
    return {0,
            Levels(31, 0, 0),
            Levels(0, 0, 31),
            Levels(31, 63, 31),
            Levels(4, 8, 12),
            Levels(8, 16, 24),
            Levels(12, 24, 4),
            Levels(16, 32, 0),
            0,
            0,
            0,
            0,
            0,
            0,
            0,
            0};
}

TEST_F(ImageFileTest, LoadsAnRgbPictureGivenWithBackslashes) {
    WritePng("picture.png", 4, 2, PNG_FORMAT_RGB, RgbBytes(kPicture));
    const int32_t image = LoadImageFile("pics\\picture.png");
    ASSERT_GT(image, 0);
    ASSERT_EQ(BlitImage(0, 0, image, 1), 0);
    EXPECT_TRUE(ScreenIs(PictureOnScreen()));
}

TEST_F(ImageFileTest, AlphaChannelHidesWhereZeroAndTheKeyStillApplies) {
    std::vector<uint8_t> rgba = ToRgba(kPicture);
    // Pixel 1's alpha is byte 7. Pixel 0 must still vanish through the key, so expected[0] stays 0
    // as well.
    rgba[1 * 4 + 3] = 0;  // the red pixel fully see-through
    WritePng("alpha.png", 4, 2, PNG_FORMAT_RGBA, rgba);
    const int32_t image = LoadImageFile("pics\\alpha.png");
    ASSERT_GT(image, 0);
    BlitImage(0, 0, image, 1);
    std::vector<uint16_t> expected = PictureOnScreen();
    expected[1] = 0;
    EXPECT_TRUE(ScreenIs(expected));
}

TEST_F(ImageFileTest, LoadsAGreyPicture) {
    WritePng("grey.png", 2, 1, PNG_FORMAT_GRAY, {0, 255});
    const int32_t image = LoadImageFile("pics\\grey.png");
    ASSERT_GT(image, 0);
    BlitImage(2, 3, image, 1);
    std::vector<uint16_t> expected(16, 0);
    // Drawn at (2, 3), the white second pixel lands at (3, 3), index 15. The first pixel is black
    // and cannot be told from the screen.
    expected[3 * 4 + 3] = Levels(31, 63, 31);
    EXPECT_TRUE(ScreenIs(expected));
}

// make receives the bytes of a valid PNG and returns the broken version. It is a plain function
// pointer, so the lambdas in the table cannot capture anything.
struct BrokenCase {
    const char* name;
    std::vector<uint8_t> (*make)(const std::vector<uint8_t>& good);
};

const BrokenCase kBrokenCases[] = {
    {"empty", [](const std::vector<uint8_t>&) { return std::vector<uint8_t>{}; }},
    {"not_a_png",
     [](const std::vector<uint8_t>&) {
         return std::vector<uint8_t>{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0};
     }},
    {"signature_only",
     [](const std::vector<uint8_t>& good) {
         // A PNG signature is 8 bytes long, so the file passes for a PNG but holds no chunk.
         return std::vector<uint8_t>(good.begin(), good.begin() + 8);
     }},
    {"cut_in_half",
     [](const std::vector<uint8_t>& good) {
         return std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2);
     }},
    {"image_data_damaged",
     [](const std::vector<uint8_t>& good) {
         std::vector<uint8_t> bad = good;
         // Leaves the signature and the IHDR chunk (8 + 25 = 33 bytes) whole, as well as the last
         // 16 bytes: the CRC of the last image data chunk and the 12-byte IEND. The header still
         // reads well, so the failure has to be noticed later, while decoding.
         for (size_t i = 45; i < bad.size() - 16; ++i) bad[i] ^= 0x5A;
         return bad;
     }},
};

// WithParamInterface adds just the parameter; TestWithParam would bring in a second testing::Test
// base beside the fixture's.
class BrokenFileTest : public ImageFileTest, public testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenFileTest, GivesMinusOneAndNoImage) {
    WritePng("good.png", 4, 2, PNG_FORMAT_RGB, RgbBytes(kPicture));
    WriteBytes("bad.png", GetParam().make(ReadBytes("good.png")));
    EXPECT_EQ(LoadImageFile("pics\\bad.png"), -1);
    // 77 is a marker: a strip load that fails must leave the caller's handles as they were.
    int32_t cells[2] = {77, 77};
    EXPECT_EQ(LoadImageStrip("pics\\bad.png", 2, 2, 1, 2, 2, cells), -1);
    EXPECT_EQ(cells[0], 77);
    EXPECT_EQ(cells[1], 77);
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenFileTest, testing::ValuesIn(kBrokenCases), CaseName());

TEST_F(ImageFileTest, MissingFileGivesMinusOne) {
    EXPECT_EQ(LoadImageFile("pics\\missing.png"), -1);
    EXPECT_EQ(LoadImageFile(nullptr), -1);
}

// A 6 x 4 strip picture of 2 x 2 cells, 3 across and 2 down; cell k is filled with red level
// 3 + 4k.
void WriteStrip(const std::string& name) {
    std::vector<uint32_t> rgb;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) {
            // The pixel at (4, 2) belongs to cell 4 / 2 + 3 * (2 / 2) = 5, with red level 3 + 4 *
            // 5 = 23. The levels start at 3 so that cell 0 also stands out from the black screen,
            // and they stay below the five-bit limit of 31.
            const uint32_t cell = static_cast<uint32_t>(x / 2 + 3 * (y / 2));
            rgb.push_back(FromLevels(3 + 4 * cell, 0, 0));
        }
    }
    WritePng(name, 6, 4, PNG_FORMAT_RGB, RgbBytes(rgb));
}

TEST_F(ImageFileTest, StripCellsAreTakenRowByRowAndDrawnAsWholeImages) {
    WriteStrip("strip.png");
    int32_t cells[6] = {77, 77, 77, 77, 77, 77};
    ASSERT_EQ(LoadImageStrip("pics\\strip.png", 5, 3, 2, 2, 2, cells), 0);
    // Five cells are asked of a grid of six, so the sixth handle must stay untouched.
    EXPECT_EQ(cells[5], 77);
    for (int k = 0; k < 5; ++k) {
        // Without the clear, the previous cell would remain on the screen and could hide a draw
        // that did nothing.
        ClearBackBuffer();
        ASSERT_EQ(BlitImage(1, 1, cells[k], 1), 0) << "cell " << k;
        const uint16_t c = Levels(3 + 4 * k, 0, 0);
        // A 2 x 2 image at (1, 1) covers indices 5, 6, 9 and 10. The black border shows that the
        // handle draws its own cell and nothing of its neighbours in the strip.
        EXPECT_TRUE(ScreenIs({0, 0, 0, 0, 0, c, c, 0, 0, c, c, 0, 0, 0, 0, 0})) << "cell " << k;
    }
}

struct StripCase {
    const char* name;
    const char* path;
    int32_t count, across, down, cellWidth, cellHeight;
};

class BadStripTest : public ImageFileTest, public testing::WithParamInterface<StripCase> {};

TEST_P(BadStripTest, GivesMinusOneAndWritesNoHandle) {
    WriteStrip("strip.png");
    const StripCase& c = GetParam();
    // Eight places are enough for the largest count in the table, 7, so a wrong write would show
    // up as a changed marker.
    int32_t cells[8] = {77, 77, 77, 77, 77, 77, 77, 77};
    EXPECT_EQ(LoadImageStrip(c.path, c.count, c.across, c.down, c.cellWidth, c.cellHeight, cells),
              -1);
    for (int32_t handle : cells) EXPECT_EQ(handle, 77);
}

// The strip is 6 x 4 pixels. Seven cells exceed the 3 * 2 = 6 of the grid; four across need 4 * 2
// = 8 pixels of width; three down need 3 * 2 = 6 of height. A count of 0 and a cell width of 0 are
// errors too, not empty successes.
INSTANTIATE_TEST_SUITE_P(
    Strips, BadStripTest,
    testing::Values(StripCase{"missing_file", "pics\\none.png", 2, 2, 1, 2, 2},
                    StripCase{"more_cells_than_grid", "pics\\strip.png", 7, 3, 2, 2, 2},
                    StripCase{"grid_wider_than_picture", "pics\\strip.png", 4, 4, 1, 2, 2},
                    StripCase{"grid_taller_than_picture", "pics\\strip.png", 3, 1, 3, 2, 2},
                    StripCase{"no_cells", "pics\\strip.png", 0, 3, 2, 2, 2},
                    StripCase{"empty_cell", "pics\\strip.png", 2, 3, 2, 0, 2}),
    CaseName());

TEST_F(ImageFileTest, StripWithoutHandleArrayGivesMinusOne) {
    WriteStrip("strip.png");
    // The file and the grid are good here, so the missing array alone causes the refusal.
    EXPECT_EQ(LoadImageStrip("pics\\strip.png", 2, 2, 1, 2, 2, nullptr), -1);
}

}  // namespace
}  // namespace raster_test
