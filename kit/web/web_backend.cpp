// The browser backend: the 360 x 360 picture goes onto the page's canvas, keys and focus come
// from the page's events, and the clock is the kit's own, moved only by the waits, while the
// page's frame callback paces the frames in real time (see web/web_main.cpp). While the game is
// held its last picture stays on the canvas, dimmed under the pause or the focus mark, drawn in
// the game's pixels as the desktop draws them; M shows the sound mark for a moment.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdint>
#include <cstring>
#include <ctime>
#include <vector>

#include "kit/backend.h"
#include "kit/colour_widen.h"
#include "kit/daily_seed.h"
#include "kit/key_latch.h"
#include "kit/kit.h"
#include "kit/overlay_marks.h"
#include "kit/settings_panel.h"  // GameKeyId: the order of the player's keys
#include "kit/watch_controls.h"
#include "kit/web/web_internal.h"
#include "kit/web/web_page.h"

namespace {

uint64_t micros = 0;
bool keyHeld[256] = {};
bool started = false;  // the player has clicked the page once
bool paused = false;
bool focused = true;
bool muted = false;
constexpr double kSoundMarkMs = 1500.0;
double soundMarkUntil = 0.0;  // page milliseconds; the sound mark shows until then

std::vector<uint16_t> lastPicture;  // the game's last presented picture
std::vector<uint16_t> marked;       // that picture with the marks laid over it
int pictureWidth = 0;
int pictureHeight = 0;
std::vector<uint8_t> rgba;

// The game's keys in the order the settings list them (up, down, left, right, space, enter).
constexpr int kGameKeyCodes[] = {KeyUp, KeyDown, KeyLeft, KeyRight, KeySpace, KeyEnter};

// Which of the player's keys (GameKeyId) the page's key code stands for, by the bindings the page
// keeps; -1 for none.
EM_JS(int, PageKeyFor, (const char* code), { return Module.keyFor(UTF8ToString(code)); });

EM_JS(void, ShowHold, (int notStarted, int isPaused, int isUnfocused), {
    if (Module.showHold) Module.showHold(notStarted != 0, isPaused != 0, isUnfocused != 0);
});

// A new picture of the game, or the last one again with other marks: the page counts the first.
EM_JS(void, PutPicture, (const uint8_t* pixels, int width, int height, int isNew), {
    Module.putPicture(HEAPU8.subarray(pixels, pixels + width * height * 4), width, height,
                      isNew != 0);
});

void PutRgb565(const uint16_t* pixels, int width, int height, bool isNew) {
    rgba.resize(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) {
        rgba[i * 4 + 0] = Red8(pixels[i]);
        rgba[i * 4 + 1] = Green8(pixels[i]);
        rgba[i * 4 + 2] = Blue8(pixels[i]);
        rgba[i * 4 + 3] = 255;
    }
    PutPicture(rgba.data(), width, height, isNew ? 1 : 0);
}

// The canvas shows the game's last picture, with the marks laid over it when any is due: a
// watched replay's progress and speed, the hold and the sound marks.
void ShowPicture(bool isNew) {
    if (lastPicture.empty()) return;
    const bool held = started && (paused || !focused);
    const bool soundMark = emscripten_get_now() < soundMarkUntil;
    const WatchMarks& watch = CurrentWatchMarks();
    if (!held && !soundMark && !watch.shown) {
        PutRgb565(lastPicture.data(), pictureWidth, pictureHeight, isNew);
        return;
    }
    const HoldMark hold = !held ? HoldMark::None : paused ? HoldMark::Pause : HoldMark::Focus;
    marked = lastPicture;
    if (watch.shown) DrawWatchMarks(marked.data(), pictureWidth, pictureHeight, watch);
    LayMarks(marked.data(), pictureWidth, pictureHeight, hold, soundMark, muted);
    PutRgb565(marked.data(), pictureWidth, pictureHeight, isNew);
}

// Sound runs while frames do: not before the first click, nor while paused (the game, or a
// watched replay), nor out of focus.
bool SoundDue() {
    const bool watchPaused = WatchKeysTaken() && CurrentWatchMarks().paused;
    return started && !paused && focused && !watchPaused;
}

bool soundRunning = false;

void RunSoundAsDue(bool always) {
    if (!always && SoundDue() == soundRunning) return;
    soundRunning = SoundDue();
    SetWebAudioRunning(soundRunning);
}

void ShowState() {
    ShowHold(!started, paused, !focused);
    RunSoundAsDue(true);
    ShowPicture(false);
}

// No frame may come while the game is held: the mark's end redraws the picture itself.
void ToggleMute() {
    ToggleWebMute();
    muted = !muted;
    soundMarkUntil = emscripten_get_now() + kSoundMarkMs;
    ShowPicture(false);
    emscripten_set_timeout([](void*) { ShowPicture(false); }, kSoundMarkMs + 1.0, nullptr);
}

// A held game takes no presses: what it goes on with is only what is held when it resumes.
void HoldChanged() {
    if (WebGameHeld()) ForgetLatchedPresses();
    ShowState();
}

// While a replay is watched: Space or P pauses, Right speeds up, . steps (held, it steps on),
// Left goes back, Escape or Q stops watching; true for such a key.
bool HandleWatchKey(const EmscriptenKeyboardEvent& event) {
    struct WatchKeyName {
        const char* code;
        WatchKey key;
    };
    static constexpr WatchKeyName kWatchKeys[] = {
        {"Space", WatchKey::Pause},        {"KeyP", WatchKey::Pause},
        {"ArrowRight", WatchKey::Faster},  {"Period", WatchKey::Step},
        {"NumpadDecimal", WatchKey::Step}, {"ArrowLeft", WatchKey::Back},
        {"Escape", WatchKey::Close},       {"KeyQ", WatchKey::Close},
    };
    for (const WatchKeyName& name : kWatchKeys) {
        if (std::strcmp(event.code, name.code) != 0) continue;
        if (event.repeat == 0 || name.key == WatchKey::Step) PressWatchKey(name.key);
        return true;
    }
    return false;
}

// Arrows and Space never scroll the page: every key the game or the page reads is consumed.
EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void*) {
    const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    const int id = PageKeyFor(event->code);
    // The game's own keys come from the replay meanwhile: the page's go to the watching.
    if (WatchKeysTaken() && ((down && HandleWatchKey(*event)) || (id >= 0 && id != GameKeyMute)))
        return EM_TRUE;
    if (id < 0) return EM_FALSE;
    if (id == GameKeyPause || id == GameKeyMute) {
        if (!down || event->repeat) return EM_TRUE;
        if (id == GameKeyMute) {
            ToggleMute();
            return EM_TRUE;
        }
        paused = !paused;
        HoldChanged();
        return EM_TRUE;
    }
    const int key = kGameKeyCodes[id];
    keyHeld[key] = down;
    // a tap between two frames still counts, unless the game is held
    if (down && !event->repeat && !WebGameHeld()) LatchKeyPress(key);
    return EM_TRUE;
}

