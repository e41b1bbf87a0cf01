// The volume rule: 0..255 to hundredths of a decibel, applied to every voice now and later.
#include <gtest/gtest.h>

#include "kit/audio_internal.h"
#include "tests/kit/sound_fixture.h"
#include "tests/support/case_name.h"

namespace {

// Checks the volume rule by itself and then through loaded sounds. The table calls
// VolumeToAttenuation directly and needs no started kit. The SoundVolume tests load a file, set a
// volume or leave it alone, and read back the attenuation the headless kit recorded for each
// voice.
struct VolumeCase {
    const char* name;
    int32_t volume;
    int32_t attenuation;
};

class VolumeRule : public testing::TestWithParam<VolumeCase> {};

TEST_P(VolumeRule, GivesTheAttenuation) {
    EXPECT_EQ(VolumeToAttenuation(GetParam().volume), GetParam().attenuation);
}

// 1000 * log10(v / 255), cut toward zero.
INSTANTIATE_TEST_SUITE_P(
    Volumes, VolumeRule,
    testing::Values(VolumeCase{"Zero", 0, -10000}, VolumeCase{"Negative", -5, -10000},
                    VolumeCase{"One", 1, -2406}, VolumeCase{"Quiet51", 51, -698},
                    VolumeCase{"Half128", 128, -299}, VolumeCase{"Almost254", 254, -1},
                    VolumeCase{"Full255", 255, 0}, VolumeCase{"Above300", 300, 0},
                    VolumeCase{"Huge", 1 << 30, 0}),
    CaseName());

using SoundVolume = StartedKit;

TEST_F(SoundVolume, ReachesEveryVoiceAtOnce) {
    int32_t sound = LoadWav("a.wav", 800, 3);
    ASSERT_GT(sound, 0);
    // 51 / 255 is 0.2, and 1000 * log10(0.2) is about -698.97, cut to -698. All three voices hold
    // it before a single play.
    EXPECT_EQ(SetSoundVolume(51, sound), 0);
    EXPECT_EQ(HeadlessSounds().back().attenuation, (std::vector<int32_t>{-698, -698, -698}));
}

TEST_F(SoundVolume, HoldsForLaterPlays) {
    int32_t sound = LoadWav("a.wav", 800, 2);
    ASSERT_GT(sound, 0);
    SetSoundVolume(0, sound);
    PlaySoundEffect(sound, 1, 1);
    PlaySoundEffect(sound, 1, 1);
    EXPECT_EQ(HeadlessSounds().back().attenuation, (std::vector<int32_t>{-10000, -10000}));
    SetSoundVolume(255, sound);
    // With two voices the third play comes round to voice 0, so entry 0 is the one checked.
    PlaySoundEffect(sound, 1, 1);
    EXPECT_EQ(HeadlessSounds().back().attenuation[0], 0);
}

// Without a SetSoundVolume call the attenuation is 0, the same as volume 255 gives.
TEST_F(SoundVolume, NeverSetPlaysAtFullVolume) {
    int32_t sound = LoadWav("a.wav", 800, 1);
    ASSERT_GT(sound, 0);
    PlaySoundEffect(sound, 1, 1);
    EXPECT_EQ(HeadlessSounds().back().attenuation[0], 0);
}

}  // namespace
