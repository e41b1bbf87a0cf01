// The game kit: every operation the game calls, with no platform type in sight. Arguments and
// results are 32-bit signed integers; coordinates are pixels of the 360 x 360 screen.
#pragma once

#include <cstdint>

// Key codes that KeyHeld takes: keyboard scan codes, arrow keys with bit 7 set.
enum KeyCode : int32_t {
    KeyEnter = 0x1C,
    KeySpace = 0x39,
    KeyUp = 0xC8,
    KeyDown = 0xD0,
    KeyLeft = 0xCB,
    KeyRight = 0xCD,
};

enum BlendMode : int32_t {
    BlendNone = 0,
    BlendAlpha = 1,
    BlendAdd = 2,
    BlendSub = 3,
};

// Configuration, recorded before PlatformStart. Each returns 0.
int32_t SetScreenSize(int32_t width, int32_t height, int32_t colourBits, int32_t refreshRate);
int32_t SetWindowedMode(int32_t windowed);
int32_t SetWindowCaption(const char* text);
int32_t SetWindowIconResource(int32_t id);
int32_t SetLogFileEnabled(int32_t enabled);
int32_t SetArchiveExtension(const char* text);  // empty, null or 64+ characters: the default
int32_t SetArchiveKeyString(const char* text);  // null clears it; longer texts are cut to 12

// Start and end. PlatformStart returns 0, or -1 when no window can be opened (a second call is
// a no-op returning 0). After it: tint (255, 255, 255), BlendNone, nearest filtering.
int32_t PlatformStart();
int32_t PlatformShutdown();

// Frame: events (0; -1 once the window was closed), clear to black, present, wait.
int32_t PumpEvents();
int32_t ClearBackBuffer();
int32_t SelectBackBuffer();
int32_t PresentBackBuffer();
int32_t SleepMs(int32_t ms);

// Images: a handle, or -1 when the file is missing or cannot be decoded. Each image takes the
// colour key in force when it is loaded.
int32_t SetColorKey(int32_t r, int32_t g, int32_t b);
int32_t LoadImageFile(const char* path);
int32_t LoadImageStrip(const char* path, int32_t count, int32_t across, int32_t down,
                       int32_t cellWidth, int32_t cellHeight, int32_t* handles);

// Drawing state: holds for every later draw until changed.
int32_t SetBlendState(int32_t mode, int32_t param);
int32_t SetTintColor(int32_t r, int32_t g, int32_t b);
int32_t SetFilterMode(int32_t mode);  // 0 nearest, 1 bilinear

// Drawing: 0, or -1 for a handle that is not a live image.
int32_t BlitImage(int32_t x, int32_t y, int32_t image, int32_t transparent);
int32_t BlitImageRect(int32_t x, int32_t y, int32_t srcX, int32_t srcY, int32_t width,
                      int32_t height, int32_t image, int32_t transparent, int32_t mirrored);
int32_t BlitImageRectStretched(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t srcX,
                               int32_t srcY, int32_t width, int32_t height, int32_t image,
                               int32_t transparent);
int32_t FillBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour, int32_t filled);
int32_t PackColor(int32_t r, int32_t g, int32_t b);

// Sounds: a handle, or -1. Volume 0..255 maps to an attenuation in hundredths of a decibel.
int32_t LoadSoundFile(const char* path, int32_t voices);
int32_t SetSoundVolume(int32_t volume, int32_t sound);
int32_t PlaySoundEffect(int32_t sound, int32_t playType, int32_t fromStart);
int32_t SoundEffectPlaying(int32_t sound);  // 1 sounding, 0 silent, -1 bad handle
int32_t ReleaseAllSounds();

// Music: a Standard MIDI File read whole through the file layer; playType 3 loops.
int32_t StartMusic(const char* path, int32_t playType);
int32_t HaltMusic();

// Input and chance.
int32_t KeyHeld(int32_t key);
int32_t RandomInt(int32_t n);  // 0..n inclusive
