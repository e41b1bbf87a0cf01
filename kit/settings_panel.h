// The pause panel as a small settings menu, apart from any window or drawing: which page and row
// it shows, and what each press does to the player's settings. A backend feeds it presses while
// the game is held, acts on what comes back and draws it (settings_panel_drawing.h).
//
//   main page: Resume, Music 0..10, Effects 0..10, Fullscreen, Window size, Keys, Quit
//   keys page: the eight keys, Reset keys, Back; choosing a key waits for the new one
//   Quit asks once: "Quit the game? Enter / Escape"
#pragma once

#include <string>

#include "base/player_settings.h"

enum class PanelPage { Main, Keys, Capture, ConfirmQuit };

enum PanelRow {
    RowResume,
    RowMusic,
    RowEffects,
    RowFullscreen,
    RowWindowSize,
    RowKeys,
    RowQuit,
    kPanelRows
};
constexpr int kKeyRowReset = kGameKeyCount;     // "Reset keys"
constexpr int kKeyRowBack = kGameKeyCount + 1;  // back to the main page
constexpr int kKeyRows = kGameKeyCount + 2;

struct SettingsPanel {
    PanelPage page = PanelPage::Main;
    int row = RowResume;
    int keyRow = 0;
};

// What the player pressed, from a key or a pad: Choose is Enter or the pad's A, Back is Escape,
// the pause key, the pad's B or Back.
enum class PanelInput { Up, Down, Left, Right, Choose, Back };

enum class PanelOutcome {
    Stay,     // nothing to act on beyond drawing the panel again
    Changed,  // the settings changed: apply them at once and save them
    Resume,   // close the panel, the game goes on
    Quit,     // the player confirmed: the game ends as when the window is closed
};

// The panel as it opens: the main page, on Resume.
void OpenSettingsPanel(SettingsPanel& panel);

PanelOutcome PanelTakeInput(SettingsPanel& panel, PlayerSettings& settings, PanelInput input);

// While the panel waits for a new key (page Capture): the key pressed, by its SDL name, is bound
// to the key being changed (a key that held it takes that key's old names instead).
PanelOutcome PanelTakeKey(SettingsPanel& panel, PlayerSettings& settings, const std::string& name);
