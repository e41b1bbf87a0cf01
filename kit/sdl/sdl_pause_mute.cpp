// Pause and mute, the player's own switches around the game: the pause key (P and Pause unless
// rebound) or a pad's Back button hold the game as a lost focus does and open the settings panel
// over its dimmed last picture; the mute key (M) silences every sound for the rest of the run,
// the game's sound calls going on unchanged, and shows a sound mark for a moment.
#include <bitset>
#include <vector>

#include "kit/kit.h"
#include "kit/overlay_marks.h"
#include "kit/sdl/sdl_front_end.h"
#include "kit/sdl/sdl_helpers.h"
#include "kit/sdl/sdl_parts.h"
#include "kit/settings_panel.h"
#include "kit/settings_panel_drawing.h"
#include "kit/watch_controls.h"

namespace {

constexpr Uint32 kSoundMarkMs = 1500;

bool paused = false;
bool muted = false;
bool mutedAtStart = false;
Uint32 soundMarkUntil = 0;  // SDL ticks; the sound mark shows until then
bool soundMarkShowing = false;
SettingsPanel panel;
// Keys pressed for the panel: the game does not see them held until they are let go, so the
// Enter that resumed is not an Enter in the game.
std::bitset<SDL_NUM_SCANCODES> panelKeys;

std::vector<uint16_t> lastPicture;  // the game's last presented picture
std::vector<uint16_t> shown;        // that picture with the marks laid over it
int pictureWidth = 0;
int pictureHeight = 0;

bool SoundMarkDue() {
    if (soundMarkShowing && SDL_TICKS_PASSED(SDL_GetTicks(), soundMarkUntil))
        soundMarkShowing = false;
    return soundMarkShowing;
}

// What the panel does with a press, acted on at once.
void ActOnPanel(PanelOutcome outcome, const PlayerSettings& settings) {
    switch (outcome) {
        case PanelOutcome::Changed: ChangeSettingsFromPanel(settings); break;
        case PanelOutcome::Resume: paused = false; break;
        case PanelOutcome::Quit:
            paused = false;
            RequestClose();
            break;
        case PanelOutcome::Stay: break;
    }
}

void TakePanelInput(PanelInput input) {
    PlayerSettings settings = PlayerSettingsInUse();
    ActOnPanel(PanelTakeInput(panel, settings, input), settings);
}

// The panel's moves: the arrows and Return always, and whatever keys the player bound to the
// game's directions and Enter and Space; Escape and the pause key go back.
bool PanelInputFor(const SDL_Keysym& key, PanelInput& input) {
    const SDL_Scancode scancode = key.scancode;
    const auto bound = [&](int gameKey, SDL_Scancode arrow) {
        if (scancode == arrow) return true;
        for (int code : KitKeysForScancode(scancode))
            if (code == gameKey) return true;
        return false;
    };
    if (scancode == SDL_SCANCODE_ESCAPE || IsPauseKey(key))
        input = PanelInput::Back;
    else if (bound(KeyUp, SDL_SCANCODE_UP))
        input = PanelInput::Up;
    else if (bound(KeyDown, SDL_SCANCODE_DOWN))
        input = PanelInput::Down;
    else if (bound(KeyLeft, SDL_SCANCODE_LEFT))
        input = PanelInput::Left;
    else if (bound(KeyRight, SDL_SCANCODE_RIGHT))
        input = PanelInput::Right;
    else if (bound(KeyEnter, SDL_SCANCODE_RETURN) || bound(KeySpace, SDL_SCANCODE_SPACE) ||
             scancode == SDL_SCANCODE_KP_ENTER)
        input = PanelInput::Choose;
    else
        return false;
    return true;
}

// A press while the panel is open; the panel takes every key but the mute key.
void HandlePanelKey(const SDL_KeyboardEvent& key) {
    if (panel.page == PanelPage::Capture && key.keysym.scancode != SDL_SCANCODE_ESCAPE) {
        if (key.repeat != 0) return;
        PlayerSettings settings = PlayerSettingsInUse();
        const std::string name = NameForBinding(key.keysym, panel.keyRow);
        ActOnPanel(PanelTakeKey(panel, settings, name), settings);
        return;
    }
    if (IsMuteKey(key.keysym) && key.repeat == 0) {
        ToggleMute();
        return;
    }
    PanelInput input{};
    if (!PanelInputFor(key.keysym, input)) return;
    // Holding an arrow walks through the rows and values; other keys act once per press.
    const bool walks = input != PanelInput::Choose && input != PanelInput::Back;
    if (key.repeat == 0 || walks) TakePanelInput(input);
}

}  // namespace

