// Sounds and music through SDL2_mixer on the dummy audio driver: loads succeed, voices sound,
// a MIDI song goes to the synthesizer and a looping song starts again after its end.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <string>

#include "kit/sdl/sdl_helpers.h"
#include "tests/sdl/sdl_fixture.h"

namespace {

class SdlAudio : public SdlKit {
protected:
    // The soundfont loads beside the game's start; most cases begin once it has.
    void SetUp() override {
        SdlKit::SetUp();
        std::filesystem::create_directory("sound");
        std::filesystem::create_directory("bgm");
        WriteBytes("sound/a.wav", MakeWav(8000));
        WriteBytes("bgm/song.mid", MakeMidi());
        WaitForSoundFont();
    }

    // Pumps events until the song was started `starts` times in all; false after 10 s.
    static bool PumpUntilSongStarts(int starts) {
        for (int wait = 0; wait < 1000 && SongStartsSoFar() < starts; ++wait) {
            PumpEvents();
            SDL_Delay(10);
        }
        return SongStartsSoFar() >= starts;
    }
};

TEST_F(SdlAudio, SoundLoadsPlaysAndStops) {
    int32_t sound = LoadSoundFile("sound\\a.wav", 3);
    ASSERT_GT(sound, 0);
    EXPECT_EQ(SetSoundVolume(51, sound), 0);
    EXPECT_EQ(PlaySoundEffect(sound, 1, 1), 0);
    EXPECT_EQ(SoundEffectPlaying(sound), 1);
    // The first sound owns the first three channels; -6.98 dB is a gain of 57 of 128 on each.
    for (int channel = 0; channel < 3; ++channel) EXPECT_EQ(Mix_Volume(channel, -1), 57);
    EXPECT_EQ(ReleaseAllSounds(), 0);
    EXPECT_EQ(SoundEffectPlaying(sound), -1);
}

TEST_F(SdlAudio, BrokenWavIsRefused) {
    WriteBytes("sound/broken.wav", {'R', 'I', 'F', 'F', 0, 0});
    EXPECT_EQ(LoadSoundFile("sound\\broken.wav", 3), -1);
}

TEST_F(SdlAudio, MidiSongPlaysOnTheSequencer) {
    ASSERT_EQ(StartMusic("bgm\\song.mid", 3), 0);
    EXPECT_EQ(SongPlaying(), 1);
    EXPECT_EQ(LoadedSoundFont(), FirstSoundFont(SystemSoundFontCandidates()));
    EXPECT_EQ(HaltMusic(), 0);
    EXPECT_EQ(SongPlaying(), 0);
}

// The loudest sample the mixer has put out since it was reset; written on the audio thread.
std::atomic<int> loudestSample{0};

void MeasureOutput(void*, Uint8* stream, int length) {
    const float* samples = reinterpret_cast<const float*>(stream);
    for (int i = 0; i < length / 4; ++i) {
        int level = static_cast<int>(std::fabs(samples[i]) * 32768);
        if (level > loudestSample.load()) loudestSample = level;
    }
}

// A wrong or late soundfont loads the song fine and plays silence: the note must be heard.
TEST_F(SdlAudio, MidiSongIsAudible) {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    ASSERT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 1);
    ASSERT_EQ(format, AUDIO_F32SYS);
    loudestSample = 0;
    Mix_SetPostMix(MeasureOutput, nullptr);
    ASSERT_EQ(StartMusic("bgm\\song.mid", 3), 0);
    for (int wait = 0; wait < 300 && loudestSample.load() < 1000; ++wait) SDL_Delay(10);
    Mix_SetPostMix(nullptr, nullptr);
    EXPECT_GE(loudestSample.load(), 1000);
}

TEST_F(SdlAudio, LoopingSongStartsAgainAfterItsEnd) {
    int before = SongStartsSoFar();
    ASSERT_EQ(StartMusic("bgm\\song.mid", 3), 0);
    EXPECT_TRUE(PumpUntilSongStarts(before + 2));
    EXPECT_EQ(SongPlaying(), 1);
}

