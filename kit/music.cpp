// Music: one Standard MIDI File at a time, read whole through the file layer and played by the
// backend's sequencer, or, when that cannot play it, as a one-voice sound effect.
#include <set>
#include <string>
#include <vector>

#include "kit/audio_internal.h"
#include "kit/backend.h"
#include "kit/kit.h"
#include "kit/load_report.h"
#include "kit/midi_check.h"
#include "kit/trace.h"
#include "kit/watch_passes.h"
#include "kit/whole_file.h"

namespace {

constexpr int32_t kLoopingPlay = 3;

bool songPlaying = false;
std::set<std::string> songsReported;  // a song the game starts again is reported once
int standInSound = -1;                // backend sound id of the sound-effect stand-in, -1 when none
SongRequest asked;                    // the game's last music call
SongRequest sounding;                 // the song started last, unless released since
bool silent = false;

// The sequencer could not take the song: the same bytes as a sound of one voice.
int32_t PlayAsSound(const std::vector<uint8_t>& bytes, bool looping) {
    standInSound = BackendLoadSound(bytes, 1);
    if (standInSound < 0) return -1;
    BackendStartVoice(standInSound, 0, 0, looping);
    return 0;
}

void ReportSongOnce(const char* path, const std::string& reason) {
    const std::string key = path != nullptr ? path : "";
    if (songsReported.insert(key).second) ReportLoadFailure(path, reason);
}

}  // namespace

void ReleaseMusic() {
    sounding = SongRequest{};
    if (songPlaying) BackendHaltSong();
    songPlaying = false;
    if (standInSound >= 0) {
        BackendStopVoice(standInSound, 0);
        BackendFreeSound(standInSound);
    }
    standInSound = -1;
}

namespace {

int32_t StartSong(const char* path, int32_t playType) {
    ReleaseMusic();
    sounding = {path != nullptr ? path : "", playType};
    std::vector<uint8_t> bytes;
    std::string failure;
    if (!ReadWholeFile(path, bytes, failure)) {
        ReportSongOnce(path, failure);
        return -1;
    }
    const bool looping = playType == kLoopingPlay;
    // A song cut short or broken in its chunks is not handed to the sequencer.
    const bool wholeSong = MidiChunksWhole(bytes);
    if (wholeSong && BackendStartSong(bytes, looping) == 0) {
        songPlaying = true;
        return 0;
    }
    if (PlayAsSound(bytes, looping) == 0) return 0;
    // A whole song the backend cannot play means no audio device, which is no fault of the file.
    if (!wholeSong) ReportSongOnce(path, "cannot be decoded");
    return -1;
}

}  // namespace

// Play type 3 loops (the song starts again at its end); any other plays once.
int32_t StartMusic(const char* path, int32_t playType) {
    if (KitObserver().startMusic != nullptr) KitObserver().startMusic(path);
    asked = {path != nullptr ? path : "", playType};
    return silent ? 0 : StartSong(path, playType);
}

int32_t HaltMusic() {
    if (KitObserver().haltMusic != nullptr) KitObserver().haltMusic();
    asked = SongRequest{};
    if (!silent) ReleaseMusic();
    return 0;
}

SongRequest SongAsked() { return asked; }

void BeginSilentPasses(const SongRequest& song) {
    silent = true;
    asked = song;
}

void EndSilentPasses() {
    silent = false;
    if (asked.path == sounding.path && asked.playType == sounding.playType) return;
    if (asked.path.empty())
        ReleaseMusic();
    else
        StartSong(asked.path.c_str(), asked.playType);
}

bool SilentPasses() { return silent; }
