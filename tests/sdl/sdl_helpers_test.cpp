// The SDL backend's helpers: key map, soundfont check and look-up, voice gain, picture placement,
// the window's scaled picture, the window's starting size and the software OpenGL check.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/kit.h"
#include "kit/sdl/sdl_helpers.h"
#include "tests/kit/sound_files.h"
#include "tests/support/case_name.h"

namespace {

// Compares the results of the SDL helper functions with expected values, mostly held in tables,
// without starting the platform. Each case struct is one row of the suite declared after it, and
// the suite's single test body runs once per row. The soundfont file tests write small files into
// a ScratchDirectory, which must be made before anything is written. The scaled-picture test takes
// its geometry from PlacePicture and its colours from WidenedByHand, so an error in the placement
// itself shows up in the SdlPlacePicture table instead.
struct KeyCase {
    const char* name;
    int scancode;
    // Expected code, with 0 for a scancode that has no counterpart, as the F24 row shows.
    int code;
};

class SdlKeyMap : public testing::TestWithParam<KeyCase> {};

TEST_P(SdlKeyMap, GivesTheDirectInputCode) {
    EXPECT_EQ(DirectInputKeyForScancode(GetParam().scancode), GetParam().code);
}

// A gives its letter code 0x1E here; its second meaning as the left arrow comes from
// ArrowKeyForScancode, a separate look-up.
INSTANTIATE_TEST_SUITE_P(Keys, SdlKeyMap,
                         testing::Values(KeyCase{"Enter", SDL_SCANCODE_RETURN, KeyEnter},
                                         KeyCase{"Space", SDL_SCANCODE_SPACE, KeySpace},
                                         KeyCase{"Up", SDL_SCANCODE_UP, KeyUp},
                                         KeyCase{"Down", SDL_SCANCODE_DOWN, KeyDown},
                                         KeyCase{"Left", SDL_SCANCODE_LEFT, KeyLeft},
                                         KeyCase{"Right", SDL_SCANCODE_RIGHT, KeyRight},
                                         KeyCase{"Escape", SDL_SCANCODE_ESCAPE, 0x01},
                                         KeyCase{"LetterA", SDL_SCANCODE_A, 0x1E},
                                         KeyCase{"LetterZ", SDL_SCANCODE_Z, 0x2C},
                                         KeyCase{"PadEnter", SDL_SCANCODE_KP_ENTER, 0x9C},
                                         KeyCase{"F11", SDL_SCANCODE_F11, 0x57},
                                         KeyCase{"Unmapped", SDL_SCANCODE_F24, 0},
                                         KeyCase{"Unknown", SDL_SCANCODE_UNKNOWN, 0}),
                         CaseName());

// Soundfont files: "RIFF", a size, "sfbk".
struct FontCase {
    const char* name;
    std::string bytes;
    bool soundFont;
};

class SdlSoundFontCheck : public testing::TestWithParam<FontCase> {};

TEST_P(SdlSoundFontCheck, KnowsARealSoundFont) {
    ScratchDirectory scratch;
    ASSERT_TRUE(scratch.Made());
    const std::string& bytes = GetParam().bytes;
    WriteBytes("font.sf2", std::vector<uint8_t>(bytes.begin(), bytes.end()));
    EXPECT_EQ(IsSoundFontFile("font.sf2"), GetParam().soundFont);
}

// The rows with zero bytes pass the length 16 explicitly, because a plain literal would be cut at
// its first zero, after 5 bytes. Wave differs from a soundfont in bytes 8 to 11 and NotRiff in
// byte 3, so both tags have to be checked.
INSTANTIATE_TEST_SUITE_P(
    Files, SdlSoundFontCheck,
    testing::Values(FontCase{"SoundFont", std::string("RIFF\x10\0\0\0sfbkLIST", 16), true},
                    FontCase{"Wave", std::string("RIFF\x10\0\0\0WAVEfmt ", 16), false},
                    FontCase{"NotRiff", std::string("RIFX\x10\0\0\0sfbkLIST", 16), false},
                    FontCase{"TooShort", "RIFF", false}, FontCase{"Empty", "", false}),
    CaseName());

TEST(SdlSoundFont, MissingFileIsNoSoundFont) {
    EXPECT_FALSE(IsSoundFontFile("/no/such/dir/font.sf2"));
}

// The missing file and the 4-byte fake are passed over, and real.sf2 wins although later.sf2 is
// just as valid. With no valid candidate the result is an empty string.
TEST(SdlSoundFont, FirstRealCandidateWins) {
    ScratchDirectory scratch;
    ASSERT_TRUE(scratch.Made());
    std::string font("RIFF\x10\0\0\0sfbkLIST", 16);
    WriteBytes("fake.sf2", {'n', 'o', 'p', 'e'});
    WriteBytes("real.sf2", std::vector<uint8_t>(font.begin(), font.end()));
    WriteBytes("later.sf2", std::vector<uint8_t>(font.begin(), font.end()));
    EXPECT_EQ(FirstSoundFont({"missing.sf2", "fake.sf2", "real.sf2", "later.sf2"}), "real.sf2");
    EXPECT_EQ(FirstSoundFont({"missing.sf2", "fake.sf2"}), "");
}

TEST(SdlSoundFont, SystemLookupStartsWithTheSmallFont) {
    // ASSERT, because front() on an empty list is undefined behaviour.
    ASSERT_FALSE(SystemSoundFontCandidates().empty());
    EXPECT_EQ(SystemSoundFontCandidates().front(), "/usr/share/sounds/sf2/TimGM6mb.sf2");
}

// gain = 10^(att / 2000), volume = round(128 * gain)
struct GainCase {
    const char* name;
    // Hundredths of a decibel: 0 is full volume and -698 is -6.98 dB.
    int attenuation;
    int volume;
};

class SdlVoiceGain : public testing::TestWithParam<GainCase> {};

TEST_P(SdlVoiceGain, FollowsTheDecibels) {
    EXPECT_EQ(AttenuationToMixVolume(GetParam().attenuation), GetParam().volume);
}

// For -698 the gain is 10^-0.349, about 0.448, and 128 times that rounds to 57. A positive value
// such as 500 would give about 228, so it is held at 128, SDL_mixer's highest volume.
INSTANTIATE_TEST_SUITE_P(Attenuations, SdlVoiceGain,
                         testing::Values(GainCase{"Full", 0, 128}, GainCase{"Quiet51", -698, 57},
                                         GainCase{"Half128", -299, 91}, GainCase{"One", -2406, 8},
                                         GainCase{"Silent", -10000, 0},
                                         GainCase{"AboveFullClamped", 500, 128}),
                         CaseName());

struct PlaceCase {
    const char* name;
    int outWidth, outHeight;
    // The corner may be negative when the output is smaller than the picture.
    PictureRect expected;
};

class SdlPlacePicture : public testing::TestWithParam<PlaceCase> {};

TEST_P(SdlPlacePicture, WholeFactorCentredOnBlack) {
    PictureRect got = PlacePicture(GetParam().outWidth, GetParam().outHeight, 360, 360);
    EXPECT_EQ(got.x, GetParam().expected.x);
    EXPECT_EQ(got.y, GetParam().expected.y);
    EXPECT_EQ(got.width, GetParam().expected.width);
    EXPECT_EQ(got.height, GetParam().expected.height);
}

// In 800 by 600 the height allows just factor 1, so the corner is (800-360)/2 = 220 and
// (600-360)/2 = 120. In 1920 by 1080 the factor is 1080/360 = 3 and x is (1920-1080)/2 = 420. At
// 300 by 300 the factor stays 1 and 30 pixels are cut off on each side.
INSTANTIATE_TEST_SUITE_P(Windows, SdlPlacePicture,
                         testing::Values(PlaceCase{"Exact", 360, 360, {0, 0, 360, 360}},
                                         PlaceCase{"Double", 720, 720, {0, 0, 720, 720}},
                                         PlaceCase{"WideNotDouble", 800, 600, {220, 120, 360, 360}},
                                         PlaceCase{"FullHd", 1920, 1080, {420, 0, 1080, 1080}},
                                         PlaceCase{"Smaller", 300, 300, {-30, -30, 360, 360}}),
                         CaseName());

// The window's pixels against a pixel-by-pixel reading of the placement: every target pixel is
// the widened picture pixel under it, or black outside the picture, and the bytes between rows
// stay as they were. A small picture of distinct colours shows any pixel taken from elsewhere.
struct ScaledCase {
    const char* name;
    int targetWidth, targetHeight;
};

class SdlScaledPicture : public testing::TestWithParam<ScaledCase> {};

// Turns a 5-6-5 pixel into 0x00RRGGBB. Filling the low bits with a channel's own top bits makes
// full intensity come out as 255: 31 gives 248 | 7 and 63 gives 252 | 3. Plain shifts would stop
// at 248 and 252.
uint32_t WidenedByHand(uint16_t pixel) {
    const uint32_t red = pixel >> 11, green = pixel >> 5 & 63, blue = pixel & 31;
    return (red << 3 | red >> 2) << 16 | (green << 2 | green >> 4) << 8 | (blue << 3 | blue >> 2);
}

TEST_P(SdlScaledPicture, EveryPixelIsThePictureUnderItOrBlack) {
    constexpr int kWidth = 12, kHeight = 9, kSpare = 3;  // pixels past each row's end
    std::vector<uint16_t> picture(kWidth * kHeight);
    // From one index to the next the value moves by 28403 or 28404 modulo 65536, so neighbouring
    // pixels differ in colour.
    for (size_t i = 0; i < picture.size(); ++i)
        picture[i] = static_cast<uint16_t>(i * 2654435761u >> 7);
    // The formula gives 0 for index 0, which could not be told from the black bands; white makes
    // the corner visible.
    picture[0] = 0xFFFF;
    const int width = GetParam().targetWidth, height = GetParam().targetHeight;
    // The pitch counts bytes, not pixels: a target 12 wide has rows of 15 pixels, or 60 bytes.
    const int pitch = (width + kSpare) * 4;
    std::vector<uint32_t> target(static_cast<size_t>(height) * (width + kSpare), 0xA5A5A5A5u);
    DrawScaledPicture(picture.data(), kWidth, kHeight, reinterpret_cast<uint8_t*>(target.data()),
                      width, height, pitch);
    const PictureRect place = PlacePicture(width, height, kWidth, kHeight);
    // For a target of 40 by 30 the factor is 3 and the picture is 36 wide, starting at x = 2.
    // Target column 5 is then px 3, which is picture column 1.
    const int factor = place.width / kWidth;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width + kSpare; ++x) {
            const int px = x - place.x, py = y - place.y;
            uint32_t expected = 0;
            // The spare columns must be tested first. On the 7-wide target the 12-wide picture
            // overhangs the edge, so these columns also lie inside its rectangle and would
            // otherwise be expected to hold its colours.
            if (x >= width)
                expected = 0xA5A5A5A5u;
            else if (px >= 0 && py >= 0 && px < place.width && py < place.height)
                expected = WidenedByHand(picture[py / factor * kWidth + px / factor]);
            // ASSERT stops at the first wrong pixel, so a shifted picture gives one message and
            // not hundreds.
            ASSERT_EQ(target[static_cast<size_t>(y) * (width + kSpare) + x], expected)
                << "at " << x << ", " << y;
        }
    }
}

