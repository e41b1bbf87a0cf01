// Small sound files for the kit's loaders (a WAV of a chosen length, a one-note MIDI song) and
// a scratch working directory to put them in.
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// 8-bit mono PCM at 8000 Hz: a file of `samples` bytes of sound lasts samples / 8 ms.
inline std::vector<uint8_t> MakeWav(uint32_t samples) {
    auto le32 = [](std::vector<uint8_t>& out, uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto le16 = [](std::vector<uint8_t>& out, uint16_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    std::vector<uint8_t> wav = {'R', 'I', 'F', 'F'};
    le32(wav, 36 + samples);
    for (char c : std::string("WAVEfmt ")) wav.push_back(static_cast<uint8_t>(c));
    le32(wav, 16);
    le16(wav, 1);     // PCM
    le16(wav, 1);     // mono
    le32(wav, 8000);  // samples a second
    le32(wav, 8000);  // bytes a second
    le16(wav, 1);     // bytes a frame
    le16(wav, 8);     // bits a sample
    for (char c : std::string("data")) wav.push_back(static_cast<uint8_t>(c));
    le32(wav, samples);
    for (uint32_t i = 0; i < samples; ++i) wav.push_back(static_cast<uint8_t>(128 + (i % 16)));
    return wav;
}

// A Standard MIDI File of one track: one note on and off, then the end of the track.
inline std::vector<uint8_t> MakeMidi() {
    return {'M',  'T',  'h',  'd', 0,   0, 0, 6, 0,  0,    0,    1,  0,
            96,   'M',  'T',  'r', 'k', 0, 0, 0, 12, 0x00, 0x90, 60, 100,  // note on
            0x60, 0x80, 60,   0,                                           // note off a beat later
            0x00, 0xFF, 0x2F, 0};                                          // end of track
}

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// A fresh directory under /tmp made the working directory for the object's life.
class ScratchDirectory {
public:
    ScratchDirectory() : previous_(std::filesystem::current_path()) {
        char pattern[] = "/tmp/brumblox-kit-XXXXXX";
        if (mkdtemp(pattern) == nullptr) return;
        path_ = pattern;
        std::filesystem::current_path(path_);
    }
    ~ScratchDirectory() {
        std::filesystem::current_path(previous_);
        if (!path_.empty()) std::filesystem::remove_all(path_);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
    bool Made() const { return !path_.empty(); }

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};
