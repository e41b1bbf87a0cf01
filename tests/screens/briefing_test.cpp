// The briefing: the heading's alpha frame by frame, the fixed 110 frames that no key shortens,
// and the cleared buffer that play's first frame is drawn on.
#include <gtest/gtest.h>

#include <algorithm>

#include "kit/back_buffer.h"
#include "kit/kit.h"
#include "screens/screens.h"
#include "tests/screens/screen_fixture.h"

namespace {

// Follows the briefing by its frame counter: the heading fades in, holds and fades out, and play
// takes over in frame 110. Most tests start the scene and run whole frames, reading scene,
// fadeCounter and blinkAlpha from game. The two buffer tests jump to the end instead: they set
// fadeCounter, paint the buffer white and call UpdateBriefing once.
class BriefingTest : public ScreenTest {};

struct AlphaCase {
    int32_t frame;
    int32_t alpha;
};

class BriefingAlphaTest : public BriefingTest, public testing::WithParamInterface<AlphaCase> {};

TEST_P(BriefingAlphaTest, HeadingHasItsAlphaInTheFrame) {
    Start(SceneBriefing);
    RunFrames(GetParam().frame);
    EXPECT_EQ(game.scene, SceneBriefing);
    EXPECT_EQ(game.fadeCounter, GetParam().frame);
    EXPECT_EQ(game.blinkAlpha, GetParam().alpha);
}

// The alpha rises by 6 a frame: 252 in frame 42, then 255 where 258 would overshoot. It holds
// until frame 63 and falls by 6 again, so frame 105 has 255 - 42 * 6 = 3 and frame 106 stops at 0.
// Frame 109 is the last one before play.
INSTANTIATE_TEST_SUITE_P(Frames, BriefingAlphaTest,
                         testing::Values(AlphaCase{1, 6}, AlphaCase{42, 252}, AlphaCase{43, 255},
                                         AlphaCase{63, 255}, AlphaCase{64, 249}, AlphaCase{105, 3},
                                         AlphaCase{106, 0}, AlphaCase{109, 0}),
                         [](const auto& info) {
                             return "Frame" + std::to_string(info.param.frame);
                         });

struct KeysCase {
    const char* name;
    std::vector<int32_t> keys;
};

class BriefingKeysTest : public BriefingTest, public testing::WithParamInterface<KeysCase> {};

TEST_P(BriefingKeysTest, PlayBeginsInFrame110Whatever) {
    // The keys are down from the first frame to the last, so a key read anywhere in the briefing
    // would show as an early change of scene or as a sound.
    Start(SceneBriefing, {Hold(1, 110, GetParam().keys)});
    RunFrames(109);
    EXPECT_EQ(game.scene, SceneBriefing);
    RunFrames(1);
    EXPECT_EQ(game.scene, ScenePlay);
    EXPECT_EQ(game.fadeCounter, 0);
    EXPECT_EQ(game.blinkAlpha, 0);
    // The briefing makes no sound or music call either, not even as play begins.
    EXPECT_EQ(Calls(1, 110), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Keys, BriefingKeysTest,
                         testing::Values(KeysCase{"NoKey", {}}, KeysCase{"Enter", {KeyEnter}},
                                         KeysCase{"Space", {KeySpace}},
                                         KeysCase{"Arrows", {KeyUp, KeyDown, KeyLeft, KeyRight}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BriefingTest, LastFrameLeavesAnEmptyBuffer) {
    Start(SceneBriefing);
    // Makes the next update the 110th frame.
    game.fadeCounter = 109;
    // White paint makes the clearing visible; an untouched buffer might be black anyway.
    FillBox(0, 0, 360, 360, PackColor(255, 255, 255), 1);
    UpdateBriefing();
    const uint16_t* pixels = BackBufferPixels();
    int32_t count = BackBufferWidth() * BackBufferHeight();
    EXPECT_EQ(game.scene, ScenePlay);
    EXPECT_TRUE(std::all_of(pixels, pixels + count, [](uint16_t pixel) { return pixel == 0; }));
}

TEST_F(BriefingTest, EarlierFramesKeepWhatIsDrawn) {
    Start(SceneBriefing);
    // One frame earlier than in the test above, so the update must leave the white pixels alone.
    game.fadeCounter = 108;
    FillBox(0, 0, 360, 360, PackColor(255, 255, 255), 1);
    UpdateBriefing();
    EXPECT_EQ(game.scene, SceneBriefing);
    EXPECT_EQ(BackBufferPixels()[0], 0xFFFF);
}

}  // namespace
