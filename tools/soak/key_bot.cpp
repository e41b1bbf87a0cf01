// The soak run's key bot: a plain reading of `game`, one decision a pass.
#include "tools/soak/key_bot.h"

#include "game/game_state.h"
#include "kit/kit.h"

namespace {

// The three arrow tables share one index: entry 1 is KeyLeft with a step of -1, 0. Rows count
// downwards, so KeyDown adds 1 to the row. Their order is also the order in which Bite tries the
// sides.
constexpr int32_t ArrowKeys[4] = {KeyDown, KeyLeft, KeyRight, KeyUp};
constexpr int32_t ArrowDx[4] = {0, -1, 1, 0};
constexpr int32_t ArrowDy[4] = {1, 0, 0, -1};
constexpr int32_t AllKeys[6] = {KeyEnter, KeySpace, KeyUp, KeyDown, KeyLeft, KeyRight};

bool Percent(KeyBot& bot, int32_t percent) {
    // The remainder is 0 to 99, so 0 percent never holds and 100 always does. Every call uses up
    // one random number, so an added or dropped call shifts all later choices of the same seed.
    return static_cast<int32_t>(bot.random() % 100) < percent;
}

std::vector<int32_t> MashedKeys(KeyBot& bot) {
    std::vector<int32_t> keys;
    // Each key is drawn on its own, so the result may be empty or hold opposite arrows together.
    for (int32_t key : AllKeys)
        if (Percent(bot, 30)) keys.push_back(key);
    return keys;
}

// Held on every other pass, so that the menu sees each press as a fresh one.
std::vector<int32_t> Tap(const KeyBot& bot, int32_t key) {
    // ChooseKeys has already counted this pass: the first decision is number 1 and holds nothing,
    // the second may press.
    if (bot.passes % 2 != 0) return {};
    return {key};
}

std::vector<int32_t> TitleKeys(KeyBot& bot) {
    if (game.menuConfirmed != 0) return {};
    int32_t wanted = bot.plan == BotPlan::LongGame ? 1 : 0;
    // Entry 2 leads to the help pages. HelpKeys sets helpSeen, so on the next title the same plan
    // wants entry 0.
    if (bot.plan == BotPlan::HelpFirst && !bot.helpSeen) wanted = 2;
    if (game.fadeCounter < 255) return {};
    if (game.menuIndex == wanted) return Tap(bot, KeyEnter);
    return Tap(bot, game.menuIndex < wanted ? KeyDown : KeyUp);
}

std::vector<int32_t> HelpKeys(KeyBot& bot) {
    bot.helpSeen = true;
    if (game.helpPage < 4) return {KeyRight};
    return {KeyEnter};
}

bool Inside(int32_t col, int32_t row) { return col >= 0 && col <= 9 && row >= 0 && row <= 9; }

bool Free(int32_t col, int32_t row) {
    int32_t cell = row * 10 + col;
    // Inside must come first: column -1 in row 3 gives cell 29, a real cell at the far end of row
    // 2.
    return Inside(col, row) && game.cellKind[cell] == 0;
}

// A block is coming down on the character: step to a free neighbour, if there is one.
std::vector<int32_t> Dodge(KeyBot& bot) {
    // A random first side, wrapping round, varies the way out: starting at 2, the order is right,
    // up, down, left.
    int32_t first = static_cast<int32_t>(bot.random() % 4);
    for (int32_t i = 0; i < 4; ++i) {
        int32_t arrow = (first + i) % 4;
        if (Free(game.playerCol + ArrowDx[arrow], game.playerRow + ArrowDy[arrow])) {
            return {ArrowKeys[arrow]};
        }
    }
    return {};
}

// The landed block in front of the character, or on any side (turning to it first).
std::vector<int32_t> Bite() {
    for (int32_t arrow = 0; arrow < 4; ++arrow) {
        int32_t col = game.playerCol + ArrowDx[arrow];
        int32_t row = game.playerRow + ArrowDy[arrow];
        if (!Inside(col, row)) continue;
        int32_t cell = row * 10 + col;
        bool landed = game.cellPhase[cell] != PhaseFalling && game.cellKind[cell] != 0;
        // Blocks of kind 5 are passed over, so the search goes on to the next side.
        if (!landed || game.cellKind[cell] == 5) continue;
        return {ArrowKeys[arrow], KeySpace};
    }
    return {};
}

std::vector<int32_t> PlayKeys(KeyBot& bot) {
    if (Percent(bot, bot.mashPercent)) return MashedKeys(bot);
    int32_t here = game.playerRow * 10 + game.playerCol;
    // The careless draw is made only when the character's cell holds a block.
    if (game.cellKind[here] != 0 && !Percent(bot, bot.carelessPercent)) return Dodge(bot);
    // The stock fills from its first slot, so a filled slot 3 means all four are taken. While
    // comboBonus is not 0 the bot goes on to biting instead.
    if (game.stock[3] != 0 && game.comboBonus == 0) return {KeyEnter};
    std::vector<int32_t> bite = Bite();
    if (!bite.empty()) return bite;
    if (Percent(bot, 5)) return {ArrowKeys[bot.random() % 4]};
    return {};
}

}  // namespace

KeyBot MakeKeyBot(BotPlan plan, uint32_t seed) {
    KeyBot bot;
    bot.plan = plan;
    bot.random.seed(seed);
    // Drawn from the seeded generator, so it must follow the seeding; the seed then fixes this
    // value, 0 to 3, too.
    bot.carelessPercent = static_cast<int32_t>(bot.random() % 4);
    return bot;
}

std::vector<int32_t> ChooseKeys(KeyBot& bot) {
    bot.passes += 1;
    switch (game.scene) {
        case SceneTitle: return TitleKeys(bot);
        case SceneHelp: return HelpKeys(bot);
        case ScenePlay: return PlayKeys(bot);
        case SceneBriefing:
            return Percent(bot, bot.mashPercent) ? MashedKeys(bot) : std::vector<int32_t>{};
        default:
            return Percent(bot, bot.mashPercent) ? MashedKeys(bot) : std::vector<int32_t>{KeyEnter};
    }
}
