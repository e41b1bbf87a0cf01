// Sounds and songs without an audio device: a voice counts as sounding for its sound's real
// length in virtual time; songs are only checked to be Standard MIDI Files; every sound and
// music call of the game is written down with the pass it came in.
#include <cstring>

#include "kit/backend.h"
#include "kit/headless/headless.h"
#include "kit/headless/headless_internal.h"
#include "kit/trace.h"
#include "kit/wav_length.h"

namespace {

struct VoiceState {
    bool started = false;
    bool looping = false;
    uint64_t startMicros = 0;
};

std::vector<HeadlessSound> sounds;
std::vector<std::vector<VoiceState>> voiceStates;  // per sound, per voice
std::vector<HeadlessCall> calls;
int32_t songsStarted = 0;
int32_t songHalts = 0;
bool songPlaying = false;

bool LiveVoice(int id, int voice) {
    if (id < 0 || id >= static_cast<int>(sounds.size()) || sounds[id].freed) return false;
    return voice >= 0 && voice < static_cast<int>(voiceStates[id].size());
}

void RecordPlaySound(int32_t sound) {
    calls.push_back({HeadlessPassNumber(), HeadlessCallKind::PlaySound, sound, {}});
}

void RecordStartMusic(const char* path) {
    calls.push_back({HeadlessPassNumber(), HeadlessCallKind::StartMusic, 0, path ? path : ""});
}

void RecordHaltMusic() {
    calls.push_back({HeadlessPassNumber(), HeadlessCallKind::HaltMusic, 0, {}});
}

}  // namespace

void ResetHeadlessAudio() {
    sounds.clear();
    voiceStates.clear();
    calls.clear();
    songsStarted = 0;
    songHalts = 0;
    songPlaying = false;
    KitCallObserver observer;
    observer.playSound = RecordPlaySound;
    observer.startMusic = RecordStartMusic;
    observer.haltMusic = RecordHaltMusic;
    SetKitCallObserver(observer);
}

const std::vector<HeadlessCall>& HeadlessCalls() { return calls; }
const std::vector<HeadlessSound>& HeadlessSounds() { return sounds; }
int32_t HeadlessSongsStarted() { return songsStarted; }
int32_t HeadlessSongHalts() { return songHalts; }
bool HeadlessSongPlaying() { return songPlaying; }

int BackendLoadSound(const std::vector<uint8_t>& wavBytes, int voices) {
    const int64_t length = WavLengthMicros(wavBytes);
    if (length < 0) return -1;
    if (voices < 1) voices = 1;
    HeadlessSound sound;
    sound.lengthMicros = length;
    sound.attenuation.assign(voices, 0);
    sound.starts.assign(voices, 0);
    sounds.push_back(sound);
    voiceStates.emplace_back(voices);
    return static_cast<int>(sounds.size()) - 1;
}

void BackendFreeSound(int id) {
    if (id >= 0 && id < static_cast<int>(sounds.size())) sounds[id].freed = true;
}

void BackendStartVoice(int id, int voice, int attenuation, bool looping) {
    if (!LiveVoice(id, voice)) return;
    voiceStates[id][voice] = {true, looping, BackendMicros()};
    sounds[id].attenuation[voice] = attenuation;
    sounds[id].starts[voice] += 1;
}

void BackendStopVoice(int id, int voice) {
    if (LiveVoice(id, voice)) voiceStates[id][voice].started = false;
}

void BackendSetVoiceAttenuation(int id, int voice, int attenuation) {
    if (LiveVoice(id, voice)) sounds[id].attenuation[voice] = attenuation;
}

bool BackendVoiceSounding(int id, int voice) {
    if (!LiveVoice(id, voice)) return false;
    const VoiceState& state = voiceStates[id][voice];
    if (!state.started) return false;
    if (state.looping) return true;
    return BackendMicros() - state.startMicros < static_cast<uint64_t>(sounds[id].lengthMicros);
}

// Only a Standard MIDI File ("MThd" first) is taken, so that the kit's fallback to a sound
// effect can be exercised with anything else.
int BackendStartSong(const std::vector<uint8_t>& midiBytes, bool) {
    if (midiBytes.size() < 4 || std::memcmp(midiBytes.data(), "MThd", 4) != 0) return -1;
    songsStarted += 1;
    songPlaying = true;
    return 0;
}

void BackendHaltSong() {
    songHalts += 1;
    songPlaying = false;
}
