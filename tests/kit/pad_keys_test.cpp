// Gamepad buttons as the game's keys: the left stick's dead zone and its eight sectors, and
// which key each button stands for on the screens and in play.
#include <gtest/gtest.h>

#include <string>

#include "kit/kit.h"
#include "kit/pad_keys.h"
#include "tests/support/case_name.h"

namespace {

// Two tables of cases drive StickDirections and PadButtonsHoldKey, each through a parameterised
// fixture that adds nothing of its own. The stick table feeds in the directions held before
// together with a position and expects an exact mask of Pad bits. The button table feeds in a
// mask, a key and a PadActions value and expects a yes or no. The rows carry all their input, so
// they can run in any order.
struct StickCase {
    const char* name;
    // Directions already held lower the reach needed to keep them: x = 11000 gives PadRight if
    // PadRight was held before, but 0 from rest.
    uint32_t heldBefore;
    int x;
    // Negative y is up and positive y is down, so -32768 expects PadUp.
    int y;
    uint32_t held;
};

class Stick : public testing::TestWithParam<StickCase> {};

TEST_P(Stick, HoldsTheDirectionsItLeansTo) {
    const StickCase& stick = GetParam();
    EXPECT_EQ(StickDirections(stick.heldBefore, stick.x, stick.y), stick.held);
}

// Rows come in pairs around each limit: 16383 stays at rest and 16384 presses, while a held
// direction survives 11000 and drops at 10000. The position (30000, -11000) leans about 20 degrees
// off the axis, less than the 22.5 degrees that bound a sector, so PadUp stays out.
INSTANTIATE_TEST_SUITE_P(
    Positions, Stick,
    testing::Values(StickCase{"Centre", 0, 0, 0, 0},
                    StickCase{"WornStickResting", 0, 7000, -6000, 0},
                    StickCase{"JustShortOfHalfway", 0, 16383, 0, 0},
                    StickCase{"HalfwayRight", 0, 16384, 0, PadRight},
                    StickCase{"FullLeft", 0, -32768, 0, PadLeft},
                    StickCase{"FullUp", 0, 0, -32768, PadUp},
                    StickCase{"FullDown", 0, 0, 32767, PadDown},
                    StickCase{"DiagonalUpRight", 0, 23170, -23170, PadUp | PadRight},
                    StickCase{"DiagonalDownLeft", 0, -23170, 23170, PadDown | PadLeft},
                    StickCase{"MostlyRightALittleUp", 0, 30000, -11000, PadRight},
                    StickCase{"HeldRightEasedToAThird", PadRight, 11000, 0, PadRight},
                    StickCase{"HeldRightBelowAThird", PadRight, 10000, 0, 0},
                    StickCase{"NotHeldAtAThird", 0, 11000, 0, 0},
                    StickCase{"HeldRightSwungLeft", PadRight, -20000, 0, PadLeft}),
    CaseName());

struct ButtonCase {
    const char* name;
    uint32_t buttons;
    int32_t key;
    // Decides what South and West mean: KeySpace under Bite, KeyEnter under Confirm. East and
    // Start give KeyEnter under both.
    PadActions actions;
    bool held;
};

class Buttons : public testing::TestWithParam<ButtonCase> {};

TEST_P(Buttons, StandForTheGamesKeys) {
    const ButtonCase& c = GetParam();
    EXPECT_EQ(PadButtonsHoldKey(c.buttons, c.key, c.actions), c.held);
}

// Negative rows matter as much as positive ones: a button that also held the other key would
// trigger two actions with one press.
INSTANTIATE_TEST_SUITE_P(
    Mapping, Buttons,
    testing::Values(
        ButtonCase{"SouthBitesInPlay", PadSouth, KeySpace, PadActions::Bite, true},
        ButtonCase{"SouthDoesNotDiscardInPlay", PadSouth, KeyEnter, PadActions::Bite, false},
        ButtonCase{"SouthConfirmsOnEnterScreens", PadSouth, KeyEnter, PadActions::Confirm, true},
        ButtonCase{"SouthIsNoSpaceOnEnterScreens", PadSouth, KeySpace, PadActions::Confirm, false},
        ButtonCase{"WestBitesLikeSouth", PadWest, KeySpace, PadActions::Bite, true},
        ButtonCase{"WestConfirmsLikeSouth", PadWest, KeyEnter, PadActions::Confirm, true},
        ButtonCase{"EastDiscardsInPlay", PadEast, KeyEnter, PadActions::Bite, true},
        ButtonCase{"EastNeverBites", PadEast, KeySpace, PadActions::Bite, false},
        ButtonCase{"EastConfirms", PadEast, KeyEnter, PadActions::Confirm, true},
        ButtonCase{"NorthDiscards", PadNorth, KeyEnter, PadActions::Bite, true},
        ButtonCase{"StartDiscardsInPlay", PadStart, KeyEnter, PadActions::Bite, true},
        ButtonCase{"StartConfirms", PadStart, KeyEnter, PadActions::Confirm, true},
        ButtonCase{"StartNeverBites", PadStart, KeySpace, PadActions::Bite, false},
        ButtonCase{"BackIsNoEnter", PadBack, KeyEnter, PadActions::Confirm, false},
        ButtonCase{"BackIsNoSpace", PadBack, KeySpace, PadActions::Bite, false},
        ButtonCase{"UpIsUp", PadUp, KeyUp, PadActions::Bite, true},
        ButtonCase{"UpIsNotDown", PadUp, KeyDown, PadActions::Bite, false},
        ButtonCase{"DownIsDown", PadDown, KeyDown, PadActions::Confirm, true},
        ButtonCase{"LeftIsLeft", PadLeft, KeyLeft, PadActions::Confirm, true},
        ButtonCase{"RightIsRight", PadRight, KeyRight, PadActions::Confirm, true},
        ButtonCase{"AllButtonsHoldNoOtherKey", 0x3FF, 0x19, PadActions::Bite, false},
        ButtonCase{"NoButtons", 0, KeyEnter, PadActions::Confirm, false}),
    CaseName());

}  // namespace
