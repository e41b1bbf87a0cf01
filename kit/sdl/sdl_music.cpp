// The SDL backend's music: one FluidSynth synthesizer, its soundfont loaded once when the audio
// opens (on a thread of its own, so the first picture does not wait for it), renders into the
// mixer as its music source; each song is a MIDI player of its own on that synthesizer.
// Starting, halting and looping a song is then cheap, and a loop is seamless because the player
// goes round on the audio thread itself.
#include <SDL_mixer.h>
#include <fluidsynth.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "kit/sdl/sdl_helpers.h"
#include "kit/sdl/sdl_parts.h"

namespace {

// FluidSynth's gain scales every voice before the mix: at 0.2 our songs play around -31 dBFS
// RMS with peaks 20 dB higher. The music level brings them up to about -22 dBFS, and a soft
// limit holds the song's rare peaks under -6 dBFS, so that the sound effects (mixed 6 dB down,
// peaking near -7 dBFS) stand clearly above the song and the loudest moments never clip.
constexpr double kSynthGain = 0.2;
constexpr float kMusicLevel = 3.0f;
constexpr float kSoftLimitFrom = 0.35f;    // -9 dBFS: below it the song passes untouched
constexpr float kSoftLimitCeiling = 0.5f;  // -6 dBFS: above it nothing of the song goes

// The game's thread starts and halts songs, the audio thread renders them and the loader makes
// the synthesizer: all three hold this for everything below it.
std::mutex playerLock;
bool fontLoading = false;  // the loader is at work; the synthesizer is there once it is done
fluid_settings_t* settings = nullptr;
fluid_synth_t* synth = nullptr;
std::string soundFontPath;
fluid_player_t* player = nullptr;
std::vector<uint8_t> songBytes;
bool songWaiting = false;  // asked for while the soundfont loads: it starts once it has
bool songLooping = false;
int lastTick = 0;
std::thread loader;

std::atomic<int> songStarts{0};
std::atomic<float> musicGain{1.0f};  // the player's level; at 1 the song passes as it is
std::vector<float> renderBuffer;     // audio thread only

// The mixer's music source, on the audio thread: the synthesizer's stereo output at the music
// level, softly limited (a finished song still lets its last
// notes ring out). A player that wrapped round to its first tick has started the song again.
void RenderMusic(void*, Uint8* stream, int length) {
    const int frames = length / static_cast<int>(2 * sizeof(float));
    std::lock_guard<std::mutex> hold(playerLock);
    // A held game holds its song where it is: the synthesizer does not move on meanwhile.
    if (player == nullptr || OutputHeld()) return;
    renderBuffer.resize(static_cast<size_t>(frames) * 2);
    fluid_synth_write_float(synth, frames, renderBuffer.data(), 0, 2, renderBuffer.data(), 1, 2);
    float* out = reinterpret_cast<float*>(stream);
    const float gain = musicGain.load();
    for (int i = 0; i < frames * 2; ++i)
        out[i] = SoftLimit(renderBuffer[i] * kMusicLevel, kSoftLimitFrom, kSoftLimitCeiling) * gain;
    int tick = fluid_player_get_current_tick(player);
    if (tick < lastTick) ++songStarts;
    lastTick = tick;
}

// Called with playerLock held. Stops the player and silences what it left sounding.
void DropPlayer() {
    if (player == nullptr) return;
    fluid_player_stop(player);
    delete_fluid_player(player);
    player = nullptr;
    fluid_synth_system_reset(synth);
}

// The mixer would take other formats as music too, and FluidSynth takes any bytes and then plays
// silence; only a Standard MIDI File, "MThd" first, goes to the synthesizer.
bool IsStandardMidiFile(const std::vector<uint8_t>& bytes) {
    return bytes.size() >= 14 && std::memcmp(bytes.data(), "MThd", 4) == 0;
}

// FluidSynth's notes would go to stderr; only its errors are worth a player's attention.
void QuietFluidSynthWarnings() {
    fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
    fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
    fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
}

// Called with playerLock held, the synthesizer ready and songBytes set. A new player for every
// start, so a halted song starts again from its beginning.
bool StartPlayer(bool looping) {
    player = new_fluid_player(synth);
    bool started = player != nullptr &&
                   fluid_player_add_mem(player, songBytes.data(), songBytes.size()) == FLUID_OK &&
                   fluid_player_set_loop(player, looping ? -1 : 1) == FLUID_OK &&
                   fluid_player_play(player) == FLUID_OK;
    if (!started) {
        if (player != nullptr) DropPlayer();
        songBytes.clear();
        return false;
    }
    lastTick = 0;
    ++songStarts;
    return true;
}

// On the loader thread: the synthesizer and its soundfont (most of a second with a big font),
// then the song that was asked for meanwhile.
void LoadSynth(int frequency, const std::string& path) {
    fluid_settings_t* made = new_fluid_settings();
    fluid_settings_setnum(made, "synth.sample-rate", frequency);
    fluid_settings_setnum(made, "synth.gain", kSynthGain);
    fluid_settings_setstr(made, "player.timing-source", "sample");
    fluid_synth_t* loaded = new_fluid_synth(made);
    if (loaded == nullptr || fluid_synth_sfload(loaded, path.c_str(), 1) == FLUID_FAILED) {
        std::fprintf(stderr, "brumblox: music is off: the soundfont %s cannot be loaded\n",
                     path.c_str());
        if (loaded != nullptr) delete_fluid_synth(loaded);
        delete_fluid_settings(made);
        std::lock_guard<std::mutex> hold(playerLock);
        fontLoading = songWaiting = false;
        soundFontPath.clear();
        songBytes.clear();
        return;
    }
    std::lock_guard<std::mutex> hold(playerLock);
    settings = made;
    synth = loaded;
    fontLoading = false;
    if (songWaiting) StartPlayer(songLooping);
    songWaiting = false;
}

}  // namespace

