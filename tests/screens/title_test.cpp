// The title menu: fade-in, glow and cursor counters, the four-frame key repeat with its late
// tick, the choice of each entry, the 63-frame fade-out and the switch of scene and music.
#include <gtest/gtest.h>

#include "kit/kit.h"
#include "tests/screens/screen_fixture.h"

namespace {

// Drives the title scene with scripted keys and checks the menu through the shared game state and
// the recorded calls. The counter cases run without keys, the arrow tests follow the selection and
// its delayed tick, and the choice tests follow the fade-out into the next scene. Start always
// comes first, since it takes the whole key script and sets the state back; the frames then run
// from 1. Later frames in a script depend on earlier ones, because a move starts a delay and a
// choice locks the menu.
class TitleTest : public ScreenTest {};

struct CounterCase {
    const char* name;
    // A pointer to member lets one test body read whichever counter the case names.
    int32_t GameState::*field;
    int32_t frames;
    int32_t expected;
};

class TitleCounterTest : public TitleTest, public testing::WithParamInterface<CounterCase> {};

TEST_P(TitleCounterTest, HasItsValueAfterTheFrames) {
    Start(SceneTitle);
    RunFrames(GetParam().frames);
    EXPECT_EQ(game.*GetParam().field, GetParam().expected);
}

// The brightness gains 6 a frame, so frame 42 gives 252 and frame 43 stops at 255 instead of 258.
// The glow moves by 1 between 0 and 120 and spends an extra frame at each end: it peaks in frames
// 120 and 121 and is back at 0 in 241 and 242. The highlight starts at 40 and moves by 2, reaching
// 40 + 2 * 30 = 100 in frame 31, with the same extra frame at its ends. The cursor counts 0 to 17.
INSTANTIATE_TEST_SUITE_P(
    Frames, TitleCounterTest,
    testing::Values(CounterCase{"BrightnessFirstFrame", &GameState::fadeCounter, 1, 6},
                    CounterCase{"BrightnessFrame42", &GameState::fadeCounter, 42, 252},
                    CounterCase{"BrightnessFullOnFrame43", &GameState::fadeCounter, 43, 255},
                    CounterCase{"BrightnessStaysFull", &GameState::fadeCounter, 100, 255},
                    CounterCase{"GlowFirstFrame", &GameState::blinkAlpha, 1, 1},
                    CounterCase{"GlowPeak", &GameState::blinkAlpha, 120, 120},
                    CounterCase{"GlowPeakStandsTwoFrames", &GameState::blinkAlpha, 121, 120},
                    CounterCase{"GlowFalling", &GameState::blinkAlpha, 122, 119},
                    CounterCase{"GlowBottom", &GameState::blinkAlpha, 241, 0},
                    CounterCase{"GlowBottomStandsTwoFrames", &GameState::blinkAlpha, 242, 0},
                    CounterCase{"GlowRisesAgain", &GameState::blinkAlpha, 243, 1},
                    CounterCase{"CursorFrame17", &GameState::cursorFrame, 17, 17},
                    CounterCase{"CursorWrapsOnFrame18", &GameState::cursorFrame, 18, 0},
                    CounterCase{"HighlightJumpsTo40", &GameState::menuGlow, 1, 40},
                    CounterCase{"HighlightPeak", &GameState::menuGlow, 31, 100},
                    CounterCase{"HighlightPeakStandsTwoFrames", &GameState::menuGlow, 32, 100},
                    CounterCase{"HighlightFalls", &GameState::menuGlow, 33, 98},
                    CounterCase{"HighlightBottomAgain", &GameState::menuGlow, 62, 40},
                    CounterCase{"HighlightBottomStandsTwoFrames", &GameState::menuGlow, 63, 40},
                    CounterCase{"HighlightRisesAgain", &GameState::menuGlow, 64, 42}),
    [](const auto& info) { return std::string(info.param.name); });

struct ArrowCase {
    const char* name;
    std::vector<int32_t> keys;
    // Both the length of the run and the last frame in which the keys are held.
    int32_t frames;
    int32_t expectedIndex;
    std::vector<std::string> expectedCalls;
};

class TitleArrowTest : public TitleTest, public testing::WithParamInterface<ArrowCase> {};

TEST_P(TitleArrowTest, MovesTheSelection) {
    Start(SceneTitle, {Hold(1, GetParam().frames, GetParam().keys)});
    RunFrames(GetParam().frames);
    EXPECT_EQ(game.menuIndex, GetParam().expectedIndex);
    EXPECT_EQ(Calls(1, GetParam().frames), GetParam().expectedCalls);
    // Arrows alone must never leave the title.
    EXPECT_EQ(game.scene, SceneTitle);
}

// A held arrow moves in frames 1, 5, 9 and 13, and the tick of each move sounds four frames after
// it, together with the next move. Thirteen frames of Down therefore make four moves, 1, 2, 3 and
// back to 0, but only three ticks. Up from entry 0 wraps to 3. With both arrows held the index
// ends where it began, yet the delay still runs and ticks in frames 5 and 9.
INSTANTIATE_TEST_SUITE_P(
    Keys, TitleArrowTest,
    testing::Values(
        ArrowCase{"DownOnce", {KeyDown}, 1, 1, {}},
        ArrowCase{"DownTickSoundsFourFramesLater", {KeyDown}, 5, 2, {"5 PlaySound sndSelect2"}},
        ArrowCase{"DownHeldWrapsToFirst",
                  {KeyDown},
                  13,
                  0,
                  {"5 PlaySound sndSelect2", "9 PlaySound sndSelect2", "13 PlaySound sndSelect2"}},
        ArrowCase{"UpOnFirstSelectsQuit", {KeyUp}, 1, 3, {}},
        ArrowCase{"UpHeldTwice", {KeyUp}, 5, 2, {"5 PlaySound sndSelect2"}},
        ArrowCase{"UpAndDownStayButTick",
                  {KeyUp, KeyDown},
                  9,
                  0,
                  {"5 PlaySound sndSelect2", "9 PlaySound sndSelect2"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Taps too short for any frame to see the key held still move the selection, one entry each,
// once the delay of the move before has ended.
TEST_F(TitleTest, ShortTapsBetweenFramesMoveTheSelection) {
    std::vector<HeadlessKeyTap> taps;
    // Taps six frames apart leave room for the four-frame delay. The last is scripted at 2 + 6 * 9
    // = 56, so 62 frames are enough for its tick as well.
    for (int32_t tap = 0; tap < 10; ++tap) taps.push_back({2 + 6 * tap, KeyDown});
    Start(SceneTitle, {}, taps);
    RunFrames(62);
    // Ten moves through four entries end on entry 2; a lost or doubled tap would give another
    // index or another number of ticks.
    EXPECT_EQ(game.menuIndex, 10 % 4);
    EXPECT_EQ(Calls(1, 62).size(), 10u);
}

// The key is down in frame 1 only, so the tick in frame 5 comes from the running delay and not
// from a held key. The index stays at 1, and the counter rests at 0 instead of starting another
// round.
TEST_F(TitleTest, ReleasedArrowTicksWhenTheDelayEnds) {
    Start(SceneTitle, {Hold(1, 1, {KeyDown})});
    RunFrames(8);
    EXPECT_EQ(game.menuIndex, 1);
    EXPECT_EQ(game.menuRepeat, 0);
    EXPECT_EQ(Calls(1, 8), std::vector<std::string>{"5 PlaySound sndSelect2"});
}

// One entry of the menu, the script that reaches it, and the state expected once it is chosen.
struct ChoiceCase {
    const char* name;
    std::vector<HeadlessKeySpan> keys;  // the last span chooses, after any move has ticked
    Scene nextScene;
    GameMode mode;
    int32_t timeLeft;
    const char* music;
};

class TitleChoiceTest : public TitleTest, public testing::WithParamInterface<ChoiceCase> {};

TEST_P(TitleChoiceTest, FadesOutFor63FramesThenSwitches) {
    const ChoiceCase& choice = GetParam();
    // The last span must be the choosing one, as its first frame is the base for the times below.
    int32_t choiceFrame = choice.keys.back().from;
    // The choice frame is itself the first of the 63, hence 62: a choice in frame 1 switches in
    // frame 63, and one in frame 6 in frame 68.
    int32_t switchFrame = choiceFrame + 62;
    Start(SceneTitle, choice.keys);
    // Stops one frame short of the switch, when the mode and the time are already set but the
    // title is still the scene.
    RunFrames(switchFrame - 1);
    EXPECT_EQ(game.scene, SceneTitle);
    EXPECT_EQ(game.menuConfirmed, 1);
    EXPECT_EQ(game.mode, choice.mode);
    EXPECT_EQ(game.timeLeft, choice.timeLeft);
    // Comparing the whole list shows that the choice makes one sound and that no tick of an
    // earlier move falls into the same frame.
    EXPECT_EQ(Calls(choiceFrame, choiceFrame),
              std::vector<std::string>{std::to_string(choiceFrame) + " PlaySound sndSelect"});
    RunFrames(1);
    EXPECT_EQ(game.scene, choice.nextScene);
    EXPECT_EQ(game.menuConfirmed, 0);
    // the new scene ran in the same frame, counting from 0
    EXPECT_EQ(game.fadeCounter, choice.nextScene == SceneBriefing ? 1 : 0);
    std::string at = std::to_string(switchFrame) + " ";
    // The range starts after the choice, so the list also proves that the fade-out is silent. The
    // old music must halt before the new one starts.
    EXPECT_EQ(Calls(choiceFrame + 1, switchFrame),
              (std::vector<std::string>{at + "HaltMusic", at + "StartMusic " + choice.music}));
}

// The scripts wait for the ticks of their moves. The long game moves in frame 1, ticks in 5 and
// chooses in 6. Help goes up twice, from 0 to 3 in frame 1 and to 2 in frame 5, and chooses in
// frame 10, after the second tick in 9. Space and Enter together must still count as one choice,
// and Help leaves the normal mode and its 150 in place.
INSTANTIATE_TEST_SUITE_P(Entries, TitleChoiceTest,
                         testing::Values(ChoiceCase{"NormalGameWithEnter",
                                                    {Hold(1, 1, {KeyEnter})},
                                                    SceneBriefing,
                                                    ModeNormal,
                                                    150,
                                                    "bgm\\bgm2.mid"},
                                         ChoiceCase{"NormalGameWithSpace",
                                                    {Hold(1, 1, {KeySpace})},
                                                    SceneBriefing,
                                                    ModeNormal,
                                                    150,
                                                    "bgm\\bgm2.mid"},
                                         ChoiceCase{"NormalGameWithBothKeys",
                                                    {Hold(1, 1, {KeySpace, KeyEnter})},
                                                    SceneBriefing,
                                                    ModeNormal,
                                                    150,
                                                    "bgm\\bgm2.mid"},
                                         ChoiceCase{"LongGame",
                                                    {Hold(1, 1, {KeyDown}), Hold(6, 6, {KeyEnter})},
                                                    SceneBriefing,
                                                    ModeLong,
                                                    999,
                                                    "bgm\\bgm2.mid"},
                                         ChoiceCase{"Help",
                                                    {Hold(1, 1, {KeyUp}), Hold(5, 5, {KeyUp}),
                                                     Hold(10, 10, {KeyEnter})},
                                                    SceneHelp,
                                                    ModeNormal,
                                                    150,
                                                    "bgm\\bgm3.mid"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The brightness would be only 6 in frame 1, but a choice starts the fade-out from full: 255 - 6 =
// 249.
TEST_F(TitleTest, ChoiceDuringTheFadeInFadesOutFrom249) {
    Start(SceneTitle, {Hold(1, 1, {KeyEnter})});
    RunFrames(1);
    EXPECT_EQ(game.fadeCounter, 249);
    RunFrames(43);
    // This is 249 - 258 = -9: the counter runs on below zero, because the scene switches by its
    // frame count and not when the brightness reaches 0.
    EXPECT_EQ(game.fadeCounter, 249 - 6 * 43);
}

// The held keys begin one frame after the choice and the run ends in frame 60, before the switch
// in frame 63, so all of them fall into the fade-out. An index and a repeat counter of 0 and an
// empty list show that no move was even started.
TEST_F(TitleTest, KeysDuringTheFadeOutChangeNothing) {
    Start(SceneTitle, {Hold(1, 1, {KeyEnter}), Hold(2, 60, {KeyDown, KeyUp, KeyEnter, KeySpace})});
    RunFrames(60);
    EXPECT_EQ(game.menuIndex, 0);
    EXPECT_EQ(game.menuRepeat, 0);
    EXPECT_EQ(Calls(2, 60), std::vector<std::string>{});
}

TEST_F(TitleTest, QuitEndsAfterTheFrameWithoutSound) {
    // Up wraps to the last entry in frame 1, and Enter takes it in frame 2, while the delay of
    // that move is still running.
    Start(SceneTitle, {Hold(1, 1, {KeyUp}), Hold(2, 2, {KeyEnter})});
    // Ten passes are asked for, but only two let the loop go on; unlike the other entries, this
    // one has no fade-out.
    EXPECT_EQ(RunFrames(10), 2);
    EXPECT_EQ(game.scene, SceneQuit);
    EXPECT_EQ(HeadlessPresentCount(), 2);
    // Neither the choice nor the move is heard, as the tick would have come in frame 5.
    EXPECT_EQ(Calls(1, 10), std::vector<std::string>{});
}

// Enter is already down in the title's first frame and needs no fresh press: the choice falls in
// frame 1 and the switch in frame 63, with the key still held.
TEST_F(TitleTest, ChoiceKeyHeldOnEntryChoosesTheNormalGame) {
    Start(SceneTitle, {Hold(1, 70, {KeyEnter})});
    RunFrames(63);
    EXPECT_EQ(game.scene, SceneBriefing);
    EXPECT_EQ(game.mode, ModeNormal);
}

}  // namespace
