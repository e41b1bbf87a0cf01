// What the pad's action buttons stand for is what the front end last named, from the start's
// Bite on: never what the game happened to ask for lately, however long a scene goes on.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "kit/headless/headless.h"
#include "kit/kit.h"
#include "kit/pad_keys.h"

#include "tests/support/case_name.h"

namespace {

constexpr int kPasses = 60;  // longer than any scene's wait between two checks of one key

struct MeaningCase {
    const char* name;
    std::optional<PadActions> named;  // before the first pass; none: the start's meaning
    int32_t asked;                    // the one key the game checks in every pass
    bool held;                        // with the south button down throughout
};

// The south button held for kPasses passes run as the main loop runs them, the game checking
// one key in each; what it read, one character a pass.
std::string AnswersWithSouthHeld(const MeaningCase& c) {
    SetScreenSize(360, 360, 16, 60);
    HeadlessSetup setup;
    setup.pads = {{1, kPasses, PadSouth, 0, 0}};
    HeadlessConfigure(setup);
    EXPECT_EQ(PlatformStart(), 0);
    if (c.named) SetPadActions(*c.named);
    std::string answers;
    for (int pass = 1; pass <= kPasses; ++pass) {
        EXPECT_TRUE(HeadlessBeginPass());
        EXPECT_EQ(PumpEvents(), 0);
        answers += KeyHeld(c.asked) == 1 ? '1' : '0';
        PresentBackBuffer();
        SleepMs(25);
    }
    PlatformShutdown();
    return answers;
}

class PadMeaning : public testing::TestWithParam<MeaningCase> {};

TEST_P(PadMeaning, StaysAsNamedInEveryPass) {
    EXPECT_EQ(AnswersWithSouthHeld(GetParam()), std::string(kPasses, GetParam().held ? '1' : '0'));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PadMeaning,
    testing::Values(MeaningCase{"StartBitesOnEnterChecks", std::nullopt, KeyEnter, false},
                    MeaningCase{"StartBites", std::nullopt, KeySpace, true},
                    MeaningCase{"BiteNeverTurnsToEnter", PadActions::Bite, KeyEnter, false},
                    MeaningCase{"BiteBites", PadActions::Bite, KeySpace, true},
                    MeaningCase{"ConfirmConfirms", PadActions::Confirm, KeyEnter, true},
                    MeaningCase{"ConfirmNeverBites", PadActions::Confirm, KeySpace, false},
                    MeaningCase{"ConfirmIsNoArrow", PadActions::Confirm, KeyDown, false}),
    CaseName());

}  // namespace
