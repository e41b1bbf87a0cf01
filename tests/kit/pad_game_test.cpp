// The whole game played with a gamepad on the headless kit: a recorded game's key script
// turned into pad buttons (or the stick) gives the same game, state and sound calls, as the
// keys; and a key held together with a pad button standing for it is one held key.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "game/game_state_fields.h"
#include "kit/kit.h"
#include "kit/pad_keys.h"
#include "tests/kit/sound_files.h"
#include "tools/replay/headless_game.h"
#include "tools/replay/key_script.h"

namespace {

struct Outcome {
    std::vector<GameState> states;  // after each pass
    std::vector<HeadlessCall> calls;
};

// The sound and music calls of passes 1..passes (and of the start-up), one line each.
std::vector<std::string> CallLines(const Outcome& outcome, size_t passes) {
    std::vector<std::string> lines;
    for (const HeadlessCall& call : outcome.calls) {
        if (static_cast<size_t>(call.pass) > passes) break;
        lines.push_back(std::to_string(call.pass) + " " +
                        std::to_string(static_cast<int>(call.kind)) + " " +
                        std::to_string(call.sound) + " " + call.path);
    }
    return lines;
}

Outcome Play(const HeadlessSetup& setup, int32_t frames) {
    ScratchDirectory scratch;
    std::filesystem::copy(BRUMBLOX_GAME_DIR, std::filesystem::current_path(),
                          std::filesystem::copy_options::recursive);
    HeadlessGame run(setup, std::filesystem::current_path().string());
    Outcome outcome;
    for (int32_t pass = 0; pass < frames; ++pass) {
        run.Step(1);
        outcome.states.push_back(game);
    }
    outcome.calls = HeadlessCalls();
    run.Finish();
    return outcome;
}

// Image and sound handles: the kit's numbers for the assets, which count on from run to run.
bool IsHandle(const GameStateField& field) {
    std::string_view name = field.name;
    return name.starts_with("img") || name.starts_with("snd");
}

// "" when both runs went through the same states in passes 1..passes; else the first pass and
// field that differ.
std::string FirstDifference(const Outcome& a, const Outcome& b, size_t passes) {
    if (a.states.size() < passes || b.states.size() < passes) return "a run ended early";
    for (size_t pass = 0; pass < passes; ++pass) {
        const auto* x = reinterpret_cast<const int32_t*>(&a.states[pass]);
        const auto* y = reinterpret_cast<const int32_t*>(&b.states[pass]);
        for (const GameStateField& field : kGameStateFields) {
            if (IsHandle(field)) continue;
            for (int32_t i = 0; i < field.count; ++i) {
                size_t at = field.offset / sizeof(int32_t) + i;
                if (x[at] != y[at])
                    return "pass " + std::to_string(pass + 1) + ": " + field.name + " " +
                           std::to_string(x[at]) + " against " + std::to_string(y[at]) +
                           " (scene " + std::to_string(a.states[pass].scene) + ")";
            }
        }
    }
    return "";
}

std::vector<HeadlessKeySpan> RecordedKeys(const std::string& name) {
    std::ifstream file(std::string(BRUMBLOX_SOURCE_DIR) + "/tests/replays/" + name + ".keys");
    std::stringstream text;
    text << file.rdbuf();
    std::vector<HeadlessKeySpan> spans;
    std::string error;
    EXPECT_TRUE(ParseKeyScript(text.str(), spans, error)) << error;
    return spans;
}

// How a key of the script is played on the pad.
struct PadWay {
    const char* name;
    uint32_t enter;
    uint32_t space;
    bool stick;  // the arrows on the left stick, pushed all the way, instead of the d-pad
};

uint32_t ArrowButton(int32_t key) {
    switch (key) {
        case KeyUp: return PadUp;
        case KeyDown: return PadDown;
        case KeyLeft: return PadLeft;
        case KeyRight: return PadRight;
        default: return 0;
    }
}

bool Holds(const HeadlessKeySpan& keys, int32_t key) {
    for (int32_t held : keys.keys)
        if (held == key) return true;
    return false;
}

// A stick cannot lean two opposite ways at once, so opposite arrows held together go to the
// d-pad even when the stick plays the others.
HeadlessPadSpan PadSpanFor(const HeadlessKeySpan& keys, const PadWay& way) {
    HeadlessPadSpan pad{keys.from, keys.to, 0, 0, 0};
    const bool bothAcross = Holds(keys, KeyLeft) && Holds(keys, KeyRight);
    const bool bothAlong = Holds(keys, KeyUp) && Holds(keys, KeyDown);
    for (int32_t key : keys.keys) {
        if (key == KeyEnter) pad.buttons |= way.enter;
        if (key == KeySpace) pad.buttons |= way.space;
        const bool across = key == KeyLeft || key == KeyRight;
        const bool onStick = way.stick && !(across ? bothAcross : bothAlong);
        if (!onStick) pad.buttons |= ArrowButton(key);
        if (onStick && key == KeyLeft) pad.stickX = -32768;
        if (onStick && key == KeyRight) pad.stickX = 32767;
        if (onStick && key == KeyUp) pad.stickY = -32768;
        if (onStick && key == KeyDown) pad.stickY = 32767;
    }
    return pad;
}

// A recorded game and how far the pad must play it alike: up to the pass before the keyboard
// run first reaches `until`. Beyond play, a Space pressed on the result screen does nothing,
// but the south button standing for it confirms there; and a script's Enter in play discards,
// where the south button bites.
struct RecordedGame {
    const char* name;
    int32_t frames;
    uint32_t seed;
    PadWay way;
    Scene until;
};

size_t PassesBefore(const Outcome& outcome, Scene scene) {
    for (size_t pass = 0; pass < outcome.states.size(); ++pass)
        if (outcome.states[pass].scene == scene) return pass;
    return outcome.states.size();
}

class PadGame : public testing::TestWithParam<RecordedGame> {};

TEST_P(PadGame, PlaysAsTheKeysDo) {
    const RecordedGame& recorded = GetParam();
    HeadlessSetup keyboard;
    keyboard.seed = recorded.seed;
    keyboard.keys = RecordedKeys(recorded.name);
    HeadlessSetup pad;
    pad.seed = recorded.seed;
    for (const HeadlessKeySpan& span : keyboard.keys)
        pad.pads.push_back(PadSpanFor(span, recorded.way));
    Outcome byKeys = Play(keyboard, recorded.frames);
    Outcome byPad = Play(pad, recorded.frames);
    const size_t passes = PassesBefore(byKeys, recorded.until);
    EXPECT_GT(passes, 300u);
    EXPECT_EQ(FirstDifference(byKeys, byPad, passes), "");
    EXPECT_EQ(CallLines(byKeys, passes), CallLines(byPad, passes));
    EXPECT_GE(CallLines(byKeys, passes).size(), 5u);
}

constexpr PadWay kFaceButtons{"FaceButtons", PadEast, PadSouth, false};
constexpr PadWay kStartAndStick{"StartAndStick", PadStart, PadSouth, true};
constexpr PadWay kSouthConfirms{"SouthConfirms", PadSouth, PadSouth, false};

INSTANTIATE_TEST_SUITE_P(
    Recorded, PadGame,
    testing::Values(RecordedGame{"normal_game", 4400, 3, kFaceButtons, SceneResult},
                    RecordedGame{"normal_game", 4400, 3, kStartAndStick, SceneResult},
                    RecordedGame{"long_game", 3800, 5, kFaceButtons, SceneResult},
                    RecordedGame{"long_game", 3800, 5, kStartAndStick, SceneResult},
                    RecordedGame{"help_pages", 900, 1, kSouthConfirms, ScenePlay},
                    RecordedGame{"help_pages", 900, 1, kStartAndStick, SceneQuit}),
    [](const testing::TestParamInfo<RecordedGame>& info) {
        return std::string(info.param.name) + "_" + info.param.way.name;
    });

// Enter held on the keyboard from pass 1 to 70 and East on the pad from 30 to 100 is Enter held
// from 1 to 100: the title's choice, the briefing, the first discard attempts all alike.
TEST(PadAndKeys, HeldTogetherAreOneHeldKey) {
    HeadlessSetup together;
    together.keys = {{1, 70, {KeyEnter}}};
    together.pads = {{30, 100, PadEast, 0, 0}};
    HeadlessSetup keysAlone;
    keysAlone.keys = {{1, 100, {KeyEnter}}};
    Outcome both = Play(together, 300);
    Outcome keys = Play(keysAlone, 300);
    EXPECT_EQ(FirstDifference(both, keys, 300), "");
    EXPECT_EQ(CallLines(both, 300), CallLines(keys, 300));
}

}  // namespace
