// Music: a song read whole and handed to the sequencer, the fallback to a one-voice looping
// sound when the sequencer refuses it, halting, and the calls the trace sees.
#include <gtest/gtest.h>

#include "kit/backend.h"
#include "kit/watch_passes.h"
#include "tests/kit/sound_fixture.h"

namespace {

class Music : public StartedKit {
protected:
    void SetUp() override {
        StartedKit::SetUp();
        std::filesystem::create_directory("bgm");
        WriteBytes("bgm/song.mid", MakeMidi());
    }
};

TEST_F(Music, SongGoesToTheSequencer) {
    EXPECT_EQ(StartMusic("bgm\\song.mid", 3), 0);
    EXPECT_TRUE(HeadlessSongPlaying());
    EXPECT_EQ(HeadlessSongsStarted(), 1);
}

TEST_F(Music, UnreadableFilePlaysNothing) {
    ASSERT_EQ(StartMusic("bgm\\song.mid", 3), 0);
    EXPECT_EQ(StartMusic("bgm\\missing.mid", 3), -1);
    EXPECT_FALSE(HeadlessSongPlaying());  // the song before it was stopped all the same
}

TEST_F(Music, SequencerRefusalFallsBackToALoopingSound) {
    WriteBytes("bgm/notmidi.mid", MakeWav(8000));
    size_t soundsBefore = HeadlessSounds().size();
    EXPECT_EQ(StartMusic("bgm\\notmidi.mid", 3), 0);
    ASSERT_EQ(HeadlessSounds().size(), soundsBefore + 1);
    EXPECT_EQ(HeadlessSounds().back().starts, (std::vector<int32_t>{1}));
    EXPECT_EQ(HaltMusic(), 0);
    EXPECT_TRUE(HeadlessSounds().back().freed);
}

// The stand-in sound plays on after its one second, at full volume, until the music changes.
TEST_F(Music, StandInLoopsPastItsEndAtFullVolume) {
    WriteBytes("bgm/notmidi.mid", MakeWav(8000));
    ASSERT_EQ(StartMusic("bgm\\notmidi.mid", 3), 0);
    const int standIn = static_cast<int>(HeadlessSounds().size()) - 1;
    SleepMs(2500);
    EXPECT_TRUE(BackendVoiceSounding(standIn, 0));
    EXPECT_EQ(HeadlessSounds().back().attenuation, (std::vector<int32_t>{0}));
    ASSERT_EQ(StartMusic("bgm\\song.mid", 3), 0);
    EXPECT_FALSE(BackendVoiceSounding(standIn, 0));
}

TEST_F(Music, NeitherSequencerNorSoundGivesMinusOne) {
    WriteBytes("bgm/noise.mid", {1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_EQ(StartMusic("bgm\\noise.mid", 3), -1);
}

TEST_F(Music, StartingAgainReplacesTheSong) {
    StartMusic("bgm\\song.mid", 3);
    int32_t haltsBefore = HeadlessSongHalts();
    EXPECT_EQ(StartMusic("bgm\\song.mid", 3), 0);
    EXPECT_EQ(HeadlessSongHalts(), haltsBefore + 1);
    EXPECT_EQ(HeadlessSongsStarted(), 2);
}

TEST_F(Music, HaltStopsAndIsHarmlessWithoutMusic) {
    EXPECT_EQ(HaltMusic(), 0);
    StartMusic("bgm\\song.mid", 3);
    EXPECT_EQ(HaltMusic(), 0);
    EXPECT_FALSE(HeadlessSongPlaying());
}

TEST_F(Music, TraceSeesEveryCallAsGiven) {
    int32_t sound = LoadWav("a.wav", 800, 3);
    StartMusic("bgm\\missing.mid", 3);
    PlaySoundEffect(sound, 1, 1);
    PlaySoundEffect(-1, 1, 1);
    HaltMusic();
    const std::vector<HeadlessCall>& calls = HeadlessCalls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].kind, HeadlessCallKind::StartMusic);
    EXPECT_EQ(calls[0].path, "bgm\\missing.mid");
    EXPECT_EQ(calls[1].kind, HeadlessCallKind::PlaySound);
    EXPECT_EQ(calls[1].sound, sound);
    EXPECT_EQ(calls[2].sound, -1);
    EXPECT_EQ(calls[3].kind, HeadlessCallKind::HaltMusic);
}

// Silent passes (a watched replay going back) start no song; the song asked for last is started
// as they end, unless it is the one sounding, which plays on.
TEST_F(Music, SilentPassesStartTheLastSongAskedOnlyAtTheirEnd) {
    WriteBytes("bgm/other.mid", MakeMidi());
    ASSERT_EQ(StartMusic("bgm\\song.mid", 3), 0);
    const SongRequest before = SongAsked();
    EXPECT_EQ(before.path, "bgm\\song.mid");
    BeginSilentPasses(before);
    EXPECT_EQ(StartMusic("bgm\\other.mid", 3), 0);
    EXPECT_EQ(HaltMusic(), 0);
    EXPECT_EQ(StartMusic("bgm\\other.mid", 3), 0);
    EXPECT_EQ(HeadlessSongsStarted(), 1);
    EXPECT_EQ(HeadlessSongHalts(), 0);
    EndSilentPasses();
    EXPECT_EQ(HeadlessSongsStarted(), 2);
    EXPECT_EQ(SongAsked().path, "bgm\\other.mid");
}

TEST_F(Music, TheSongSoundingPlaysOnAfterSilentPasses) {
    ASSERT_EQ(StartMusic("bgm\\song.mid", 3), 0);
    BeginSilentPasses(SongAsked());
    StartMusic("bgm\\song.mid", 3);
    EndSilentPasses();
    EXPECT_EQ(HeadlessSongsStarted(), 1);
    EXPECT_TRUE(HeadlessSongPlaying());
    BeginSilentPasses(SongAsked());
    HaltMusic();
    EndSilentPasses();
    EXPECT_FALSE(HeadlessSongPlaying());
}

}  // namespace
