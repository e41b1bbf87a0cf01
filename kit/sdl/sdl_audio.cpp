// The SDL backend's sound effects on SDL2_mixer: each sound is one decoded chunk that owns a
// run of mixer channels, one per voice. Without an audio device sounds load and stay silent.
#include <SDL_mixer.h>

#include <cmath>
#include <cstdio>

#include "kit/sdl/sdl_helpers.h"
#include "kit/sdl/sdl_parts.h"

namespace {

struct LoadedSound {
    bool live = false;
    Mix_Chunk* chunk = nullptr;  // null while there is no audio device
    int firstChannel = 0;
    int voices = 0;
};

// The game's sounds are made to peak just below full scale, and the loudest moments play several
// at once over the song (a bonus fanfare, its sparkle and a landing): every sound plays 6 dB
// down so that those moments keep their headroom. The song has its own level (sdl_music.cpp).
constexpr int kSoundsLevel = MIX_MAX_VOLUME / 2;

// The mixer adds everything up in floating point, where nothing clips; the sum then passes a
// soft limit on its way out, linear up to -3 dBFS and bending towards just under full scale, so
// that even a pile of sounds over a loud bar of the song never reaches full scale.
constexpr float kMixLimitFrom = 0.7f;
constexpr float kMixCeiling = 0.97f;

bool audioOpen = false;
int effectsLevel = 10;            // the player's, 0..10
std::vector<LoadedSound> loaded;  // a sound id is its index
std::vector<bool> channelTaken;   // one entry per mixer channel allocated so far

// The first run of free channels long enough, growing the mixer's channels when none is.
int TakeChannels(int count) {
    int run = 0;
    for (int channel = 0; channel < static_cast<int>(channelTaken.size()); ++channel) {
        run = channelTaken[channel] ? 0 : run + 1;
        if (run == count) {
            for (int taken = channel - count + 1; taken <= channel; ++taken)
                channelTaken[taken] = true;
            return channel - count + 1;
        }
    }
    int first = static_cast<int>(channelTaken.size()) - run;
    channelTaken.resize(first + count, false);
    for (int taken = first; taken < first + count; ++taken) channelTaken[taken] = true;
    Mix_AllocateChannels(static_cast<int>(channelTaken.size()));
    return first;
}

// The sounds' level, and the player's level of effects on top of it.
int EffectsChunkVolume() {
    return static_cast<int>(std::lround(kSoundsLevel * LevelGain(effectsLevel)));
}

// Checks the bytes are a WAV SDL can decode, for the silent mode where nothing is kept.
bool DecodableWav(const std::vector<uint8_t>& bytes) {
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (SDL_LoadWAV_RW(source, 1, &spec, &buffer, &length) == nullptr) return false;
    SDL_FreeWAV(buffer);
    return true;
}

int FreeSlot() {
    for (int id = 0; id < static_cast<int>(loaded.size()); ++id)
        if (!loaded[id].live) return id;
    loaded.emplace_back();
    return static_cast<int>(loaded.size()) - 1;
}

// The mixer channel of a live, audible voice, or -1.
int ChannelOf(int id, int voice) {
    if (id < 0 || id >= static_cast<int>(loaded.size())) return -1;
    const LoadedSound& sound = loaded[id];
    if (!sound.live || sound.chunk == nullptr || voice < 0 || voice >= sound.voices) return -1;
    return sound.firstChannel + voice;
}

}  // namespace

float SoftLimit(float sample, float from, float ceiling) {
    float size = sample < 0 ? -sample : sample;
    if (size <= from) return sample;
    const float room = ceiling - from;
    float limited = from + room * std::tanh((size - from) / room);
    return sample < 0 ? -limited : limited;
}

namespace {

// The mix's last stage, on the audio thread: silence while the player muted the game or the
// game is held, otherwise the soft limit that keeps every sample under full scale.
void FinishMix(void*, Uint8* stream, int length) {
    if (OutputSilenced()) {
        SDL_memset(stream, 0, length);  // float samples: silence is 0
        return;
    }
    float* samples = reinterpret_cast<float*>(stream);
    for (int i = 0; i < length / static_cast<int>(sizeof(float)); ++i)
        samples[i] = SoftLimit(samples[i], kMixLimitFrom, kMixCeiling);
}

}  // namespace

