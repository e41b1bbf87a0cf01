// A player for whole sessions of games on the headless kit: it decides each pass's keys from
// what the game shows, alternating normal and long games, so tests can play many games in one
// process through the desktop's recorder and keeper.
#pragma once

#include <cstdint>
#include <iterator>
#include <random>
#include <vector>

#include "game/game_state.h"
#include "kit/headless/headless.h"
#include "kit/kit.h"
#include "shell/game_main.h"
#include "shell/game_replay.h"
#include "shell/kept_games.h"
#include "shell/scene_pad_actions.h"

// A normal game is played to its end; in a long one the player stands still after a while and
// waits to be crushed.
constexpr int32_t kLongPlayBeforeStanding = 3000;

// Chooses the keys of each pass from the scene: the menu entry of the game's mode, random
// moves and bites in play (then standing still), Enter now and then on the other screens.
struct SessionPlayer {
    std::mt19937 dice{20261214};
    int32_t gamesChosen = 0;
    int32_t playPasses = 0;

    std::vector<int32_t> OnTitle() {
        if (game.menuConfirmed != 0 || game.menuRepeat != 0) return {};
        const int32_t wanted = gamesChosen % 2;  // normal, long, normal, ...
        if (game.menuIndex < wanted) return {KeyDown};
        if (game.menuIndex > wanted) return {KeyUp};
        gamesChosen += 1;
        playPasses = 0;
        return {KeyEnter};
    }

    std::vector<int32_t> InPlay() {
        playPasses += 1;
        if (game.mode == ModeLong && playPasses > kLongPlayBeforeStanding) return {};
        static constexpr int32_t kPlayKeys[] = {KeyUp,    KeyDown,  KeyLeft, KeyRight,
                                                KeySpace, KeySpace, KeyEnter};
        if (dice() % 3 == 0) return {};
        return {kPlayKeys[dice() % std::size(kPlayKeys)]};
    }

    std::vector<int32_t> Keys(int32_t pass) {
        if (game.scene == SceneTitle) return OnTitle();
        if (game.scene == ScenePlay) return InPlay();
        return pass % 30 < 2 ? std::vector<int32_t>{KeyEnter} : std::vector<int32_t>{};
    }
};

// Taps shorter than a frame and a pad's stick and buttons, scattered over the whole run.
inline HeadlessSetup ScatteredTapsAndPads(int32_t passes) {
    HeadlessSetup setup;
    setup.seed = 77;
    std::mt19937 dice(5);
    constexpr int32_t kKeys[] = {KeyUp, KeyDown, KeyLeft, KeyRight, KeySpace};
    for (int32_t pass = 400; pass < passes; pass += 200 + static_cast<int32_t>(dice() % 400))
        setup.taps.push_back({pass, kKeys[dice() % std::size(kKeys)]});
    for (int32_t pass = 900; pass < passes; pass += 700 + static_cast<int32_t>(dice() % 900)) {
        HeadlessPadSpan span;
        span.from = pass;
        span.to = pass + static_cast<int32_t>(dice() % 20);
        span.buttons = 1u << (dice() % 2);
        span.stickX = static_cast<int>(dice() % 3) * 32767 - 32767;
        setup.pads.push_back(span);
    }
    return setup;
}

// What a session played: each game as its ranking showed it, and the pass it was chosen on.
struct PlayedSession {
    struct Ranked {
        int32_t mode = 0;
        int32_t score = 0;
    };
    std::vector<Ranked> games;
    std::vector<int32_t> chosenAt;
};

// After HeadlessConfigure, in the working directory: the game started and run as the desktop's
// loop runs it, every game recorded and kept, the player's keys each pass, until `games` games
// have left their ranking or `most` passes have run; the game under way is then kept, the game
// stopped.
inline PlayedSession PlayKeptSession(int32_t games, int32_t most) {
    PlayedSession played;
    SessionPlayer player;
    if (GameStart() != 0) return played;
    StartKeepingGames();
    int32_t scene = game.scene;
    while (HeadlessBeginPass()) {
        HeadlessHoldKeys(player.Keys(HeadlessPassNumber()));
        SetPadActionsForScene();
        const bool underWay = GameRecordUnderWay();
        if (!RunKeptFrame()) break;
        if (!underWay && GameRecordUnderWay()) played.chosenAt.push_back(HeadlessPassNumber());
        if (game.scene == SceneRanking && scene != SceneRanking)
            played.games.push_back({game.mode, game.score});
        const bool leftRanking = scene == SceneRanking && game.scene != SceneRanking;
        scene = game.scene;
        if (leftRanking && static_cast<int32_t>(played.games.size()) == games) break;
        if (HeadlessPassNumber() >= most) break;
    }
    KeepGameUnderWay();
    GameStop();
    return played;
}
