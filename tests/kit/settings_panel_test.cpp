// The settings panel's pages: presses in, the page, row, settings and outcome out.
#include "kit/settings_panel.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kit/settings_panel_drawing.h"
#include "tests/support/case_name.h"

namespace {

using In = PanelInput;

// Presses start on a freshly opened panel with default settings. expect edits a second set of
// defaults, so a case names just the settings that change and the test holds the rest to their
// defaults.
struct PanelCase {
    const char* name;
    std::vector<In> presses;
    PanelOutcome last;  // the outcome of the last press
    PanelPage page;
    std::function<void(PlayerSettings&)> expect;  // the defaults changed as the presses should
};

class Panel : public testing::TestWithParam<PanelCase> {};

TEST_P(Panel, TakesThePresses) {
    SettingsPanel panel;
    OpenSettingsPanel(panel);
    PlayerSettings settings = DefaultPlayerSettings();
    PanelOutcome outcome = PanelOutcome::Stay;
    // Each press overwrites the outcome, so last speaks for the final press alone: in
    // MusicStopsAtZero ten Lefts bring 10 down to 0 and the eleventh, with nothing left to change,
    // answers Stay.
    for (In press : GetParam().presses) outcome = PanelTakeInput(panel, settings, press);
    EXPECT_EQ(outcome, GetParam().last);
    EXPECT_EQ(panel.page, GetParam().page);
    PlayerSettings expected = DefaultPlayerSettings();
    GetParam().expect(expected);
    EXPECT_EQ(settings, expected);
}

// The test calls expect without looking whether it is set, and an empty std::function would throw,
// so cases without a change need this.
const auto kNoChange = [](PlayerSettings&) {};

// The presses count rows. From Resume at the top, Down reaches music, effects and fullscreen; Up
// wraps to the bottom and reaches quit, keys and window size. A row added or moved shifts these
// paths. Left on the default window size goes round to 8.
INSTANTIATE_TEST_SUITE_P(
    Presses, Panel,
    testing::Values(
        PanelCase{"ResumeChosen", {In::Choose}, PanelOutcome::Resume, PanelPage::Main, kNoChange},
        PanelCase{
            "BackResumes", {In::Down, In::Back}, PanelOutcome::Resume, PanelPage::Main, kNoChange},
        PanelCase{"MusicDownTwo",
                  {In::Down, In::Left, In::Left},
                  PanelOutcome::Changed,
                  PanelPage::Main,
                  [](PlayerSettings& s) { s.music = 8; }},
        PanelCase{"MusicStopsAtZero",
                  {In::Down, In::Left, In::Left, In::Left, In::Left, In::Left, In::Left, In::Left,
                   In::Left, In::Left, In::Left, In::Left},
                  PanelOutcome::Stay,
                  PanelPage::Main,
                  [](PlayerSettings& s) { s.music = 0; }},
        PanelCase{"EffectsStopAtTen",
                  {In::Down, In::Down, In::Right},
                  PanelOutcome::Stay,
                  PanelPage::Main,
                  kNoChange},
        PanelCase{"EffectsDown",
                  {In::Down, In::Down, In::Left},
                  PanelOutcome::Changed,
                  PanelPage::Main,
                  [](PlayerSettings& s) { s.effects = 9; }},
        PanelCase{"FullscreenChosen",
                  {In::Down, In::Down, In::Down, In::Choose},
                  PanelOutcome::Changed,
                  PanelPage::Main,
                  [](PlayerSettings& s) { s.fullscreen = true; }},
        PanelCase{"WindowSizeWrapsBelowAuto",
                  {In::Up, In::Up, In::Up, In::Left},
                  PanelOutcome::Changed,
                  PanelPage::Main,
                  [](PlayerSettings& s) { s.scale = 8; }},
        PanelCase{"QuitAsks",
                  {In::Up, In::Choose},
                  PanelOutcome::Stay,
                  PanelPage::ConfirmQuit,
                  kNoChange},
        PanelCase{"QuitConfirmed",
                  {In::Up, In::Choose, In::Choose},
                  PanelOutcome::Quit,
                  PanelPage::ConfirmQuit,
                  kNoChange},
        PanelCase{"QuitTakenBack",
                  {In::Up, In::Choose, In::Back},
                  PanelOutcome::Stay,
                  PanelPage::Main,
                  kNoChange},
        PanelCase{"KeysPageOpens",
                  {In::Up, In::Up, In::Choose},
                  PanelOutcome::Stay,
                  PanelPage::Keys,
                  kNoChange},
        PanelCase{"KeysPageBack",
                  {In::Up, In::Up, In::Choose, In::Back},
                  PanelOutcome::Stay,
                  PanelPage::Main,
                  kNoChange},
        PanelCase{"KeyWaitsForANewKey",
                  {In::Up, In::Up, In::Choose, In::Down, In::Choose},
                  PanelOutcome::Stay,
                  PanelPage::Capture,
                  kNoChange},
        PanelCase{"EscapeCancelsTheWait",
                  {In::Up, In::Up, In::Choose, In::Down, In::Choose, In::Back},
                  PanelOutcome::Stay,
                  PanelPage::Keys,
                  kNoChange},
        PanelCase{"ResetKeysWithNothingToReset",
                  {In::Up, In::Up, In::Choose, In::Up, In::Up, In::Choose},
                  PanelOutcome::Stay,
                  PanelPage::Keys,
                  kNoChange}),
    CaseName());

// Keys page, the down key chosen, waiting: J becomes down; then Reset keys puts back the defaults.
TEST(PanelKeys, NewKeyIsBoundAndResetPutsBackTheDefaults) {
    // Not passed through OpenSettingsPanel: the presses below count on a default SettingsPanel
    // starting on the main page with Resume chosen.
    SettingsPanel panel;
    PlayerSettings settings = DefaultPlayerSettings();
    // Two Ups wrap to the keys row and Choose opens its page; Down moves to the second key row,
    // and Choose there starts the wait that PanelTakeKey answers.
    for (In press : {In::Up, In::Up, In::Choose, In::Down, In::Choose})
        PanelTakeInput(panel, settings, press);
    EXPECT_EQ(PanelTakeKey(panel, settings, "W"), PanelOutcome::Changed);
    EXPECT_EQ(panel.page, PanelPage::Keys);
    // W replaces the whole list for down instead of joining it.
    EXPECT_EQ(settings.keys[GameKeyDown], std::vector<std::string>{"W"});
    // Up must not keep W, or one key would mean both directions. The extra parentheses keep the
    // macro from splitting the braced list at its commas.
    EXPECT_EQ(settings.keys[GameKeyUp], (std::vector<std::string>{"Up", "Down", "S"}));
    EXPECT_EQ(PanelTakeKey(panel, settings, "J"), PanelOutcome::Stay);  // no longer waiting
    // Binding leaves the down key's row chosen, so three Ups go to the first row, round to the
    // last, and on to the one above it, Reset keys.
    for (In press : {In::Up, In::Up, In::Up, In::Choose}) PanelTakeInput(panel, settings, press);
    EXPECT_EQ(panel.keyRow, kKeyRowReset);
    EXPECT_EQ(settings, DefaultPlayerSettings());
}

// Drawn over a bright picture: dimmed, with the panel's bar on the chosen row, and the music
// level shown (a change of level changes the picture).
TEST(PanelDrawing, ShowsTheChosenRowAndTheLevels) {
    const auto draw = [](const SettingsPanel& panel, const PlayerSettings& settings) {
        // Starts from white each time, so no trace of an earlier draw carries over into the
        // comparison.
        std::vector<uint16_t> picture(360 * 360, 0xFFFF);
        DrawSettingsPanel(picture.data(), 360, 360, panel, settings);
        return picture;
    };
    SettingsPanel panel;
    PlayerSettings settings = DefaultPlayerSettings();
    const std::vector<uint16_t> first = draw(panel, settings);
    EXPECT_NE(first[0], 0xFFFF);  // the corner is dimmed
    // The row is set directly, without a press and with the settings untouched, so the difference
    // comes from the chosen row.
    panel.row = RowMusic;
    const std::vector<uint16_t> second = draw(panel, settings);
    EXPECT_NE(first, second);
    settings.music = 4;
    // Compared with second, not first: the row is the same there, so the music level alone makes
    // the difference.
    EXPECT_NE(draw(panel, settings), second);
    panel.page = PanelPage::ConfirmQuit;
    EXPECT_NE(draw(panel, settings), second);
}

}  // namespace
