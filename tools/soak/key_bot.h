// The soak run's player: reads `game` before each pass and chooses the keys to hold. It walks
// the menus to its plan, dodges falling blocks, bites landed ones, discards a full stock, and
// now and then mashes random keys.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

enum class BotPlan : int32_t {
    NormalGame,  // the normal game from the title to the ranking
    LongGame,    // the long game
    HelpFirst,   // through the help pages, then a normal game
};

struct KeyBot {
    BotPlan plan = BotPlan::NormalGame;
    std::mt19937 random;
    int32_t mashPercent = 10;     // passes of play with random keys instead of the bot's own
    int32_t carelessPercent = 0;  // passes of play in which it does not look up
    bool helpSeen = false;
    int32_t passes = 0;  // decisions made so far
};

KeyBot MakeKeyBot(BotPlan plan, uint32_t seed);

// The keys to hold during the next pass.
std::vector<int32_t> ChooseKeys(KeyBot& bot);
