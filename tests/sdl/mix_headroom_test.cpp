// The mix the player hears, captured through SDL's disk audio driver: the play song with the
// game's own sounds at the game's volumes piled on at its loudest moments (a bonus and its
// sparkle over blocks landing, bites, the time-up fanfare) never reaches full scale, and the
// song sits around -20 dBFS with the full-volume sounds clearly above it.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kit/kit.h"

namespace {

constexpr int kRate = 44100;  // the mixer's default rate, stereo, 32-bit float samples

struct Capture {
    std::vector<float> samples;  // interleaved left, right; full scale is 1
    double Seconds() const { return static_cast<double>(samples.size()) / 2 / kRate; }
    // Root mean square of the stretch in dB below full scale.
    double RmsDb(double from, double to) const {
        size_t first = static_cast<size_t>(from * kRate) * 2;
        size_t last = std::min(samples.size(), static_cast<size_t>(to * kRate) * 2);
        double sum = 0;
        for (size_t i = first; i < last; ++i) sum += static_cast<double>(samples[i]) * samples[i];
        double rms = std::sqrt(sum / static_cast<double>(last > first ? last - first : 1));
        return 20 * std::log10(std::max(rms, 1e-9));
    }
    // The loudest half second from `from` on: frames may run late, the sound card never does.
    double LoudestHalfSecondDb(double from) const {
        double loudest = -200;
        for (double start = from; start + 0.5 <= Seconds(); start += 0.25)
            loudest = std::max(loudest, RmsDb(start, start + 0.5));
        return loudest;
    }
    // When the song was first heard (loading the sounds before it may take a while).
    double FirstSoundSeconds() const {
        for (size_t i = 0; i < samples.size(); ++i)
            if (std::fabs(samples[i]) > 0.001f) return static_cast<double>(i / 2) / kRate;
        return Seconds();
    }
    int FullScaleSamples() const {
        int count = 0;
        // what a 16-bit output would turn into its largest value
        for (float sample : samples) count += std::fabs(sample) >= 32767.0f / 32768;
        return count;
    }
};

// The seven sounds as the game loads them, three voices each, the four quieter ones at 51.
enum GameSound { Suction, Landing, Puti, Select2, Select, Clear, Bonus, SoundCount };

struct SoundFile {
    const char* path;
    int32_t volume;
};

constexpr SoundFile kGameSounds[SoundCount] = {
    {"sound\\Suction.wav", 51}, {"sound\\Landing.wav", 255}, {"sound\\puti.wav", 255},
    {"sound\\select2.wav", 51}, {"sound\\select.wav", 51},   {"sound\\clear.wav", 51},
    {"sound\\bonus.wav", 255}};

std::vector<int32_t> LoadGameSounds() {
    std::vector<int32_t> handles;
    for (const SoundFile& file : kGameSounds) {
        handles.push_back(LoadSoundFile(file.path, 3));
        SetSoundVolume(file.volume, handles.back());
    }
    return handles;
}

// Frames of 25 ms as the game runs them, with a sound plan: what to play at which frame.
void RunFrames(int frames, const std::vector<std::pair<int, int32_t>>& plan) {
    for (int frame = 0; frame < frames; ++frame) {
        PumpEvents();
        for (const auto& [at, sound] : plan)
            if (at == frame) PlaySoundEffect(sound, 1, 1);
        ClearBackBuffer();
        PresentBackBuffer();
        SleepMs(25);
    }
}

class MixHeadroom : public testing::Test {
protected:
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        char pattern[] = "/tmp/brumblox-mix-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        capture_ = std::string(pattern) + "/mix.raw";
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", capture_.c_str(), 1);
        std::filesystem::current_path(BRUMBLOX_BINARY_DIR "/game-loose");  // the loose files
        SetScreenSize(360, 360, 16, 60);
        ASSERT_EQ(PlatformStart(), 0);
    }
    // BRUMBLOX_KEEP_MIX=FILE keeps the capture (raw stereo 32-bit float at 44100 Hz).
    void TearDown() override {
        std::filesystem::current_path(previous_);
        if (const char* keep = getenv("BRUMBLOX_KEEP_MIX"))
            std::filesystem::copy_file(capture_, keep,
                                       std::filesystem::copy_options::overwrite_existing);
        std::filesystem::remove_all(std::filesystem::path(capture_).parent_path());
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    // Shuts the kit down, which ends the capture, and reads it.
    Capture Finish() {
        ReleaseAllSounds();
        PlatformShutdown();
        Capture capture;
        std::ifstream file(capture_, std::ios::binary | std::ios::ate);
        capture.samples.resize(static_cast<size_t>(file.tellg()) / sizeof(float));
        file.seekg(0);
        file.read(reinterpret_cast<char*>(capture.samples.data()),
                  static_cast<std::streamsize>(capture.samples.size() * sizeof(float)));
        return capture;
    }

private:
    std::filesystem::path previous_;
    std::string capture_;
};

TEST_F(MixHeadroom, LoudestMomentsOverThePlaySongNeverClip) {
    std::vector<int32_t> s = LoadGameSounds();
    ASSERT_EQ(StartMusic("bgm\\bgm2.mid", 3), 0);
    // 3 s of the song alone, then the pile-ups, each a second apart.
    std::vector<std::pair<int, int32_t>> plan = {
        {120, s[Bonus]},   {120, s[Clear]},   {121, s[Landing]},                      // a bonus
        {160, s[Landing]}, {161, s[Landing]}, {162, s[Landing]}, {162, s[Puti]},      // landings
        {200, s[Suction]}, {200, s[Puti]},    {201, s[Bonus]},   {202, s[Clear]},     // a bite
        {240, s[Bonus]},   {241, s[Landing]}, {241, s[Puti]},    {242, s[Clear]},     // time-up
        {280, s[Select]},  {280, s[Select2]}, {281, s[Bonus]},   {281, s[Landing]}};  // result
    RunFrames(360, plan);
    Capture capture = Finish();
    ASSERT_GT(capture.Seconds(), 8.0);
    EXPECT_EQ(capture.FullScaleSamples(), 0);
    // The song alone for its first 2.5 s: the first pile-up comes 3 s after it started.
    const double songStart = capture.FirstSoundSeconds();
    const double music = capture.RmsDb(songStart, songStart + 2.5);
    EXPECT_NEAR(music, -21.0, 4.0);
    EXPECT_GT(capture.LoudestHalfSecondDb(songStart + 2.5), music + 6.0)
        << "the sounds must stand out of the song";
}

}  // namespace
