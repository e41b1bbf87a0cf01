// W, A, S and D walk like the arrow keys; no other key stands for an arrow.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "kit/kit.h"
#include "kit/sdl/sdl_helpers.h"
#include "tests/support/case_name.h"

namespace {

// Pairs an SDL scancode with the kit key code ArrowKeyForScancode must return for it, and one test
// body compares the two for each row of the table.
struct ArrowCase {
    const char* name;
    int scancode;
    // 0 means the scancode stands in for no arrow. The real up arrow expects 0 too, since its own
    // code comes from DirectInputKeyForScancode.
    int arrow;
};

class SdlArrowKeys : public testing::TestWithParam<ArrowCase> {};

TEST_P(SdlArrowKeys, WalkLikeTheArrow) {
    EXPECT_EQ(ArrowKeyForScancode(GetParam().scancode), GetParam().arrow);
}

INSTANTIATE_TEST_SUITE_P(Keys, SdlArrowKeys,
                         testing::Values(ArrowCase{"W", SDL_SCANCODE_W, KeyUp},
                                         ArrowCase{"A", SDL_SCANCODE_A, KeyLeft},
                                         ArrowCase{"S", SDL_SCANCODE_S, KeyDown},
                                         ArrowCase{"D", SDL_SCANCODE_D, KeyRight},
                                         ArrowCase{"UpArrowItself", SDL_SCANCODE_UP, 0},
                                         ArrowCase{"Q", SDL_SCANCODE_Q, 0},
                                         ArrowCase{"Space", SDL_SCANCODE_SPACE, 0}),
                         CaseName());

}  // namespace
