// Pause and mute, the player's own switches around the game: P, the Pause key or a pad's Back
// button hold the game as a lost focus does, with the last picture dimmed under a pause mark;
// M silences every sound for the rest of the run, the game's sound calls going on unchanged,
// and shows a sound mark for a moment.
#include <vector>

#include "kit/overlay_marks.h"
#include "kit/sdl/sdl_parts.h"
#include "kit/watch_controls.h"

namespace {

constexpr Uint32 kSoundMarkMs = 1500;

bool paused = false;
bool muted = false;
Uint32 soundMarkUntil = 0;  // SDL ticks; the sound mark shows until then
bool soundMarkShowing = false;

std::vector<uint16_t> lastPicture;  // the game's last presented picture
std::vector<uint16_t> shown;        // that picture with the marks laid over it
int pictureWidth = 0;
int pictureHeight = 0;

bool SoundMarkDue() {
    if (soundMarkShowing && SDL_TICKS_PASSED(SDL_GetTicks(), soundMarkUntil))
        soundMarkShowing = false;
    return soundMarkShowing;
}

}  // namespace

void ResetPauseAndMute() {
    paused = false;
    muted = false;
    soundMarkShowing = false;
    lastPicture.clear();
    SetOutputMuted(false);
}

bool GamePaused() { return paused; }
bool SoundMuted() { return muted; }

void TogglePause() { paused = !paused; }

void ToggleMute() {
    muted = !muted;
    SetOutputMuted(muted);
    soundMarkUntil = SDL_GetTicks() + kSoundMarkMs;
    soundMarkShowing = true;
}

// P and Pause pause and resume, M mutes and unmutes; a key's auto-repeat does neither. P and M
// are taken by the letter printed on the key.
bool HandlePauseMuteKey(const SDL_KeyboardEvent& key) {
    if (key.repeat != 0) return false;
    const SDL_Keycode symbol = key.keysym.sym;
    if (symbol == SDLK_p || key.keysym.scancode == SDL_SCANCODE_PAUSE) {
        TogglePause();
        return true;
    }
    if (symbol == SDLK_m) {
        ToggleMute();
        return true;
    }
    return false;
}

// The picture the window shows for the game's picture: the same pixels unless a mark is due
// (a watched replay's marks always are).
// The game's picture is kept, so that a pause can show it again.
const uint16_t* DecoratePicture(const uint16_t* pixels, int width, int height) {
    if (pixels != lastPicture.data()) {
        lastPicture.assign(pixels, pixels + static_cast<size_t>(width) * height);
        pictureWidth = width;
        pictureHeight = height;
    }
    const bool soundMark = SoundMarkDue();
    const WatchMarks& watch = CurrentWatchMarks();
    if (!paused && !soundMark && !watch.shown) return pixels;
    shown = lastPicture;
    if (watch.shown) DrawWatchMarks(shown.data(), width, height, watch);
    LayMarks(shown.data(), width, height, paused ? HoldMark::Pause : HoldMark::None, soundMark,
             muted);
    return shown.data();
}

// While the game is held, its last picture is shown again, dimmed and marked, so that the
// window keeps a picture when it is resized, uncovered or made fullscreen.
void ShowHeldPicture() {
    if (lastPicture.empty()) return;
    BackendPresent(lastPicture.data(), pictureWidth, pictureHeight);
}
