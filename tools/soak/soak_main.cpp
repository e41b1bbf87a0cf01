// brumblox-soak: plays many whole games of the real game on the headless kit with the key bot,
// checks the invariants after every pass, and prints what it counted and found. Exit 0 when
// nothing was found, 1 when something was, 2 on bad usage.
//
//   brumblox-soak --dir GAME_DIR [--games N] [--long-games K] [--seed S] [--work DIR]
//
// The first K games are long games played to time-up, the bot helped by clearing any block
// that falls on its cell; the rest rotate through a normal game, a long game and the help pages
// followed by a normal game. The games share a working directory (a copy of GAME_DIR), so the
// high-score files carry over from game to game.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "play/play_internal.h"
#include "tools/soak/invariants.h"
#include "tools/soak/key_bot.h"
#include "tools/soak/soak_driver.h"

namespace {

constexpr int32_t PassLimit = 60000;  // a long game to time-up takes about 41000
constexpr int32_t LongGameBonus = 250 * 999 + 200000;

struct Options {
    std::string gameDir;
    std::string workDir;
    int32_t games = 10;
    int32_t longGames = 1;
    uint32_t seed = 1;
};

struct Counts {
    int32_t games = 0;
    int64_t passes = 0;
    int32_t rankingsReached = 0;
    int32_t longGamesToTimeUp = 0;
    int32_t timeBonusesPaid = 0;
    int32_t helpVisits = 0;
    int32_t findings = 0;
};

void Finding(Counts& counts, int32_t gameNumber, int32_t pass, const std::string& what) {
    counts.findings += 1;
    std::fprintf(stderr, "finding: game %d pass %d: %s\n", gameNumber, pass, what.c_str());
}

// Where surviving is not the point: a block falling on the character's cell is taken away.
void ClearBlockOverCharacter() {
    if (game.scene != ScenePlay) return;
    int32_t cell = game.playerRow * 10 + game.playerCol;
    if (cell < 0 || cell >= CellCount || game.cellKind[cell] == 0 ||
        game.cellPhase[cell] != PhaseFalling)
        return;
    EmptyCell(cell);
}

BotPlan PlanOf(int32_t gameNumber, const Options& options) {
    if (gameNumber < options.longGames) return BotPlan::LongGame;
    static const BotPlan rotation[3] = {BotPlan::NormalGame, BotPlan::LongGame, BotPlan::HelpFirst};
    return rotation[gameNumber % 3];
}

// The end of play as the ranking's score should reflect it.
struct PlayEnd {
    int32_t score = 0;
    int32_t timeUp = 0;
    int32_t mode = ModeNormal;
};

void CheckLongGamePayment(Counts& counts, int32_t gameNumber, int32_t pass, const PlayEnd& end) {
    if (end.mode != ModeLong || end.timeUp != 1) return;
    counts.longGamesToTimeUp += 1;
    int32_t expected = end.score + LongGameBonus;
    if (expected > 999999) expected = 999999;
    if (game.score == expected) {
        counts.timeBonusesPaid += 1;
    } else {
        Finding(counts, gameNumber, pass,
                "long game paid " + std::to_string(game.score - end.score) + ", not " +
                    std::to_string(LongGameBonus));
    }
}

void PlayOneGame(const Options& options, int32_t gameNumber, Counts& counts) {
    const uint32_t seed = options.seed + static_cast<uint32_t>(gameNumber);
    const bool helped = gameNumber < options.longGames;
    KeyBot bot = MakeKeyBot(PlanOf(gameNumber, options), seed);
    counts.games += 1;
    if (!StartSoakGame(seed, options.workDir))
        Finding(counts, gameNumber, 0, "the game did not start");
    PlayEnd end;
    bool rankingSeen = false;
    bool helpSeen = false;
    int32_t pass = 0;
    while (pass < PassLimit) {
        std::vector<int32_t> keys = ChooseKeys(bot);
        if (helped) ClearBlockOverCharacter();
        if (!RunSoakPass(keys)) break;
        pass += 1;
        for (const std::string& broken : BrokenInvariants())
            Finding(counts, gameNumber, pass, broken);
        if (game.scene == ScenePlay) end = PlayEnd{game.score, game.timeUp, game.mode};
        if (game.scene == SceneHelp) helpSeen = true;
        if (game.scene == SceneRanking && !rankingSeen) {
            rankingSeen = true;
            counts.rankingsReached += 1;
            CheckLongGamePayment(counts, gameNumber, pass, end);
        }
        if (rankingSeen && game.scene == SceneTitle) break;
    }
    if (pass >= PassLimit)
        Finding(counts, gameNumber, pass, "no end after " + std::to_string(PassLimit) + " passes");
    if (helpSeen) counts.helpVisits += 1;
    counts.passes += pass;
    int exitCode = StopSoakGame();
    if (exitCode != 0) Finding(counts, gameNumber, pass, "exit code " + std::to_string(exitCode));
}

int Usage(const char* problem) {
    std::fprintf(stderr,
                 "brumblox-soak: %s\nusage: brumblox-soak --dir GAME_DIR [--games N] "
                 "[--long-games K] [--seed S] [--work DIR]\n",
                 problem);
    return 2;
}

bool ParseCount(const char* text, long low, long high, long& value) {
    char* end = nullptr;
    value = std::strtol(text, &end, 10);
    return *text != '\0' && *end == '\0' && value >= low && value <= high;
}

// An empty text on success, else the problem.
const char* ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return "every option takes a value";
        const char* value = argv[++i];
        long number = 0;
        if (arg == "--dir") {
            options.gameDir = value;
        } else if (arg == "--work") {
            options.workDir = value;
        } else if (arg == "--games" && ParseCount(value, 0, 1000000, number)) {
            options.games = static_cast<int32_t>(number);
        } else if (arg == "--long-games" && ParseCount(value, 0, 1000000, number)) {
            options.longGames = static_cast<int32_t>(number);
        } else if (arg == "--seed" && ParseCount(value, 0, 0x7FFFFFFF, number)) {
            options.seed = static_cast<uint32_t>(number);
        } else {
            return "bad option or value";
        }
    }
    if (options.gameDir.empty()) return "--dir is needed";
    return "";
}

// A fresh copy of the game's directory for the games to share.
bool PrepareWorkDir(Options& options) {
    namespace fs = std::filesystem;
    std::error_code failure;
    if (options.workDir.empty()) {
        options.workDir =
            (fs::temp_directory_path() / ("brumblox-soak-" + std::to_string(options.seed)))
                .string();
    }
    fs::remove_all(options.workDir, failure);
    fs::create_directories(options.workDir, failure);
    fs::copy(options.gameDir, options.workDir, fs::copy_options::recursive, failure);
    options.workDir = fs::absolute(options.workDir).string();
    return !failure;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    const char* problem = ParseOptions(argc, argv, options);
    if (*problem != '\0') return Usage(problem);
    if (!PrepareWorkDir(options)) return Usage("the game directory cannot be copied");
    Counts counts;
    for (int32_t number = 0; number < options.games; ++number) PlayOneGame(options, number, counts);
    std::printf(
        "games %d, passes %lld, rankings reached %d, help visits %d, long games to time-up %d, "
        "time bonuses paid %d, findings %d\n",
        counts.games, static_cast<long long>(counts.passes), counts.rankingsReached,
        counts.helpVisits, counts.longGamesToTimeUp, counts.timeBonusesPaid, counts.findings);
    return counts.findings == 0 ? 0 : 1;
}
