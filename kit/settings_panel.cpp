// The settings menu's pages: up and down move, left and right change a value, Choose acts, Back
// goes back a page (or resumes from the first).
#include "kit/settings_panel.h"

namespace {

// Adding `rows` before the remainder keeps the result from going negative, since % in C++ takes
// the sign of its left side: up from row 0 of 7 gives (0 - 1 + 7) % 7 = 6, the last row.
int Wrapped(int row, int step, int rows) { return (row + step + rows) % rows; }

// A step past either end gives back the end itself, so Right at the highest level leaves the value
// as it was.
int Clamped(int value, int step, int highest) {
    const int moved = value + step;
    return moved < 0 ? 0 : (moved > highest ? highest : moved);
}

// Left and right (step -1 or 1) on a row of the main page.
PanelOutcome ChangeValue(const SettingsPanel& panel, PlayerSettings& settings, int step) {
    // The copy tells a press that did something from one that did not: Music already at its
    // highest gives Stay on Right, and the caller has nothing to apply or save.
    const PlayerSettings before = settings;
    switch (panel.row) {
        case RowMusic: settings.music = Clamped(settings.music, step, kLevelMax); break;
        case RowEffects: settings.effects = Clamped(settings.effects, step, kLevelMax); break;
        case RowFullscreen: settings.fullscreen = !settings.fullscreen; break;
        case RowWindowSize:
            // Scale 0 is a choice too (drawn as AUTO), hence one more value than the maximum; left
            // from 0 wraps to kWindowScaleMax.
            settings.scale = Wrapped(settings.scale, step, kWindowScaleMax + 1);
            break;
        default: break;
    }
    return settings == before ? PanelOutcome::Stay : PanelOutcome::Changed;
}

// Choose steps Fullscreen and Window size forward as Right would; on Music and Effects it falls to
// the default and does nothing.
PanelOutcome ChooseOnMain(SettingsPanel& panel, PlayerSettings& settings) {
    switch (panel.row) {
        case RowResume: return PanelOutcome::Resume;
        case RowFullscreen:
        case RowWindowSize: return ChangeValue(panel, settings, 1);
        case RowKeys:
            panel.page = PanelPage::Keys;
            panel.keyRow = 0;
            return PanelOutcome::Stay;
        // The outcome Quit comes later, from Choose on the page opened here.
        case RowQuit: panel.page = PanelPage::ConfirmQuit; return PanelOutcome::Stay;
        default: return PanelOutcome::Stay;
    }
}

PanelOutcome TakeOnMain(SettingsPanel& panel, PlayerSettings& settings, PanelInput input) {
    switch (input) {
        case PanelInput::Up: panel.row = Wrapped(panel.row, -1, kPanelRows); break;
        case PanelInput::Down: panel.row = Wrapped(panel.row, 1, kPanelRows); break;
        case PanelInput::Left: return ChangeValue(panel, settings, -1);
        case PanelInput::Right: return ChangeValue(panel, settings, 1);
        case PanelInput::Choose: return ChooseOnMain(panel, settings);
        case PanelInput::Back: return PanelOutcome::Resume;
    }
    return PanelOutcome::Stay;
}

PanelOutcome ChooseOnKeys(SettingsPanel& panel, PlayerSettings& settings) {
    if (panel.keyRow == kKeyRowBack) {
        panel.page = PanelPage::Main;
        return PanelOutcome::Stay;
    }
    if (panel.keyRow == kKeyRowReset) {
        const PlayerSettings before = settings;
        settings.keys = DefaultKeyNames();
        return settings == before ? PanelOutcome::Stay : PanelOutcome::Changed;
    }
    // Here keyRow is the index of a game key; it must stay put while waiting, as PanelTakeKey
    // reads it to know which key to rebind.
    panel.page = PanelPage::Capture;
    return PanelOutcome::Stay;
}

PanelOutcome TakeOnKeys(SettingsPanel& panel, PlayerSettings& settings, PanelInput input) {
    switch (input) {
        case PanelInput::Up: panel.keyRow = Wrapped(panel.keyRow, -1, kKeyRows); break;
        case PanelInput::Down: panel.keyRow = Wrapped(panel.keyRow, 1, kKeyRows); break;
        case PanelInput::Choose: return ChooseOnKeys(panel, settings);
        // This page never touches panel.row, so the main page comes back with Keys still chosen.
        case PanelInput::Back: panel.page = PanelPage::Main; break;
        default: break;
    }
    return PanelOutcome::Stay;
}

}  // namespace

void OpenSettingsPanel(SettingsPanel& panel) { panel = SettingsPanel{}; }

PanelOutcome PanelTakeInput(SettingsPanel& panel, PlayerSettings& settings, PanelInput input) {
    switch (panel.page) {
        case PanelPage::Main: return TakeOnMain(panel, settings, input);
        case PanelPage::Keys: return TakeOnKeys(panel, settings, input);
        case PanelPage::Capture:
            // Other presses are ignored here, as the new key comes in through PanelTakeKey. Back
            // gives up the wait and leaves the keys alone.
            if (input == PanelInput::Back) panel.page = PanelPage::Keys;
            return PanelOutcome::Stay;
        case PanelPage::ConfirmQuit:
            if (input == PanelInput::Choose) return PanelOutcome::Quit;
            if (input == PanelInput::Back) panel.page = PanelPage::Main;
            return PanelOutcome::Stay;
    }
    return PanelOutcome::Stay;
}

PanelOutcome PanelTakeKey(SettingsPanel& panel, PlayerSettings& settings, const std::string& name) {
    // An empty name leaves the panel waiting.
    if (panel.page != PanelPage::Capture || name.empty()) return PanelOutcome::Stay;
    // The wait ends whatever the rebind does: one that changes nothing still returns to the keys
    // page, with Stay.
    panel.page = PanelPage::Keys;
    const PlayerSettings before = settings;
    RebindKey(settings, panel.keyRow, name);
    return settings == before ? PanelOutcome::Stay : PanelOutcome::Changed;
}
