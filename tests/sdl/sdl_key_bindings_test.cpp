// The key bindings: which of the game's keys each key on the keyboard stands for, by default
// and after the player binds a key elsewhere; a rebound key's taps reach the game like its
// held state does.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/kit.h"
#include "kit/sdl/sdl_helpers.h"
#include "tests/sdl/pushed_events.h"
#include "tests/sdl/sdl_fixture.h"
#include "tests/support/case_name.h"

namespace {

// With the defaults, or with Space bound to J and K and Enter to Return and Space.
struct StandsForCase {
    const char* name;
    bool rebound;
    int scancode;
    std::vector<int> keys;
};

class KeyBindingsPress : public testing::TestWithParam<StandsForCase> {
protected:
    void TearDown() override { UseDefaultKeyBindings(); }
};

TEST_P(KeyBindingsPress, TheKeysTheScancodeIsBoundTo) {
    if (GetParam().rebound) {
        ASSERT_TRUE(BindKey(KeySpace, {SDL_SCANCODE_J, SDL_SCANCODE_K}));
        ASSERT_TRUE(BindKey(KeyEnter, {SDL_SCANCODE_RETURN, SDL_SCANCODE_SPACE}));
    }
    EXPECT_EQ(KitKeysForScancode(GetParam().scancode), GetParam().keys);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyBindingsPress,
    testing::Values(StandsForCase{"UpArrow", false, SDL_SCANCODE_UP, {KeyUp}},
                    StandsForCase{"W", false, SDL_SCANCODE_W, {KeyUp}},
                    StandsForCase{"A", false, SDL_SCANCODE_A, {KeyLeft}},
                    StandsForCase{"S", false, SDL_SCANCODE_S, {KeyDown}},
                    StandsForCase{"D", false, SDL_SCANCODE_D, {KeyRight}},
                    StandsForCase{"Space", false, SDL_SCANCODE_SPACE, {KeySpace}},
                    StandsForCase{"Return", false, SDL_SCANCODE_RETURN, {KeyEnter}},
                    StandsForCase{"PadEnter", false, SDL_SCANCODE_KP_ENTER, {KeyEnter}},
                    StandsForCase{"QKeepsItsOwnCode", false, SDL_SCANCODE_Q, {0x10}},
                    StandsForCase{"Unmapped", false, SDL_SCANCODE_F24, {}},
                    StandsForCase{"ReboundJ", true, SDL_SCANCODE_J, {KeySpace}},
                    StandsForCase{"ReboundK", true, SDL_SCANCODE_K, {KeySpace}},
                    StandsForCase{"ReboundSpaceIsEnter", true, SDL_SCANCODE_SPACE, {KeyEnter}},
                    StandsForCase{
                        "ReboundPadEnterIsItsOwnCode", true, SDL_SCANCODE_KP_ENTER, {0x9C}},
                    StandsForCase{"ReboundWStillUp", true, SDL_SCANCODE_W, {KeyUp}}),
    CaseName());

TEST(KeyBindings, OnlyTheGamesKeysCanBeBound) {
    EXPECT_FALSE(BindKey(0x10, {SDL_SCANCODE_J}));
    EXPECT_TRUE(ScancodesForKey(0x10).empty());
    EXPECT_EQ(ScancodesForKey(KeyDown), (std::vector<int>{SDL_SCANCODE_DOWN, SDL_SCANCODE_S}));
}

// A tap of a rebound key, press and release in one batch, reads as held for the next frame;
// the key it was taken from no longer presses the game's key.
struct ReboundTapCase {
    const char* name;
    SDL_Scancode scancode;
    int32_t key;
    bool seen;
};

class SdlReboundTap : public SdlKit, public testing::WithParamInterface<ReboundTapCase> {
protected:
    void SetUp() override {
        SdlKit::SetUp();
        ASSERT_TRUE(BindKey(KeyDown, {SDL_SCANCODE_J}));
    }
    void TearDown() override {
        UseDefaultKeyBindings();
        SdlKit::TearDown();
    }
};

TEST_P(SdlReboundTap, ReadsAsHeldForOneFrame) {
    const ReboundTapCase& tap = GetParam();
    PushKeyDown(tap.scancode);
    PushKey(SDL_KEYUP, tap.scancode);
    ASSERT_EQ(PumpEvents(), 0);
    EXPECT_EQ(KeyHeld(tap.key), tap.seen ? 1 : 0);
    EXPECT_EQ(PresentBackBuffer(), 0);
    ASSERT_EQ(PumpEvents(), 0);
    EXPECT_EQ(KeyHeld(tap.key), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SdlReboundTap,
    testing::Values(ReboundTapCase{"JIsDown", SDL_SCANCODE_J, KeyDown, true},
                    ReboundTapCase{"DownArrowIsNot", SDL_SCANCODE_DOWN, KeyDown, false},
                    ReboundTapCase{"SIsNot", SDL_SCANCODE_S, KeyDown, false},
                    ReboundTapCase{"JIsNotItsOwnCode", SDL_SCANCODE_J, 0x24, false}),
    CaseName());

}  // namespace
