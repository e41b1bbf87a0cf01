// What reaches the sound device, through SDL's disk audio driver, which writes it to a file.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "kit/kit.h"
#include "tests/kit/sound_files.h"

// The dummy video driver and the disk audio driver writing to `output`; before the start.
inline void UseDiskAudio(const std::filesystem::path& output) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
}

// The loudest 16-bit sample the device was given from byte `from` on, after pumping events for
// `ms` more.
inline int LoudestCapturedAfter(const std::filesystem::path& output, std::uintmax_t from, int ms) {
    for (int waited = 0; waited < ms; waited += 10) {
        SDL_Delay(10);
        PumpEvents();
    }
    std::ifstream file(output, std::ios::binary);
    file.seekg(static_cast<std::streamoff>(from));
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)), {});
    int loudest = 0;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        int sample = static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) |
                                          static_cast<uint8_t>(bytes[i + 1]) << 8);
        loudest = std::max(loudest, std::abs(sample));
    }
    return loudest;
}

// The SDL kit started on the disk audio driver in a scratch directory, with a short sound,
// sound/a.wav, to play.
class SdlKitOnDisk : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(scratch_.Made());
        output_ = std::filesystem::current_path() / "output.raw";
        UseDiskAudio(output_);
        SetScreenSize(360, 360, 16, 60);
        ASSERT_EQ(PlatformStart(), 0);
        std::filesystem::create_directory("sound");
        WriteBytes("sound/a.wav", MakeWav(8000));
    }
    void TearDown() override {
        PlatformShutdown();
        unsetenv("SDL_DISKAUDIOFILE");
    }

    int LoudestAfter(std::uintmax_t from, int ms) {
        return LoudestCapturedAfter(output_, from, ms);
    }
    std::uintmax_t Written() { return std::filesystem::file_size(output_); }

    ScratchDirectory scratch_;
    std::filesystem::path output_;
};
