// The player's settings in the SDL kit: levels as gains, keys bound by name (pause and mute
// too), the pause panel worked with keys (changes applied and handed back, its keys kept from
// the game, Quit ending the game), and the game's answers unchanged by rebinding or by a panel
// opened and closed between two frames.
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>
#include <vector>

#include "kit/sdl/sdl_front_end.h"
#include "kit/sdl/sdl_helpers.h"
#include "kit/sdl/sdl_parts.h"
#include "tests/sdl/disk_capture.h"
#include "tests/sdl/pushed_events.h"
#include "tests/sdl/sdl_fixture.h"
#include "tests/support/case_name.h"

namespace {

struct GainCase {
    const char* name;
    int level;
    double decibels;  // below full level; +inf for silence
};

class LevelGainTable : public testing::TestWithParam<GainCase> {};

TEST_P(LevelGainTable, ThreeDecibelsAStep) {
    const GainCase& c = GetParam();
    if (std::isinf(c.decibels))
        EXPECT_EQ(LevelGain(c.level), 0.0f);
    else
        EXPECT_NEAR(20.0 * std::log10(LevelGain(c.level)), -c.decibels, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelGainTable,
                         testing::Values(GainCase{"Ten", 10, 0.0}, GainCase{"Seven", 7, 9.0},
                                         GainCase{"One", 1, 27.0}, GainCase{"Zero", 0, INFINITY}),
                         CaseName());

TEST(LevelGain, FullLevelIsExactlyOne) { EXPECT_EQ(LevelGain(10), 1.0f); }

TEST(KeyNames, AreSdlsOwn) {
    for (const char* name : {"J", "j", "Keypad Enter", "Return", "Up", "Space", "Pause", "F5"})
        EXPECT_TRUE(IsKeyName(name)) << name;
    for (const char* name : {"Jay", "", "Enter Key"}) EXPECT_FALSE(IsKeyName(name)) << name;
}

// Runs the pump while another thread presses `keys` one by one (each pressed and let go).
int PumpWhilePressing(const std::vector<SDL_Scancode>& keys) {
    std::thread other([&] {
        for (SDL_Scancode key : keys) {
            SDL_Delay(60);
            PushKeyDown(key);
            PushKey(SDL_KEYUP, key);
        }
    });
    const int result = PumpEvents();
    other.join();
    return result;
}

PlayerSettings changedBefore;
PlayerSettings changedAfter;
int changes = 0;

void NoteChange(const PlayerSettings& before, const PlayerSettings& after) {
    changedBefore = before;
    changedAfter = after;
    ++changes;
}

class SdlSettings : public SdlKit {
protected:
    void SetUp() override {
        SdlKit::SetUp();
        changes = 0;
        WhenSettingsChanged(NoteChange);
    }
    void TearDown() override {
        WhenSettingsChanged(nullptr);
        UsePlayerSettings(DefaultPlayerSettings());
        SdlKit::TearDown();
    }
};

TEST_F(SdlSettings, KeysAreBoundByName) {
    PlayerSettings settings = DefaultPlayerSettings();
    settings.keys[GameKeyDown] = {"J", "Keypad 2"};
    settings.keys[GameKeyPause] = {"Q"};
    settings.keys[GameKeyMute] = {"K"};
    UsePlayerSettings(settings);
    EXPECT_EQ(KitKeysForScancode(SDL_SCANCODE_J), std::vector<int>{KeyDown});
    EXPECT_EQ(KitKeysForScancode(SDL_SCANCODE_KP_2), std::vector<int>{KeyDown});
    EXPECT_EQ(KitKeysForScancode(SDL_SCANCODE_S), std::vector<int>{0x1F});  // S is only S now
    PushKeyDown(SDL_SCANCODE_P);
    ASSERT_EQ(PumpEvents(), 0);
    EXPECT_FALSE(GamePaused());
    PushKeyDown(SDL_SCANCODE_K);
    ASSERT_EQ(PumpEvents(), 0);
    EXPECT_TRUE(SoundMuted());
    PushKeyDown(SDL_SCANCODE_Q);
    EXPECT_EQ(PumpWhilePressing({SDL_SCANCODE_ESCAPE}), 0);  // paused by Q, resumed by Escape
    EXPECT_EQ(changes, 0);
}

TEST_F(SdlSettings, PanelLowersTheMusicAppliesItAndHandsItBack) {
    PushKeyDown(SDL_SCANCODE_P);
    EXPECT_EQ(PumpWhilePressing(
                  {SDL_SCANCODE_DOWN, SDL_SCANCODE_LEFT, SDL_SCANCODE_LEFT, SDL_SCANCODE_ESCAPE}),
              0);
    EXPECT_FALSE(GamePaused());
    EXPECT_EQ(PlayerSettingsInUse().music, 8);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(changedBefore.music, 9);
    EXPECT_EQ(changedAfter.music, 8);
    EXPECT_EQ(changedAfter.effects, 10);
}

TEST_F(SdlSettings, PanelRebindsAKeyThatLatchesItsTaps) {
    PushKeyDown(SDL_SCANCODE_P);
    // Keys (up twice from Resume), Down's row, choose, press J, back, back.
    EXPECT_EQ(PumpWhilePressing({SDL_SCANCODE_UP, SDL_SCANCODE_UP, SDL_SCANCODE_RETURN,
                                 SDL_SCANCODE_DOWN, SDL_SCANCODE_RETURN, SDL_SCANCODE_J,
                                 SDL_SCANCODE_ESCAPE, SDL_SCANCODE_ESCAPE}),
              0);
    EXPECT_EQ(PlayerSettingsInUse().keys[GameKeyDown], std::vector<std::string>{"J"});
    EXPECT_EQ(changes, 1);
    PresentBackBuffer();
    PushKeyDown(SDL_SCANCODE_J);
    PushKey(SDL_KEYUP, SDL_SCANCODE_J);
    ASSERT_EQ(PumpEvents(), 0);
    EXPECT_EQ(KeyHeld(KeyDown), 1);
}

void PushButton(SDL_GameControllerButton which) {
    SDL_Event button{};
    button.type = SDL_CONTROLLERBUTTONDOWN;
    button.cbutton.button = static_cast<Uint8>(which);
    button.cbutton.state = SDL_PRESSED;
    SDL_PushEvent(&button);
}

// A pad works the panel: Back opens it, the d-pad moves and changes, B resumes.
TEST_F(SdlSettings, PadWorksThePanel) {
    PushButton(SDL_CONTROLLER_BUTTON_BACK);
    std::thread other([] {
        for (auto button : {SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN,
                            SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_B}) {
            SDL_Delay(60);
            PushButton(button);
        }
    });
    EXPECT_EQ(PumpEvents(), 0);
    other.join();
    EXPECT_FALSE(GamePaused());
    EXPECT_EQ(PlayerSettingsInUse().effects, 9);
    EXPECT_EQ(changes, 1);
}

TEST_F(SdlSettings, EnterThatResumesIsNotTheGames) {
    PushKeyDown(SDL_SCANCODE_P);
    std::thread other([] {
        SDL_Delay(60);
        PushKeyDown(SDL_SCANCODE_RETURN);  // on Resume; let go only after the pump returned
    });
    ASSERT_EQ(PumpEvents(), 0);
    other.join();
    EXPECT_EQ(KeyHeld(KeyEnter), 0);
    PushKey(SDL_KEYUP, SDL_SCANCODE_RETURN);
    ASSERT_EQ(PumpEvents(), 0);
}

TEST_F(SdlSettings, QuitAsksOnceThenEndsTheGame) {
    PushKeyDown(SDL_SCANCODE_P);
    EXPECT_EQ(PumpWhilePressing({SDL_SCANCODE_UP, SDL_SCANCODE_RETURN, SDL_SCANCODE_RETURN}), -1);
    EXPECT_EQ(PumpEvents(), -1);
}

// --mute: the sound is off from the start, and the mute key puts it on.
TEST(SdlMutedAtStart, StartsSilent) {
    UseDummyDrivers();
    SetMutedAtStart(true);
    SetScreenSize(360, 360, 16, 60);
    ASSERT_EQ(PlatformStart(), 0);
    EXPECT_TRUE(SoundMuted());
    EXPECT_TRUE(OutputMuted());
    PushKeyDown(SDL_SCANCODE_M);
    EXPECT_EQ(PumpEvents(), 0);
    EXPECT_FALSE(SoundMuted());
    PlatformShutdown();
    SetMutedAtStart(false);
}

// The answers KeyHeld gives the game, frame by frame, for taps of keys in each frame; a frame
// may open and work the panel after its taps.
using Answers = std::vector<std::array<int, 6>>;
struct Frame {
    std::vector<SDL_Scancode> taps;
    std::vector<SDL_Scancode> panelKeys;  // P, then these while held
};

Answers Play(const std::vector<Frame>& frames) {
    Answers answers;
    for (const Frame& frame : frames) {
        for (SDL_Scancode tap : frame.taps) {
            PushKeyDown(tap);
            PushKey(SDL_KEYUP, tap);
        }
        if (!frame.panelKeys.empty()) PushKeyDown(SDL_SCANCODE_P);
        EXPECT_EQ(frame.panelKeys.empty() ? PumpEvents() : PumpWhilePressing(frame.panelKeys), 0);
        std::array<int, 6> held{};
        int i = 0;
        for (int key : {KeyUp, KeyDown, KeyLeft, KeyRight, KeySpace, KeyEnter})
            held[i++] = KeyHeld(key);
        answers.push_back(held);
        PresentBackBuffer();
    }
    return answers;
}

constexpr SDL_Scancode kLeft = SDL_SCANCODE_LEFT;
constexpr SDL_Scancode kDown = SDL_SCANCODE_DOWN;
constexpr SDL_Scancode kSpace = SDL_SCANCODE_SPACE;
constexpr SDL_Scancode kEnter = SDL_SCANCODE_RETURN;

const std::vector<Frame> kScript = {
    {{kEnter}, {}}, {{}, {}}, {{kLeft}, {}},  {{kLeft, kSpace}, {}},
    {{kDown}, {}},  {{}, {}}, {{kSpace}, {}}, {{kEnter}, {}},
};

TEST_F(SdlSettings, ReboundKeysGiveTheGameTheSameAnswers) {
    const Answers expected = Play(kScript);
    PlayerSettings settings = DefaultPlayerSettings();
    settings.keys[GameKeyLeft] = {"H"};
    settings.keys[GameKeyDown] = {"J"};
    settings.keys[GameKeySpace] = {"F"};
    settings.keys[GameKeyEnter] = {"G"};
    UsePlayerSettings(settings);
    std::vector<Frame> rebound = kScript;
    for (Frame& frame : rebound)
        for (SDL_Scancode& tap : frame.taps)
            tap = tap == kLeft    ? SDL_SCANCODE_H
                  : tap == kDown  ? SDL_SCANCODE_J
                  : tap == kSpace ? SDL_SCANCODE_F
                                  : SDL_SCANCODE_G;
    EXPECT_EQ(Play(rebound), expected);
}

TEST_F(SdlSettings, PanelBetweenFramesChangesNoAnswer) {
    const Answers expected = Play(kScript);
    std::vector<Frame> withPanel = kScript;
    withPanel[1].panelKeys = {SDL_SCANCODE_DOWN, SDL_SCANCODE_LEFT, SDL_SCANCODE_ESCAPE};
    // Quit asked and taken back, then resumed.
    withPanel[5].panelKeys = {SDL_SCANCODE_UP, SDL_SCANCODE_RETURN, SDL_SCANCODE_ESCAPE,
                              SDL_SCANCODE_ESCAPE};
    EXPECT_EQ(Play(withPanel), expected);
    EXPECT_EQ(changes, 1);  // the music went down one step
}

// The effects level on what reaches SDL's disk audio driver: at 0 a sound is silent, at 10 it
// is as loud as it always was.
class SdlEffectsOnDisk : public SdlKitOnDisk, public testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        PlayerSettings settings = DefaultPlayerSettings();
        settings.effects = GetParam();
        UsePlayerSettings(settings);
        SdlKitOnDisk::SetUp();
    }
    void TearDown() override {
        SdlKitOnDisk::TearDown();
        UsePlayerSettings(DefaultPlayerSettings());
    }
};

TEST_P(SdlEffectsOnDisk, SoundIsAsLoudAsTheLevel) {
    const int sound = LoadSoundFile("sound\\a.wav", 1);
    ASSERT_GE(sound, 1);
    ASSERT_EQ(PlaySoundEffect(sound, 1, 1), 0);
    const int loudest = LoudestAfter(0, 300);
    if (GetParam() == 0)
        EXPECT_EQ(loudest, 0);
    else
        EXPECT_GT(loudest, 500);
}

INSTANTIATE_TEST_SUITE_P(Levels, SdlEffectsOnDisk, testing::Values(0, 10),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Effects" + std::to_string(info.param);
                         });

}  // namespace