// The game starts its first song at once; it plays once the soundfont is in, and one halted
// meanwhile never starts. Each case restarts the kit so the soundfont is still loading.
TEST_F(SdlAudio, SongAskedForWhileTheSoundFontLoadsStartsOnceItHas) {
    for (bool halted : {false, true}) {
        PlatformShutdown();
        ASSERT_EQ(PlatformStart(), 0);
        const int before = SongStartsSoFar();
        ASSERT_EQ(StartMusic("bgm\\song.mid", 3), 0) << "halted " << halted;
        EXPECT_EQ(SongPlaying(), 1);
        if (halted) HaltMusic();
        WaitForSoundFont();
        EXPECT_EQ(SongStartsSoFar(), before + (halted ? 0 : 1)) << "halted " << halted;
        EXPECT_EQ(SongPlaying(), halted ? 0 : 1) << "halted " << halted;
    }
}

TEST_F(SdlAudio, SongPlayedOnceIsNotRestarted) {
    ASSERT_EQ(StartMusic("bgm\\song.mid", 1), 0);
    int starts = SongStartsSoFar();
    for (int wait = 0; wait < 1000 && SongPlaying(); ++wait) {
        PumpEvents();
        SDL_Delay(10);
    }
    PumpEvents();
    EXPECT_EQ(SongPlaying(), 0);
    EXPECT_EQ(SongStartsSoFar(), starts);
}

TEST_F(SdlAudio, HaltedSongIsNotRestartedByItsEndNotice) {
    int before = SongStartsSoFar();
    ASSERT_EQ(StartMusic("bgm\\song.mid", 3), 0);
    HaltMusic();
    for (int pump = 0; pump < 20; ++pump) {
        PumpEvents();
        SDL_Delay(10);
    }
    EXPECT_EQ(SongStartsSoFar(), before + 1);
    EXPECT_EQ(SongPlaying(), 0);
}

TEST_F(SdlAudio, WaveGivenAsMusicPlaysAsALoopingSound) {
    WriteBytes("bgm/wave.mid", MakeWav(8000));
    EXPECT_EQ(StartMusic("bgm\\wave.mid", 3), 0);
    EXPECT_EQ(SongPlaying(), 0);
    EXPECT_GE(Mix_Playing(-1), 1);
    HaltMusic();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

}  // namespace

namespace {

// Without a sound device the game starts and runs silently: sounds load, play and never sound.
TEST(SdlNoAudio, StartsAndStaysSilent) {
    ScratchDirectory scratch;
    ASSERT_TRUE(scratch.Made());
    std::filesystem::create_directory("sound");
    std::filesystem::create_directory("bgm");
    WriteBytes("sound/a.wav", MakeWav(8000));
    WriteBytes("bgm/song.mid", MakeMidi());
    UseDummyDrivers();
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SetScreenSize(360, 360, 16, 60);
    ASSERT_EQ(PlatformStart(), 0);
    int32_t sound = LoadSoundFile("sound\\a.wav", 3);
    EXPECT_GT(sound, 0);
    EXPECT_EQ(PlaySoundEffect(sound, 1, 1), 0);
    EXPECT_EQ(SoundEffectPlaying(sound), 0);
    EXPECT_EQ(StartMusic("bgm\\song.mid", 3), -1);
    EXPECT_EQ(PumpEvents(), 0);
    EXPECT_EQ(PresentBackBuffer(), 0);
    PlatformShutdown();
    UseDummyDrivers();
}

// A soundfont the player names in SDL_SOUNDFONTS comes before the kit's own places; names that
// are not soundfonts are passed over.
TEST(SdlSoundFontChoice, PlayersListComesFirst) {
    ScratchDirectory scratch;
    ASSERT_TRUE(scratch.Made());
    const std::string system = FirstSoundFont(SystemSoundFontCandidates());
    if (system.empty()) GTEST_SKIP() << "no soundfont installed";
    const std::string mine = std::filesystem::current_path() / "mine.sf2";
    std::filesystem::copy_file(system, mine);
    WriteBytes("bgm.sf2", MakeWav(100));
    std::filesystem::create_directory("bgm");
    WriteBytes("bgm/song.mid", MakeMidi());
    const std::string list = std::filesystem::current_path().string() + "/bgm.sf2:" + mine;
    setenv("SDL_SOUNDFONTS", list.c_str(), 1);
    UseDummyDrivers();
    SetScreenSize(360, 360, 16, 60);
    ASSERT_EQ(PlatformStart(), 0);
    EXPECT_EQ(LoadedSoundFont(), mine);
    EXPECT_EQ(StartMusic("bgm\\song.mid", 3), 0);
    EXPECT_TRUE(SongPlaying());
    PlatformShutdown();
    unsetenv("SDL_SOUNDFONTS");
}

}  // namespace
