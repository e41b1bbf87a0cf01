// The SDL backend's music: a Standard MIDI File played by SDL2_mixer (FluidSynth with the
// soundfont named at audio start). Looping is ours: the mixer's end hook, which runs on the
// audio thread, only pushes an event; the event pump then restarts the song.
#include <SDL_mixer.h>

#include <atomic>
#include <cstring>

#include "kit/sdl/sdl_helpers.h"
#include "kit/sdl/sdl_parts.h"

namespace {

Uint32 songEndEvent = 0;
Mix_Music* song = nullptr;
std::vector<uint8_t> songBytes;  // the mixer reads the song from here while it plays
bool songLoops = false;
int songStarts = 0;

// The hook also fires when a song is halted; it reports only while a song is meant to play,
// and tags the notice with the song's number so a late notice of an older song is dropped.
std::atomic<bool> songActive{false};
std::atomic<int> songNumber{0};

void SongFinished() {
    if (!songActive.load() || songEndEvent == 0) return;
    SDL_Event event{};
    event.type = songEndEvent;
    event.user.code = songNumber.load();
    SDL_PushEvent(&event);
}

// A halted song played again would resume mid-song, so every start loads it afresh.
bool PlayFromStart() {
    SDL_RWops* source = SDL_RWFromConstMem(songBytes.data(), static_cast<int>(songBytes.size()));
    song = Mix_LoadMUSType_RW(source, MUS_MID, 1);
    if (song == nullptr) return false;
    songActive = true;
    if (Mix_PlayMusic(song, 1) == 0) {
        ++songStarts;
        return true;
    }
    songActive = false;
    Mix_FreeMusic(song);
    song = nullptr;
    return false;
}

// The mixer would take other formats as music too, and FluidSynth takes any bytes and then plays
// silence; only a Standard MIDI File, "MThd" first, goes to the sequencer.
bool IsStandardMidiFile(const std::vector<uint8_t>& bytes) {
    return bytes.size() >= 14 && std::memcmp(bytes.data(), "MThd", 4) == 0;
}

void FreeSong() {
    songActive = false;
    if (song == nullptr) return;
    Mix_HaltMusic();
    Mix_FreeMusic(song);
    song = nullptr;
}

}  // namespace

void RegisterSongEndEvent() {
    if (songEndEvent == 0) {
        Uint32 type = SDL_RegisterEvents(1);
        if (type != static_cast<Uint32>(-1)) songEndEvent = type;
    }
}

bool IsSongEndEvent(const SDL_Event& event) {
    return songEndEvent != 0 && event.type == songEndEvent;
}

void InstallSongEndHook() { Mix_HookMusicFinished(SongFinished); }

// The end of the current song: from its beginning again when it loops.
void HandleSongEnd(const SDL_Event& event) {
    if (event.user.code != songNumber.load() || !songLoops || songBytes.empty()) return;
    FreeSong();
    if (!PlayFromStart()) songBytes.clear();
}

int BackendStartSong(const std::vector<uint8_t>& midiBytes, bool looping) {
    BackendHaltSong();
    if (!AudioOpen() || !IsStandardMidiFile(midiBytes)) return -1;
    songBytes = midiBytes;
    songLoops = looping;
    if (PlayFromStart()) return 0;
    songBytes.clear();
    return -1;
}

void BackendHaltSong() {
    FreeSong();
    ++songNumber;
    songBytes.clear();
}

int SongStartsSoFar() { return songStarts; }