// NarrowerOnly mixes both edge cases: at 10 by 20 the picture is cropped left and right, yet has
// black bands above and below.
INSTANTIATE_TEST_SUITE_P(Targets, SdlScaledPicture,
                         testing::Values(ScaledCase{"Exact", 12, 9}, ScaledCase{"Double", 24, 18},
                                         ScaledCase{"TripleWithBands", 40, 30},
                                         ScaledCase{"WiderThanTall", 50, 20},
                                         ScaledCase{"TallerThanWide", 13, 40},
                                         ScaledCase{"Smaller", 7, 5},
                                         ScaledCase{"NarrowerOnly", 10, 20}),
                         CaseName());

// All 65,536 colours, once shown at their size and once doubled.
TEST(SdlScaledPicture, EveryColourWidensByRepeatingItsTopBits) {
    std::vector<uint16_t> picture(256 * 256);
    // 256 * 256 pixels match the 65,536 values of 16 bits, so the index itself serves as the
    // colour.
    for (size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<uint16_t>(i);
    for (int factor : {1, 2}) {
        const int side = 256 * factor;
        std::vector<uint32_t> target(static_cast<size_t>(side) * side);
        DrawScaledPicture(picture.data(), 256, 256, reinterpret_cast<uint8_t*>(target.data()), side,
                          side, side * 4);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                ASSERT_EQ(target[static_cast<size_t>(y) * side + x],
                          WidenedByHand(picture[y / factor * 256 + x / factor]))
                    << "factor " << factor << " at " << x << ", " << y;
    }
}

// SDL_SOUNDFONTS comes first, in its own order, then the kit's own places.
struct FontListCase {
    const char* name;
    // May be null, which stands for a variable that is not set.
    const char* list;
    std::vector<std::string> first;
};

class SdlSoundFontList : public testing::TestWithParam<FontListCase> {};

TEST_P(SdlSoundFontList, PutsThePlayersListFirst) {
    std::vector<std::string> got = SoundFontCandidates(GetParam().list);
    std::vector<std::string> expected = GetParam().first;
    // begin() and end() come from two separate calls, so SystemSoundFontCandidates has to return a
    // reference to one lasting list; copies would give iterators of different containers.
    expected.insert(expected.end(), SystemSoundFontCandidates().begin(),
                    SystemSoundFontCandidates().end());
    EXPECT_EQ(got, expected);
}

// Colons and semicolons both separate entries. The last row splits into five pieces, three of them
// empty, and two paths remain.
INSTANTIATE_TEST_SUITE_P(
    Lists, SdlSoundFontList,
    testing::Values(FontListCase{"Unset", nullptr, {}}, FontListCase{"Empty", "", {}},
                    FontListCase{"One", "/a/b.sf2", {"/a/b.sf2"}},
                    FontListCase{"Colons", "/a.sf2:/b.sf3", {"/a.sf2", "/b.sf3"}},
                    FontListCase{"Semicolons", "/a.sf2;/b.sf3", {"/a.sf2", "/b.sf3"}},
                    FontListCase{"EmptyEntriesSkipped", ":/a.sf2::/b.sf3:", {"/a.sf2", "/b.sf3"}}),
    CaseName());

struct ScaleCase {
    const char* name;
    int usableWidth, usableHeight;
    int scale;
};

class SdlWindowScale : public testing::TestWithParam<ScaleCase> {};

TEST_P(SdlWindowScale, LargestWholeFactorThatFitsComfortably) {
    EXPECT_EQ(WindowScale(GetParam().usableWidth, GetParam().usableHeight, 360, 360),
              GetParam().scale);
}

// The rows agree with one step per 400 usable pixels of the shorter side, which leaves a margin
// around the 360-pixel picture: 799 gives 1, 800 gives 2 and 1400 gives 3. Below 400 the scale
// stays at 1, even if the window does not fit.
INSTANTIATE_TEST_SUITE_P(
    Desktops, SdlWindowScale,
    testing::Values(ScaleCase{"Vga", 640, 480, 1}, ScaleCase{"TooSmallStillOne", 300, 200, 1},
                    ScaleCase{"FullHdWithPanel", 1920, 1050, 2}, ScaleCase{"FullHd", 1920, 1080, 2},
                    ScaleCase{"JustNotDouble", 799, 799, 1}, ScaleCase{"JustDouble", 800, 800, 2},
                    ScaleCase{"Qhd", 2560, 1400, 3}, ScaleCase{"Uhd", 3840, 2110, 5},
                    ScaleCase{"Portrait", 1080, 1900, 2}),
    CaseName());

struct GlNameCase {
    const char* name;
    const char* renderer;
    bool software;
};

class SdlSoftwareGl : public testing::TestWithParam<GlNameCase> {};

TEST_P(SdlSoftwareGl, KnowsTheProcessorDrawnOnes) {
    EXPECT_EQ(IsSoftwareOpenGlName(GetParam().renderer), GetParam().software);
}

// The Radeon row names LLVM and the Intel row names Mesa, though both are hardware, so neither
// word alone may decide. The software rows are told by llvmpipe, softpipe, swrast or Software
// Rasterizer.
INSTANTIATE_TEST_SUITE_P(
    Names, SdlSoftwareGl,
    testing::Values(GlNameCase{"Llvmpipe", "llvmpipe (LLVM 15.0.6, 256 bits)", true},
                    GlNameCase{"Softpipe", "softpipe", true},
                    GlNameCase{"OldSwrast", "Mesa X11 swrast", true},
                    GlNameCase{"MesaOldSoftware", "Software Rasterizer", true},
                    GlNameCase{"Intel", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
                    GlNameCase{"Nvidia", "NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
                    GlNameCase{"Radeon", "AMD Radeon RX 580 (polaris10, LLVM 15.0.6, DRM 3.49)",
                               false}),
    CaseName());

}  // namespace
