// The replay tool's trace lines: each kind of call, and how a sound handle is named.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/case_name.h"
#include "tools/replay/replay_report.h"

namespace {

// Formats hand-made calls with FormatCallTrace and compares the exact text. A call's sound handle
// is looked up among the sound fields of the GameState passed along, so the parameterized test
// first gives those fields known handles. Each call becomes one line that starts with its pass
// number and ends with a newline.
struct TraceCase {
    const char* name;
    HeadlessCall call;
    const char* line;
};

class ReplayTraceLine : public testing::TestWithParam<TraceCase> {};

// Sounds as after a start-up in which bonus.wav and clear.wav were missing.
TEST_P(ReplayTraceLine, NamesTheCall) {
    GameState state{};
    state.sndSuction = 1;
    state.sndLanding = 2;
    state.sndPuti = 3;
    state.sndSelect2 = 4;
    state.sndSelect = 5;
    // Two fields now hold -1, so that handle can't be traced back to one name, and the trace
    // prints the number itself.
    state.sndClear = -1;
    state.sndBonus = -1;
    EXPECT_EQ(FormatCallTrace({GetParam().call}, state), std::string(GetParam().line) + "\n");
}

// Handle 4 is held by sndSelect2 alone and gets its name; 99 is in no field and stays a number.
// Music is named by its path, and a halt has nothing after its name.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplayTraceLine,
    testing::Values(TraceCase{"SoundByItsField",
                              {12, HeadlessCallKind::PlaySound, 4, {}},
                              "12 PlaySoundEffect sndSelect2"},
                    TraceCase{"SharedFailedHandle",
                              {3, HeadlessCallKind::PlaySound, -1, {}},
                              "3 PlaySoundEffect -1"},
                    TraceCase{"HandleNoFieldHolds",
                              {3, HeadlessCallKind::PlaySound, 99, {}},
                              "3 PlaySoundEffect 99"},
                    TraceCase{"MusicDuringStartup",
                              {0, HeadlessCallKind::StartMusic, 0, "bgm\\bgm1.mid"},
                              "0 StartMusic bgm\\bgm1.mid"},
                    TraceCase{"Halt", {444, HeadlessCallKind::HaltMusic, 0, {}}, "444 HaltMusic"}),
    CaseName());

TEST(ReplayTrace, OneLinePerCallInOrder) {
    const std::vector<HeadlessCall> calls = {
        {63, HeadlessCallKind::HaltMusic, 0, {}},
        {63, HeadlessCallKind::StartMusic, 0, "bgm\\bgm2.mid"}};
    EXPECT_EQ(FormatCallTrace(calls, GameState{}), "63 HaltMusic\n63 StartMusic bgm\\bgm2.mid\n");
    // No calls give an empty text, without even a newline.
    EXPECT_EQ(FormatCallTrace({}, GameState{}), "");
}

}  // namespace