float LevelGain(int level) {
    if (level <= 0) return 0.0f;
    if (level >= 10) return 1.0f;
    return static_cast<float>(std::pow(10.0, -3.0 * (10 - level) / 20.0));
}

void SetEffectsLevel(int level) {
    effectsLevel = level;
    for (const LoadedSound& sound : loaded)
        if (sound.live && sound.chunk != nullptr)
            Mix_VolumeChunk(sound.chunk, EffectsChunkVolume());
}

int AttenuationToMixVolume(int attenuation) {
    double gain = std::pow(10.0, attenuation / 2000.0);
    long volume = std::lround(MIX_MAX_VOLUME * gain);
    return volume < 0 ? 0 : (volume > MIX_MAX_VOLUME ? MIX_MAX_VOLUME : static_cast<int>(volume));
}

void OpenAudio() {
    audioOpen = false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "brumblox: no sound device, playing silently (%s)\n", SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, AUDIO_F32SYS, 2, 1024) != 0) {
        std::fprintf(stderr, "brumblox: no sound device, playing silently (%s)\n", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(0);
    Mix_SetPostMix(FinishMix, nullptr);
    OpenMusic();
    audioOpen = true;
}

void CloseAudio() {
    for (int id = 0; id < static_cast<int>(loaded.size()); ++id) BackendFreeSound(id);
    loaded.clear();
    channelTaken.clear();
    if (audioOpen) {
        CloseMusic();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    audioOpen = false;
}

bool AudioOpen() { return audioOpen; }

int BackendLoadSound(const std::vector<uint8_t>& wavBytes, int voices) {
    if (wavBytes.empty() || voices < 1) return -1;
    LoadedSound sound;
    if (audioOpen) {
        SDL_RWops* source = SDL_RWFromConstMem(wavBytes.data(), static_cast<int>(wavBytes.size()));
        sound.chunk = Mix_LoadWAV_RW(source, 1);
        if (sound.chunk == nullptr) return -1;
        Mix_VolumeChunk(sound.chunk, EffectsChunkVolume());  // times each voice's own volume
        sound.firstChannel = TakeChannels(voices);
        for (int voice = 0; voice < voices; ++voice)
            Mix_Volume(sound.firstChannel + voice, MIX_MAX_VOLUME);
    } else if (!DecodableWav(wavBytes)) {
        return -1;
    }
    sound.live = true;
    sound.voices = voices;
    int id = FreeSlot();
    loaded[id] = sound;
    return id;
}

void BackendFreeSound(int id) {
    if (id < 0 || id >= static_cast<int>(loaded.size()) || !loaded[id].live) return;
    LoadedSound& sound = loaded[id];
    if (sound.chunk != nullptr) {
        for (int voice = 0; voice < sound.voices; ++voice) {
            Mix_HaltChannel(sound.firstChannel + voice);
            channelTaken[sound.firstChannel + voice] = false;
        }
        Mix_FreeChunk(sound.chunk);
    }
    sound = LoadedSound{};
}

void BackendStartVoice(int id, int voice, int attenuation, bool looping) {
    int channel = ChannelOf(id, voice);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    Mix_Volume(channel, AttenuationToMixVolume(attenuation));
    Mix_PlayChannel(channel, loaded[id].chunk, looping ? -1 : 0);
}

void BackendStopVoice(int id, int voice) {
    int channel = ChannelOf(id, voice);
    if (channel >= 0) Mix_HaltChannel(channel);
}

void BackendSetVoiceAttenuation(int id, int voice, int attenuation) {
    int channel = ChannelOf(id, voice);
    if (channel >= 0) Mix_Volume(channel, AttenuationToMixVolume(attenuation));
}

bool BackendVoiceSounding(int id, int voice) {
    int channel = ChannelOf(id, voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
}
