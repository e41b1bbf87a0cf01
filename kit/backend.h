// What the kit needs from the system underneath it. Two backends provide this: the SDL one
// (a real window, mixer and clock) and the headless one (a virtual clock, scripted keys, a
// recorder), so that the same game and kit code runs in both.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct BackendConfig {
    int width = 640;
    int height = 480;
    int colourBits = 16;
    int refreshRate = 60;
    int windowed = 1;
    std::string caption;
    int iconResource = 0;
};

// Opens the window (or nothing, headless) and the audio output. 0, or -1 with one line on
// stderr saying why. A missing audio device is not a failure: sound is then silent.
int BackendStart(const BackendConfig& config);
void BackendShutdown();

// Handles pending events; waits while the window is not active. 0, or -1 once it was closed.
int BackendPumpEvents();
// Shows a width x height RGB565 picture.
int BackendPresent(const uint16_t* pixels, int width, int height);
uint64_t BackendMicros();  // a monotonic microsecond clock
// Sleeps until BackendMicros reads at least `micros`, without burning the processor; it may
// come back a little late (headless: sets the virtual clock, a one-step sleep of the waits).
void BackendSleepUntil(uint64_t micros);
// A sleep between the event pumps of a wait: until `micros` like BackendSleepUntil, or, where
// the backend can tell when input arrives, until input arrives (not before `micros`) or
// `latest`, so a quiet wait wakes once instead of at every step (headless: a one-step sleep).
void BackendSleepUntilInput(uint64_t micros, uint64_t latest);
// Returns as close after `micros` as the system allows: a sleep, then at most a short spin
// (headless: sets the virtual clock and marks the busy tail of a wait).
void BackendWaitUntil(uint64_t micros);
uint32_t BackendStartSeed();  // the generator's seed: the millisecond clock masked to 31 bits
                              // (headless: the seed the run was given)
int BackendKeyHeld(int keyCode);
// The buttons of every connected gamepad together (PadButton bits, the left stick folded into
// the directions), as of the last event pump; 0 when no pad is connected.
uint32_t BackendPadButtons();

// Sound voices. A sound is one decoded WAV with a number of voices that can sound at once.
int BackendLoadSound(const std::vector<uint8_t>& wavBytes, int voices);  // id, or -1
void BackendFreeSound(int id);
void BackendStartVoice(int id, int voice, int attenuation, bool looping);  // from the start
void BackendStopVoice(int id, int voice);
void BackendSetVoiceAttenuation(int id, int voice, int attenuation);  // hundredths of a dB
bool BackendVoiceSounding(int id, int voice);

// Music. Starts a Standard MIDI File from its beginning (the backend restarts it at its end
// when asked to loop, from inside BackendPumpEvents). 0, or -1 when it cannot be played.
int BackendStartSong(const std::vector<uint8_t>& midiBytes, bool looping);
void BackendHaltSong();