// Out of focus every key counts as released, as a window that loses focus sees no key-up.
EM_BOOL OnFocus(int type, const EmscriptenFocusEvent*, void*) {
    focused = type == EMSCRIPTEN_EVENT_FOCUS;
    if (!focused) std::memset(keyHeld, 0, sizeof keyHeld);
    HoldChanged();
    return EM_FALSE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    focused = event->hidden == 0;
    HoldChanged();
    return EM_FALSE;
}

}  // namespace

// The page's click-to-play overlay calls this once: browsers allow sound only after a gesture.
extern "C" EMSCRIPTEN_KEEPALIVE void WebStartPlaying() {
    started = true;
    ShowState();
}

bool WebGameHeld() { return !started || paused || !focused; }

namespace {

// The page's events, taken while the kit runs; nullptr callbacks hand them back, so that a kit
// started again (the page switching to a replay and back) takes each event once.
void ListenToPage(em_key_callback_func onKey, em_focus_callback_func onFocus,
                  em_visibilitychange_callback_func onVisibility) {
    const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    emscripten_set_keydown_callback(window, nullptr, EM_TRUE, onKey);
    emscripten_set_keyup_callback(window, nullptr, EM_TRUE, onKey);
    emscripten_set_blur_callback(window, nullptr, EM_TRUE, onFocus);
    emscripten_set_focus_callback(window, nullptr, EM_TRUE, onFocus);
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, onVisibility);
}

}  // namespace

int BackendStart(const BackendConfig&) {
    ListenToPage(OnKey, OnFocus, OnVisibility);
    OpenWebAudio();
    ShowState();
    return 0;
}

void BackendShutdown() {
    ListenToPage(nullptr, nullptr, nullptr);
    CloseWebAudio();
}

// The page never closes the game: leaving the page simply ends it.
int BackendPumpEvents() { return 0; }

int BackendPresent(const uint16_t* pixels, int width, int height) {
    lastPicture.assign(pixels, pixels + static_cast<size_t>(width) * height);
    pictureWidth = width;
    pictureHeight = height;
    ShowPicture(true);
    RunSoundAsDue(false);  // a watched replay paused or going on
    return 0;
}

// The waits move the kit's clock without blocking the page; real time is the page's business.
uint64_t BackendMicros() { return micros; }
void BackendSleepUntil(uint64_t deadline) { micros = deadline > micros ? deadline : micros; }
void BackendSleepUntilInput(uint64_t deadline, uint64_t) { BackendSleepUntil(deadline); }
void BackendWaitUntil(uint64_t deadline) { micros = deadline > micros ? deadline : micros; }

EM_JS(int, PageSeed, (), { return Module.seed || 0; });
EM_JS(int, PageWantsDailyGame, (), { return Module.daily ? 1 : 0; });

// The page may name a seed (tests do) or ask for the daily game (the day's seed of the UTC
// date); otherwise the millisecond clock, masked to 31 bits.
uint32_t BackendStartSeed() {
    if (PageSeed() != 0) return static_cast<uint32_t>(PageSeed());
    if (PageWantsDailyGame() != 0) return DailySeed(UtcDayOf(std::time(nullptr)));
    const uint64_t ms = static_cast<uint64_t>(std::time(nullptr)) * 1000 +
                        static_cast<uint64_t>(emscripten_get_now()) % 1000;
    return static_cast<uint32_t>(ms & 0x7FFFFFFF);
}

// Gamepads are not read in the browser: the page takes the keyboard only.
uint32_t BackendPadButtons() { return 0; }

int BackendKeyHeld(int keyCode) {
    if (keyCode < 0 || keyCode >= 256) return 0;
    return keyHeld[keyCode] ? 1 : 0;
}