// The synthesizer renders at the mixer's own rate; without a soundfont there is no music (the
// kit then falls back as for any song the sequencer cannot take).
void OpenMusic() {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0) return;
    if (format != AUDIO_F32SYS || channels != 2) return;
    std::string path = FirstSoundFont(SoundFontCandidates(SDL_getenv("SDL_SOUNDFONTS")));
    if (path.empty()) {
        std::fputs(
            "brumblox: music is off: no General MIDI soundfont found; install "
            "timgm6mb-soundfont or set SDL_SOUNDFONTS\n",
            stderr);
        return;
    }
    QuietFluidSynthWarnings();
    {
        std::lock_guard<std::mutex> hold(playerLock);
        soundFontPath = path;
        fontLoading = true;
    }
    loader = std::thread(LoadSynth, frequency, path);
    Mix_HookMusic(RenderMusic, nullptr);
}

void SetMusicLevel(int level) { musicGain = LevelGain(level); }

void CloseMusic() {
    if (loader.joinable()) loader.join();
    Mix_HookMusic(nullptr, nullptr);
    std::lock_guard<std::mutex> hold(playerLock);
    if (synth != nullptr) DropPlayer();
    if (synth != nullptr) delete_fluid_synth(synth);
    if (settings != nullptr) delete_fluid_settings(settings);
    synth = nullptr;
    settings = nullptr;
    fontLoading = false;
    soundFontPath.clear();
    songBytes.clear();
    songWaiting = false;
}

// A song asked for while the soundfont still loads waits for it and counts as started.
int BackendStartSong(const std::vector<uint8_t>& midiBytes, bool looping) {
    BackendHaltSong();
    if (!IsStandardMidiFile(midiBytes)) return -1;
    std::lock_guard<std::mutex> hold(playerLock);
    if (synth == nullptr && !fontLoading) return -1;
    songBytes = midiBytes;
    if (fontLoading) {
        songWaiting = true;
        songLooping = looping;
        return 0;
    }
    return StartPlayer(looping) ? 0 : -1;
}

void BackendHaltSong() {
    std::lock_guard<std::mutex> hold(playerLock);
    if (synth != nullptr) DropPlayer();
    songWaiting = false;
    songBytes.clear();
}

int SongStartsSoFar() { return songStarts.load(); }

bool SongPlaying() {
    std::lock_guard<std::mutex> hold(playerLock);
    if (songWaiting) return true;
    return player != nullptr && fluid_player_get_status(player) == FLUID_PLAYER_PLAYING;
}

std::string LoadedSoundFont() {
    std::lock_guard<std::mutex> hold(playerLock);
    return soundFontPath;
}

void WaitForSoundFont() {
    if (loader.joinable()) loader.join();
}
