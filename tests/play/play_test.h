// The play tests' common ground: the whole game on the headless kit, started on small fake
// sprite sheets whose flat colours tell which sprite was drawn, then put into play.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "game/reset_game.h"
#include "kit/headless/headless.h"
#include "kit/kit.h"
#include "tests/support/case_name.h"
#include "tools/replay/headless_game.h"

// Colours of the fake sheets (each survives the 16-bit screen exactly).
constexpr uint32_t FieldColour = 0x102030;
constexpr uint32_t HeaderColour = 0x804080;
constexpr uint32_t ShadowColour = 0x808080;
constexpr uint32_t BlockColour[6] = {0, 0xF80000, 0x0000F8, 0xF8F800, 0x00FCF8, 0xF800F8};
constexpr uint32_t White = 0xF8FCF8;
constexpr uint32_t ScoreLabelColour = 0x3030F0;
constexpr uint32_t TimerLabelColour = 0x30F030;
constexpr uint32_t DiscardColour = 0xC08040;
constexpr uint32_t CrushedColour = 0x40C080;
constexpr uint32_t TimeUpColour = 0x8040C0;
// The character sheet: frame column c (0..8) and facing row f give (8 + 24c, 32 + 64f, 0x88).
uint32_t CharacterColour(int column, int facingRow);

// Prints a case by its name in test listings. It lives in each test file's unnamed namespace,
// beside the case tables, so that argument lookup finds it for them.
namespace {
template <class Case>
auto operator<<(std::ostream& out, const Case& c) -> decltype(c.name, out) {
    return out << c.name;
}
}  // namespace

class PlayTest : public testing::Test {
protected:
    void TearDown() override;

    // Starts the game with the key script (the first pass is 1), then puts it into play from
    // the state its start-up left (ResetGame done). Pass 1 is about to begin.
    void StartPlay(std::vector<HeadlessKeySpan> keys = {});
    // Runs whole passes of the main loop: the five play operations, the step and bite
    // bookkeeping and the countdown.
    void RunPasses(int32_t passes);

    // Fills every cell but the given ones with a resting kind-5 block, so no pass can spawn
    // into them and nothing melts.
    void FillWithSteel(std::initializer_list<int32_t> openCells);
    void PlaceBlock(int32_t cell, int32_t kind, int32_t phase);
    void EmptyField();
    void PutCharacterAt(int32_t column, int32_t row);

    // The sound and music calls since the game was put into play.
    int32_t TimesPlayed(int32_t sound) const;
    std::vector<std::string> MusicCalls() const;
    size_t CallCount() const { return HeadlessCalls().size() - callsAtStart_; }

private:
    std::unique_ptr<HeadlessGame> run_;
    size_t callsAtStart_ = 0;
};

// The back buffer as 0xRRGGBB (each channel widened from its 5 or 6 bits by shifting).
uint32_t PixelAt(int32_t x, int32_t y);
// Colours within 12 per channel: the 16-bit screen keeps 5 or 6 bits of each channel, and
// the kit chooses how it rounds.
bool SameColour(uint32_t a, uint32_t b);
// Clears the back buffer, as the main loop does before the play operations draw.
void ClearScreen();
// The fake digit cells light the first (cell + 1) pixels of their top row: this counts the lit
// pixels from (x, y) to the right, so a drawn cell k reads k + 1 and nothing reads 0.
int32_t LitRun(int32_t x, int32_t y);
