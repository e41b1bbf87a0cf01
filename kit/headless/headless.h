// Controls and records of the headless kit: what a test or the replay tool sets up before the
// game starts (seed, scripted keys, when the window closes) and what it reads back afterwards
// (pictures, sound and music calls, voices). The headless kit has no window and no audio device;
// its clock is virtual and only SleepMs moves it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Keys held during the passes from..to of the main loop (the first pass is 1), as kit key codes
// (KeyEnter, KeySpace, KeyUp, ...). Spans that cover the same pass add their keys up.
struct HeadlessKeySpan {
    int32_t from = 1;
    int32_t to = 1;
    std::vector<int32_t> keys;
};

// One gamepad's buttons (PadButton bits of kit/pad_keys.h) and left stick (-32768..32767 per
// axis, y growing downward) during the passes from..to. Spans that cover the same pass add
// their buttons up; the stick is the last such span's.
struct HeadlessPadSpan {
    int32_t from = 1;
    int32_t to = 1;
    uint32_t buttons = 0;
    int stickX = 0;
    int stickY = 0;
};

// A key pressed and released again in the wait just before pass N, too short for any event
// pump to see it held: the kit only hears of the press.
struct HeadlessKeyTap {
    int32_t pass = 1;
    int32_t key = 0;
};

struct HeadlessSetup {
    uint32_t seed = 1;                  // what BackendStartSeed returns
    std::vector<HeadlessKeySpan> keys;  // the key script
    int32_t frames = -1;                // the window closes once this many pictures were
                                        // presented (0: at once); -1: never
    int32_t closeAt = 0;                // the window closes in pass N, right after its present
                                        // (0: never)
    bool failStart = false;             // BackendStart refuses, so PlatformStart returns -1
    std::vector<HeadlessPadSpan> pads;  // the gamepad script: one pad, connected throughout
    std::vector<HeadlessKeyTap> taps;   // presses between frames
};

// Puts the headless kit back to its state before any run and takes the setup: the clock at 0,
// no pass begun, no picture presented, the window open, the records and the hooks cleared.
void HeadlessConfigure(const HeadlessSetup& setup);

// Whoever drives the main loop begins each pass here before running it (RunFrame), so the
// pumps inside a pass's waits never begin one. Keys are those of the pass begun last. Returns
// false, beginning nothing, while the window is closed, and false too when the pass hook closes
// it; the pass's first PumpEvents then returns -1. Pass numbers start at 1.
bool HeadlessBeginPass();
int32_t HeadlessPassNumber();    // passes begun so far; 0 during start-up
int32_t HeadlessPresentCount();  // pictures presented so far

// The calls the waits are made of, counted since HeadlessConfigure: event pumps (PumpEvents)
// and 1 ms sleeps.
int32_t HeadlessPumpCount();
int32_t HeadlessOneMsSleepCount();

// Keys held from now on, on top of the key script, until the next call (an empty list lets them
// go), for a driver that chooses keys as the game goes. Cleared by HeadlessConfigure.
void HeadlessHoldKeys(const std::vector<int32_t>& keys);

// Closes the window now, as its close box would: PumpEvents returns -1 from now on.
void HeadlessCloseWindow();
bool HeadlessWindowClosed();

// Hooks, called on the game's thread; each is cleared by HeadlessConfigure.
// Start-up done: called once, at the first HeadlessBeginPass or PumpEvents call, before
// anything else happens there.
void HeadlessOnStartupDone(std::function<void()> hook);
// Pass start: called as pass N begins, while the window is open. If the hook closes the
// window, the pass's first PumpEvents call returns -1 and the pass does not run.
void HeadlessOnPassStart(std::function<void(int32_t pass)> hook);
// Present: called with each presented picture (RGB565, row after row) and its pass number.
void HeadlessOnPresent(
    std::function<void(int32_t pass, const uint16_t* pixels, int width, int height)> hook);

// The last presented picture (RGB565, row after row); empty before the first present.
const std::vector<uint16_t>& HeadlessLastPicture();
int HeadlessPictureWidth();
int HeadlessPictureHeight();

// Writes an RGB565 picture as an 8-bit RGB PNG, each channel widened by bit replication.
// False when the file cannot be written.
bool SavePictureAsPng(const std::string& path, const uint16_t* pixels, int width, int height);

// The sound and music calls of the game, in order, as the kit received them (handles that are
// not live included). pass is the pass in which the call came, 0 during start-up.
enum class HeadlessCallKind { PlaySound, StartMusic, HaltMusic };
struct HeadlessCall {
    int32_t pass = 0;
    HeadlessCallKind kind = HeadlessCallKind::PlaySound;
    int32_t sound = 0;  // PlaySound: the sound handle the game passed
    std::string path;   // StartMusic: the path the game passed
};
const std::vector<HeadlessCall>& HeadlessCalls();

// The sounds the backend was given, in the order they were loaded (start-up loads the game's
// seven first). A voice sounds from its start for the sound's length in virtual time, unless
// it is stopped earlier.
struct HeadlessSound {
    int64_t lengthMicros = 0;  // from the WAV header: data bytes / bytes per second
    bool freed = false;
    std::vector<int32_t> attenuation;  // per voice, hundredths of a decibel, as last set
    std::vector<int32_t> starts;       // per voice, how often it was started
};
const std::vector<HeadlessSound>& HeadlessSounds();

// Songs: the ones the backend accepted (Standard MIDI Files only) and how often one was halted.
int32_t HeadlessSongsStarted();
int32_t HeadlessSongHalts();
bool HeadlessSongPlaying();
