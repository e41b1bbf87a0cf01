// The browser backend's sounds and songs through Web Audio. Effects are decoded from the WAV
// bytes the kit read; a song plays the rendition made at build time from the same MIDI bytes,
// found by a digest of its content. Whether a voice still sounds is counted on the kit's clock
// from the WAV's length, so the game's questions get the same answers whatever the page does.
#include <emscripten.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "kit/backend.h"
#include "kit/wav_length.h"
#include "kit/web/web_internal.h"

namespace {

struct Voice {
    bool started = false;
    bool looping = false;
    uint64_t startMicros = 0;
};

struct Sound {
    bool live = false;
    int64_t lengthMicros = 0;
    std::vector<Voice> voices;
};

std::vector<Sound> sounds;  // a sound id is its index; the page keeps the decoded audio

bool LiveVoice(int id, int voice) {
    if (id < 0 || id >= static_cast<int>(sounds.size()) || !sounds[id].live) return false;
    return voice >= 0 && voice < static_cast<int>(sounds[id].voices.size());
}

// 64-bit FNV-1a of the song's bytes, as hex: the build names each rendition by it.
void SongDigest(const std::vector<uint8_t>& bytes, char (&hex)[17]) {
    uint64_t hash = 0xCBF29CE484222325ull;
    for (uint8_t byte : bytes) {
        hash ^= byte;
        hash *= 0x100000001B3ull;
    }
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
}

EM_JS(void, JsOpenAudio, (), { Module.audio.open(); });
EM_JS(void, JsCloseAudio, (), { Module.audio.close(); });
EM_JS(void, JsSetRunning, (int running), { Module.audio.setRunning(running != 0); });
EM_JS(void, JsToggleMute, (), { Module.audio.toggleMute(); });
EM_JS(void, JsLoadSound, (int id, const uint8_t* bytes, int size),
      { Module.audio.loadSound(id, HEAPU8.slice(bytes, bytes + size).buffer); });
EM_JS(void, JsFreeSound, (int id), { Module.audio.freeSound(id); });
EM_JS(void, JsStartVoice, (int id, int voice, double gain, int looping),
      { Module.audio.startVoice(id, voice, gain, looping != 0); });
EM_JS(void, JsStopVoice, (int id, int voice), { Module.audio.stopVoice(id, voice); });
EM_JS(void, JsSetVoiceGain, (int id, int voice, double gain),
      { Module.audio.setVoiceGain(id, voice, gain); });
EM_JS(int, JsStartSong, (const char* digest, int looping),
      { return Module.audio.startSong(UTF8ToString(digest), looping != 0) ? 1 : 0; });
EM_JS(void, JsHaltSong, (), { Module.audio.haltSong(); });

// Attenuation in hundredths of a decibel to a linear gain.
double GainOf(int attenuation) { return std::pow(10.0, attenuation / 2000.0); }

}  // namespace

void OpenWebAudio() {
    sounds.clear();
    JsOpenAudio();
}

void CloseWebAudio() {
    sounds.clear();
    JsCloseAudio();
}

void SetWebAudioRunning(bool running) { JsSetRunning(running ? 1 : 0); }
void ToggleWebMute() { JsToggleMute(); }

int BackendLoadSound(const std::vector<uint8_t>& wavBytes, int voices) {
    const int64_t length = WavLengthMicros(wavBytes);
    if (length < 0) return -1;
    Sound sound;
    sound.live = true;
    sound.lengthMicros = length;
    sound.voices.resize(voices < 1 ? 1 : voices);
    sounds.push_back(sound);
    const int id = static_cast<int>(sounds.size()) - 1;
    JsLoadSound(id, wavBytes.data(), static_cast<int>(wavBytes.size()));
    return id;
}

void BackendFreeSound(int id) {
    if (id < 0 || id >= static_cast<int>(sounds.size())) return;
    sounds[id].live = false;
    JsFreeSound(id);
}

void BackendStartVoice(int id, int voice, int attenuation, bool looping) {
    if (!LiveVoice(id, voice)) return;
    sounds[id].voices[voice] = {true, looping, BackendMicros()};
    JsStartVoice(id, voice, GainOf(attenuation), looping ? 1 : 0);
}

void BackendStopVoice(int id, int voice) {
    if (!LiveVoice(id, voice)) return;
    sounds[id].voices[voice].started = false;
    JsStopVoice(id, voice);
}

void BackendSetVoiceAttenuation(int id, int voice, int attenuation) {
    if (LiveVoice(id, voice)) JsSetVoiceGain(id, voice, GainOf(attenuation));
}

bool BackendVoiceSounding(int id, int voice) {
    if (!LiveVoice(id, voice)) return false;
    const Voice& state = sounds[id].voices[voice];
    if (!state.started) return false;
    if (state.looping) return true;
    return BackendMicros() - state.startMicros < static_cast<uint64_t>(sounds[id].lengthMicros);
}

// Only a Standard MIDI File the build rendered is taken; anything else falls back as the kit
// says (to a sound effect, which a MIDI file is not, so: silence).
int BackendStartSong(const std::vector<uint8_t>& midiBytes, bool looping) {
    if (midiBytes.size() < 4 || std::memcmp(midiBytes.data(), "MThd", 4) != 0) return -1;
    char digest[17];
    SongDigest(midiBytes, digest);
    return JsStartSong(digest, looping ? 1 : 0) != 0 ? 0 : -1;
}

void BackendHaltSong() { JsHaltSong(); }
