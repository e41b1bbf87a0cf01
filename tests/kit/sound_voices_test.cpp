// Sound effects: loading, voices used in rotation, the sounding state and bad handles.
#include <gtest/gtest.h>

#include "kit/backend.h"
#include "kit/watch_passes.h"
#include "tests/kit/sound_fixture.h"
#include "tests/support/case_name.h"

namespace {

using SoundVoices = StartedKit;

// This is one second at the 8000 one-byte samples a second that MakeWav writes. The tests using it
// never sleep, so they need a sound that does not run out by itself.
constexpr uint32_t kOneSecond = 8000;

TEST_F(SoundVoices, FourthPlayOfThreeVoicesRestartsTheFirst) {
    int32_t sound = LoadWav("a.wav", kOneSecond, 3);
    ASSERT_GT(sound, 0);
    // The turns go to voices 0, 1, 2 and then 0 again, so voice 0 is started twice and starts
    // reads {2, 1, 1}.
    for (int play = 0; play < 4; ++play) EXPECT_EQ(PlaySoundEffect(sound, 1, 1), 0);
    EXPECT_EQ(HeadlessSounds().back().starts, (std::vector<int32_t>{2, 1, 1}));
    EXPECT_EQ(SoundEffectPlaying(sound), 1);
}

TEST_F(SoundVoices, RotationWrapsAfterTheLastVoice) {
    int32_t sound = LoadWav("a.wav", kOneSecond, 2);
    ASSERT_GT(sound, 0);
    // Plays 1, 3 and 5 fall to voice 0, plays 2 and 4 to voice 1.
    for (int play = 0; play < 5; ++play) PlaySoundEffect(sound, 1, 1);
    EXPECT_EQ(HeadlessSounds().back().starts, (std::vector<int32_t>{3, 2}));
}

// In silent passes a play sounds nothing but still takes its turn of the voices.
TEST_F(SoundVoices, SilentPassesSoundNothingAndKeepTheRotation) {
    int32_t sound = LoadWav("a.wav", kOneSecond, 3);
    ASSERT_GT(sound, 0);
    BeginSilentPasses(SongAsked());
    // The silent play returns 0 like a heard one and uses up the turn of voice 0 without starting
    // it. The play after EndSilentPasses therefore goes to voice 1, which gives {0, 1, 0}.
    EXPECT_EQ(PlaySoundEffect(sound, 1, 1), 0);
    EXPECT_EQ(SoundEffectPlaying(sound), 0);
    EndSilentPasses();
    PlaySoundEffect(sound, 1, 1);
    EXPECT_EQ(HeadlessSounds().back().starts, (std::vector<int32_t>{0, 1, 0}));
}

TEST_F(SoundVoices, SilentBeforePlayAndAfterItsLength) {
    int32_t sound = LoadWav("a.wav", 800, 3);  // 100 ms
    ASSERT_GT(sound, 0);
    EXPECT_EQ(SoundEffectPlaying(sound), 0);
    PlaySoundEffect(sound, 1, 1);
    EXPECT_EQ(SoundEffectPlaying(sound), 1);
    // 150 ms outlasts the 100 ms of sound, so the state falls back to 0 without a call that stops
    // it.
    SleepMs(150);
    EXPECT_EQ(SoundEffectPlaying(sound), 0);
}

// starts has one count for each voice, so its size tells how many were made: 25 asked for gives
// 10, and 0 gives 1. back() is the sound loaded last, so each size is checked before the next
// load.
TEST_F(SoundVoices, VoicesAreClampedToTen) {
    int32_t many = LoadWav("a.wav", 800, 25);
    ASSERT_GT(many, 0);
    EXPECT_EQ(HeadlessSounds().back().starts.size(), 10u);
    int32_t none = LoadWav("b.wav", 800, 0);
    ASSERT_GT(none, 0);
    EXPECT_EQ(HeadlessSounds().back().starts.size(), 1u);
}

TEST_F(SoundVoices, MissingFileGivesMinusOne) {
    EXPECT_EQ(LoadSoundFile("sound\\missing.wav", 3), -1);
    // A null path is answered with -1, just as a missing file is.
    EXPECT_EQ(LoadSoundFile(nullptr, 3), -1);
}

TEST_F(SoundVoices, ReleaseStopsAndFreesEverySound) {
    int32_t sound = LoadWav("a.wav", kOneSecond, 3);
    PlaySoundEffect(sound, 1, 1);
    EXPECT_EQ(ReleaseAllSounds(), 0);
    // The headless record outlives the release, so freed can still be read. The handle then gives
    // -1, where a live but silent sound would give 0.
    EXPECT_TRUE(HeadlessSounds().back().freed);
    EXPECT_EQ(SoundEffectPlaying(sound), -1);
}

// Every sound operation given a handle that is not live does nothing and returns -1.
struct BadHandle {
    const char* name;
    int32_t handle;
};

class SoundBadHandle : public StartedKit, public testing::WithParamInterface<BadHandle> {};

TEST_P(SoundBadHandle, EveryOperationRefusesIt) {
    LoadWav("a.wav", 800, 3);  // one live sound beside the bad handle
    int32_t handle = GetParam().handle;
    // The volume comes first and the handle second, unlike in the calls below.
    EXPECT_EQ(SetSoundVolume(51, handle), -1);
    EXPECT_EQ(PlaySoundEffect(handle, 1, 1), -1);
    EXPECT_EQ(SoundEffectPlaying(handle), -1);
    // Counts still at 0 show that no refused play reached the live sound instead.
    EXPECT_EQ(HeadlessSounds().back().starts, (std::vector<int32_t>{0, 0, 0}));
}

// Each case loads a single sound, which is why 2 counts as a handle never given.
INSTANTIATE_TEST_SUITE_P(Handles, SoundBadHandle,
                         testing::Values(BadHandle{"FailedLoad", -1}, BadHandle{"Zero", 0},
                                         BadHandle{"NeverGiven", 2}, BadHandle{"Large", 1 << 20},
                                         BadHandle{"Negative", -7}),
                         CaseName());

TEST_F(SoundVoices, ReleasedHandleIsNoLongerLive) {
    int32_t sound = LoadWav("a.wav", 800, 3);
    ReleaseAllSounds();
    EXPECT_EQ(PlaySoundEffect(sound, 1, 1), -1);
    EXPECT_EQ(SetSoundVolume(10, sound), -1);
}

}  // namespace
