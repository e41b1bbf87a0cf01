// Sound effects: each sound is one decoded WAV with a few voices used in rotation, and a volume
// kept as an attenuation in hundredths of a decibel.
#include <cmath>
#include <string>
#include <vector>

#include "kit/audio_internal.h"
#include "kit/backend.h"
#include "kit/kit.h"
#include "kit/load_report.h"
#include "kit/sound_lengths.h"
#include "kit/trace.h"
#include "kit/watch_passes.h"
#include "kit/wav_length.h"
#include "kit/whole_file.h"

namespace {

constexpr int32_t kMaxVoices = 10;

struct Sound {
    int backendId = -1;  // -1: the slot is empty
    int voices = 0;
    int lastVoice = 0;  // the voice the last play used; the next play takes the one after
    int32_t attenuation = 0;
    int64_t lengthMicros = -1;  // from the WAV header; what SoundEffectPlaying depends on
};

// Handle h is sounds[h - 1], so that 0 is never a live handle.
std::vector<Sound> sounds;

Sound* FindSound(int32_t handle) {
    if (handle < 1 || handle > static_cast<int32_t>(sounds.size())) return nullptr;
    Sound& sound = sounds[handle - 1];
    return sound.backendId < 0 ? nullptr : &sound;
}

}  // namespace

int32_t VolumeToAttenuation(int32_t volume) {
    if (volume <= 0) return kSilentAttenuation;
    if (volume >= 255) return 0;
    int32_t attenuation = static_cast<int32_t>(std::trunc(1000.0 * std::log10(volume / 255.0)));
    return attenuation < kSilentAttenuation ? kSilentAttenuation : attenuation;
}

// Reads the whole file and prepares 1 to 10 voices of it (fewer than 1 counts as 1, more than
// 10 as 10).
int32_t LoadSoundFile(const char* path, int32_t voices) {
    std::vector<uint8_t> bytes;
    std::string failure;
    if (!ReadWholeFile(path, bytes, failure)) {
        ReportLoadFailure(path, failure);
        return -1;
    }
    Sound sound;
    sound.voices = voices < 1 ? 1 : (voices > kMaxVoices ? kMaxVoices : voices);
    sound.lastVoice = sound.voices - 1;  // so the first play takes voice 0
    sound.backendId = BackendLoadSound(bytes, sound.voices);
    if (sound.backendId < 0) {
        ReportLoadFailure(path, "cannot be decoded");
        return -1;
    }
    sound.lengthMicros = WavLengthMicros(bytes);
    sounds.push_back(sound);
    return static_cast<int32_t>(sounds.size());
}

int32_t SetSoundVolume(int32_t volume, int32_t handle) {
    Sound* sound = FindSound(handle);
    if (sound == nullptr) return -1;
    sound->attenuation = VolumeToAttenuation(volume);
    for (int voice = 0; voice < sound->voices; ++voice)
        BackendSetVoiceAttenuation(sound->backendId, voice, sound->attenuation);
    return 0;
}

// Takes the voice after the one used last, cuts it off if it still sounds and starts it from
// the beginning. The game always plays once from the start, so every play type and start flag
// does that.
int32_t PlaySoundEffect(int32_t handle, int32_t /*playType*/, int32_t /*fromStart*/) {
    if (KitObserver().playSound != nullptr) KitObserver().playSound(handle);
    Sound* sound = FindSound(handle);
    if (sound == nullptr) return -1;
    sound->lastVoice = (sound->lastVoice + 1) % sound->voices;
    if (SilentPasses()) return 0;
    BackendStopVoice(sound->backendId, sound->lastVoice);
    BackendStartVoice(sound->backendId, sound->lastVoice, sound->attenuation, false);
    return 0;
}

int32_t SoundEffectPlaying(int32_t handle) {
    Sound* sound = FindSound(handle);
    if (sound == nullptr) return -1;
    for (int voice = 0; voice < sound->voices; ++voice)
        if (BackendVoiceSounding(sound->backendId, voice)) return 1;
    return 0;
}

uint64_t SoundLengthsDigest() {
    uint64_t digest = ReplayDigest(nullptr, 0);
    for (const Sound& sound : sounds) {
        const int64_t length = sound.backendId < 0 ? -1 : sound.lengthMicros;
        digest = ReplayDigest(&length, sizeof length, digest);
    }
    return digest;
}

int32_t ReleaseAllSounds() {
    for (Sound& sound : sounds) {
        if (sound.backendId < 0) continue;
        for (int voice = 0; voice < sound.voices; ++voice) BackendStopVoice(sound.backendId, voice);
        BackendFreeSound(sound.backendId);
    }
    sounds.clear();
    return 0;
}
