// The kit's settings, recorded before the start, and its start and shut-down.
#include "archive/file_layer.h"
#include "base/log.h"
#include "kit/audio_internal.h"
#include "kit/back_buffer.h"
#include "kit/backend.h"
#include "kit/key_latch.h"
#include "kit/kit.h"
#include "kit/pad_keys.h"
#include "kit/random.h"

namespace {
BackendConfig config;
bool started = false;
}  // namespace

int32_t SetScreenSize(int32_t width, int32_t height, int32_t colourBits, int32_t refreshRate) {
    config.width = width;
    config.height = height;
    config.colourBits = colourBits;
    config.refreshRate = refreshRate;
    return 0;
}

int32_t SetWindowedMode(int32_t windowed) {
    config.windowed = windowed != 0 ? 1 : 0;
    return 0;
}

int32_t SetWindowCaption(const char* text) {
    config.caption = text != nullptr ? text : "";
    return 0;
}

int32_t SetWindowIconResource(int32_t id) {
    config.iconResource = id;
    return 0;
}

// The log and the archive settings belong to the layers below the kit, which keep them.
int32_t SetLogFileEnabled(int32_t enabled) {
    SetLogEnabled(enabled != 0);
    return 0;
}

int32_t SetArchiveExtension(const char* text) {
    UseArchiveExtension(text);
    return 0;
}

int32_t SetArchiveKeyString(const char* text) {
    UseArchiveKeyString(text);
    return 0;
}

// Opens the window, sound and input; a second call does nothing. Afterwards the back buffer is
// black, tint (255, 255, 255), BlendNone, nearest filtering, and the generator is seeded.
int32_t PlatformStart() {
    if (started) return 0;
    if (config.width <= 0 || config.height <= 0) return -1;
    if (BackendStart(config) != 0) return -1;
    CreateBackBuffer(config.width, config.height);
    ResetDrawingState();
    ForgetLatchedPresses();
    SeedRandom(BackendStartSeed());
    ResetPadKeys();
    ReleaseIdleArchives();
    started = true;
    return 0;
}

// Releases every image, sound and the music, closes the window; the kit may be started again.
int32_t PlatformShutdown() {
    if (!started) return 0;
    ReleaseAllImages();
    ReleaseAllSounds();
    ReleaseMusic();
    BackendShutdown();
    ReleaseIdleArchives();
    started = false;
    return 0;
}