void ResetPauseAndMute() {
    paused = false;
    muted = mutedAtStart;
    soundMarkShowing = false;
    panelKeys.reset();
    lastPicture.clear();
    SetOutputMuted(muted);
}

void SetMutedAtStart(bool mutedFromTheStart) { mutedAtStart = mutedFromTheStart; }

bool GamePaused() { return paused; }
bool SoundMuted() { return muted; }

void TogglePause() {
    paused = !paused;
    if (paused) OpenSettingsPanel(panel);
}

void ToggleMute() {
    muted = !muted;
    SetOutputMuted(muted);
    soundMarkUntil = SDL_GetTicks() + kSoundMarkMs;
    soundMarkShowing = true;
}

// The pause key pauses (and opens the panel), the mute key mutes and unmutes; a key's
// auto-repeat does neither. While paused, the panel takes the keys.
bool HandlePauseMuteKey(const SDL_KeyboardEvent& key) {
    if (paused) {
        panelKeys.set(key.keysym.scancode);
        HandlePanelKey(key);
        return true;
    }
    if (key.repeat != 0) return false;
    if (IsPauseKey(key.keysym)) {
        TogglePause();
        return true;
    }
    if (IsMuteKey(key.keysym)) {
        ToggleMute();
        return true;
    }
    return false;
}

void ReleasePanelKey(const SDL_KeyboardEvent& key) { panelKeys.reset(key.keysym.scancode); }

bool PanelTookKey(int scancode) {
    return scancode >= 0 && scancode < SDL_NUM_SCANCODES && panelKeys.test(scancode);
}

// A pad in the panel: the d-pad moves, A and Start choose, B and Back go back.
void HandlePanelButton(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP: TakePanelInput(PanelInput::Up); break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: TakePanelInput(PanelInput::Down); break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: TakePanelInput(PanelInput::Left); break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: TakePanelInput(PanelInput::Right); break;
        case SDL_CONTROLLER_BUTTON_A:
        case SDL_CONTROLLER_BUTTON_START: TakePanelInput(PanelInput::Choose); break;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK: TakePanelInput(PanelInput::Back); break;
        default: break;
    }
}

// The picture the window shows for the game's picture: the same pixels unless the panel or a
// mark is due (a watched replay's marks always are). The game's picture is kept, so that a
// pause can show it again.
const uint16_t* DecoratePicture(const uint16_t* pixels, int width, int height) {
    if (pixels != lastPicture.data()) {
        lastPicture.assign(pixels, pixels + static_cast<size_t>(width) * height);
        pictureWidth = width;
        pictureHeight = height;
    }
    const bool soundMark = SoundMarkDue();
    const WatchMarks& watch = CurrentWatchMarks();
    const std::string note = DueNoteMark();
    if (!paused && !soundMark && !watch.shown && note.empty()) return pixels;
    shown = lastPicture;
    if (watch.shown) DrawWatchMarks(shown.data(), width, height, watch);
    if (!note.empty()) DrawNoteMark(shown.data(), width, height, note);
    if (paused) DrawSettingsPanel(shown.data(), width, height, panel, PlayerSettingsInUse());
    LayMarks(shown.data(), width, height, HoldMark::None, soundMark, muted);
    return shown.data();
}

// While the game is held, its last picture is shown again, dimmed and marked, so that the
// window keeps a picture when it is resized, uncovered or made fullscreen.
void ShowHeldPicture() {
    if (lastPicture.empty()) return;
    BackendPresent(lastPicture.data(), pictureWidth, pictureHeight);
}
