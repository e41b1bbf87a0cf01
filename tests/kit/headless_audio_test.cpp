// The headless backend's sounds and songs: a sound lasts as long as its WAV data says, in
// virtual time; only Standard MIDI Files are taken as songs; the game's calls are recorded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/backend.h"
#include "kit/headless/headless.h"
#include "kit/kit.h"
#include "tests/kit/sound_files.h"
#include "tests/support/case_name.h"

namespace {

// Drives the headless backend's sound and song functions directly, then the kit's own calls, and
// reads the outcome from the records the backend keeps. Small WAV and MIDI images are built in
// memory, and the helpers here patch, extend or cut them to reach one header rule at a time. The
// records are shared by the whole process, so a test calls HeadlessConfigure before it loads or
// plays anything. Voices end by the virtual clock, which the tests move on themselves with WaitMs.
void PutLittle(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// MakeWav's layout: "fmt " chunk at 12, its byte rate at 28, "data" chunk at 36, samples at 44.
std::vector<uint8_t> WavWithByteRate(uint32_t samples, uint32_t bytesPerSecond) {
    std::vector<uint8_t> wav = MakeWav(samples);
    PutLittle(wav, 28, bytesPerSecond);
    return wav;
}

// An odd-sized chunk before the format chunk: its pad byte must be skipped.
std::vector<uint8_t> WavWithOddChunkFirst(uint32_t samples) {
    std::vector<uint8_t> wav = MakeWav(samples);
    // The chunk is 8 header bytes, 3 data bytes and 1 pad byte, 12 in all. RIFF chunks start on
    // even offsets but the size field says 3, so a reader that adds just 8 + 3 lands one byte
    // before "fmt ".
    std::vector<uint8_t> odd = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    wav.insert(wav.begin() + 12, odd.begin(), odd.end());
    return wav;
}

std::vector<uint8_t> Truncated(std::vector<uint8_t> bytes, size_t size) {
    bytes.resize(size);
    return bytes;
}

struct LengthCase {
    const char* name;
    std::vector<uint8_t> bytes;
    int64_t micros;  // -1: refused
};

class HeadlessWavLength : public testing::TestWithParam<LengthCase> {};

TEST_P(HeadlessWavLength, LengthComesFromTheHeader) {
    HeadlessConfigure(HeadlessSetup{});
    const int id = BackendLoadSound(GetParam().bytes, 3);
    if (GetParam().micros < 0) {
        EXPECT_EQ(id, -1);
        // A refused file must leave no entry behind, or the ids of later sounds would shift.
        EXPECT_TRUE(HeadlessSounds().empty());
        return;
    }
    ASSERT_EQ(id, 0);
    EXPECT_EQ(HeadlessSounds()[0].lengthMicros, GetParam().micros);
}

// MakeWav's data plays at 8000 bytes a second, one byte a sample: 1000 samples last 1000 / 8000 s
// = 125000 microseconds, and doubling the byte rate halves that to 62500. DataCutShort still
// claims 800 bytes in its header but holds 400, and the bytes present decide: 50000. A byte rate
// of 0 cannot be divided by, and the length comes out as at the usual 8000. The cuts at 12 and 36
// bytes end before the format chunk and before the data chunk.
INSTANTIATE_TEST_SUITE_P(
    Files, HeadlessWavLength,
    testing::Values(LengthCase{"EighthOfASecond", MakeWav(1000), 125000},
                    LengthCase{"Empty", MakeWav(0), 0},
                    LengthCase{"DoubleRate", WavWithByteRate(1000, 16000), 62500},
                    LengthCase{"RoundsDown", MakeWav(3), 375},
                    LengthCase{"OddChunkSkipped", WavWithOddChunkFirst(800), 100000},
                    LengthCase{"DataCutShort", Truncated(MakeWav(800), 44 + 400), 50000},
                    LengthCase{"NoByteRate", WavWithByteRate(800, 0), 100000},
                    LengthCase{"NotRiff", MakeMidi(), -1},
                    LengthCase{"HeaderOnly", Truncated(MakeWav(10), 12), -1},
                    LengthCase{"NoDataChunk", Truncated(MakeWav(10), 36), -1},
                    LengthCase{"NothingAtAll", {}, -1}),
    CaseName());

class HeadlessVoices : public testing::Test {
protected:
    void SetUp() override {
        HeadlessConfigure(HeadlessSetup{});
        // The second argument is the number of voices, so 0 and 1 are the valid voice numbers in
        // these tests.
        sound = BackendLoadSound(MakeWav(800), 2);  // 100 ms
        ASSERT_GE(sound, 0);
    }
    // The backend sleeps until an absolute time in microseconds, so the wait is added to the
    // present clock.
    void WaitMs(int ms) { BackendSleepUntil(BackendMicros() + static_cast<uint64_t>(ms) * 1000); }
    int sound = -1;
};

TEST_F(HeadlessVoices, VoiceSoundsForTheSoundsLength) {
    EXPECT_FALSE(BackendVoiceSounding(sound, 0));
    BackendStartVoice(sound, 0, 0, false);
    WaitMs(99);
    EXPECT_TRUE(BackendVoiceSounding(sound, 0));
    // The end is exclusive: at 99 ms the voice still sounds, at exactly 100 ms it no longer does.
    WaitMs(1);
    EXPECT_FALSE(BackendVoiceSounding(sound, 0));
}

TEST_F(HeadlessVoices, StopEndsTheVoiceEarly) {
    BackendStartVoice(sound, 1, 0, false);
    WaitMs(10);
    BackendStopVoice(sound, 1);
    EXPECT_FALSE(BackendVoiceSounding(sound, 1));
}

TEST_F(HeadlessVoices, RestartRunsTheWholeLengthAgain) {
    BackendStartVoice(sound, 0, 0, false);
    WaitMs(60);
    BackendStartVoice(sound, 0, 0, false);
    // 120 ms have passed since the first start, more than the sound's 100 ms, so the voice can
    // still sound only if the second start set its end anew, to 160 ms.
    WaitMs(60);
    EXPECT_TRUE(BackendVoiceSounding(sound, 0));
    EXPECT_EQ(HeadlessSounds()[sound].starts[0], 2);
}

TEST_F(HeadlessVoices, LoopingVoiceSoundsUntilStopped) {
    BackendStartVoice(sound, 0, 0, true);
    // Ten times the sound's length, far past where a voice that does not loop would have ended.
    WaitMs(1000);
    EXPECT_TRUE(BackendVoiceSounding(sound, 0));
    BackendStopVoice(sound, 0);
    EXPECT_FALSE(BackendVoiceSounding(sound, 0));
}

TEST_F(HeadlessVoices, AttenuationIsKeptPerVoice) {
    // Voice 1 is set without being started and voice 0 gets its value from the start call; neither
    // may overwrite the other.
    BackendSetVoiceAttenuation(sound, 1, -698);
    BackendStartVoice(sound, 0, -10000, false);
    EXPECT_EQ(HeadlessSounds()[sound].attenuation, (std::vector<int32_t>{-10000, -698}));
}

TEST_F(HeadlessVoices, FreedAndUnknownSoundsNeverSound) {
    BackendFreeSound(sound);
    // A freed sound keeps its place in the record, so its id stays a valid index there while
    // starting it has no effect. The calls below try an id that was not handed out and a voice
    // number past the two loaded.
    BackendStartVoice(sound, 0, 0, false);
    EXPECT_FALSE(BackendVoiceSounding(sound, 0));
    EXPECT_TRUE(HeadlessSounds()[sound].freed);
    BackendStartVoice(sound + 1, 0, 0, false);
    EXPECT_FALSE(BackendVoiceSounding(sound + 1, 0));
    BackendStartVoice(sound, 5, 0, false);
    EXPECT_FALSE(BackendVoiceSounding(sound, 5));
}

struct SongCase {
    const char* name;
    std::vector<uint8_t> bytes;
    int result;
};

class HeadlessSongs : public testing::TestWithParam<SongCase> {};

TEST_P(HeadlessSongs, OnlyStandardMidiFilesAreTaken) {
    HeadlessConfigure(HeadlessSetup{});
    EXPECT_EQ(BackendStartSong(GetParam().bytes, true), GetParam().result);
    EXPECT_EQ(HeadlessSongPlaying(), GetParam().result == 0);
    EXPECT_EQ(HeadlessSongsStarted(), GetParam().result == 0 ? 1 : 0);
}

// The four bytes "MThd" are enough to be taken as a song, so the check goes no further than the
// file's opening tag; three of them are too few.
INSTANTIATE_TEST_SUITE_P(Files, HeadlessSongs,
                         testing::Values(SongCase{"Midi", MakeMidi(), 0},
                                         SongCase{"HeaderOnly", {'M', 'T', 'h', 'd'}, 0},
                                         SongCase{"Wav", MakeWav(100), -1},
                                         SongCase{"Short", {'M', 'T', 'h'}, -1},
                                         SongCase{"Empty", {}, -1}),
                         CaseName());

TEST(HeadlessSong, HaltStopsTheSong) {
    HeadlessConfigure(HeadlessSetup{});
    BackendStartSong(MakeMidi(), true);
    BackendHaltSong();
    EXPECT_FALSE(HeadlessSongPlaying());
    EXPECT_EQ(HeadlessSongHalts(), 1);
}

// The kit's calls reach the record through its observer, with the pass they came in.
TEST(HeadlessCallRecord, KitCallsAreRecordedInOrder) {
    HeadlessConfigure(HeadlessSetup{});
    // Neither a sound id of -1 nor a failed song load may keep a call out of the record: it holds
    // what the game asked for, not what was heard.
    PlaySoundEffect(-1, 1, 1);
    StartMusic("bgm\\missing.mid", 3);
    HaltMusic();
    const std::vector<HeadlessCall>& calls = HeadlessCalls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].kind, HeadlessCallKind::PlaySound);
    EXPECT_EQ(calls[0].sound, -1);
    EXPECT_EQ(calls[1].kind, HeadlessCallKind::StartMusic);
    EXPECT_EQ(calls[1].path, "bgm\\missing.mid");
    EXPECT_EQ(calls[2].kind, HeadlessCallKind::HaltMusic);
    // No pass has begun in this test, so the calls carry pass 0.
    for (const HeadlessCall& call : calls) EXPECT_EQ(call.pass, 0);
}

}  // namespace
