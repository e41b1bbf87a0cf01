// Playing a replay back: the checks that this game can reproduce it, then the recorded start
// state, generator position and key answers in place of the player.
#include "game/game_state.h"
#include "kit/key_answers.h"
#include "kit/random.h"
#include "kit/sound_lengths.h"
#include "screens/high_score_file.h"
#include "screens/screens.h"
#include "shell/game_replay.h"
#include "shell/replay_state.h"

namespace {
int32_t passesLeft = 0;
bool firstPass = true;
bool rankingSeen = false;
int32_t score = 0;
}  // namespace

bool PrepareHighScoreFile(const ReplayFile& replay) {
    return PutHighScoreTable(HighScoreFileName(replay.mode), replay.tableRead, replay.table);
}

ReplayRefusal ReplayPlayableHere(const ReplayFile& replay) {
    // The first check that fails names the refusal, so an unfinished replay from another game
    // logic reports ReplayUnfinished.
    if (!replay.finished) return ReplayUnfinished;
    if (replay.gameDigest != GameLogicDigest()) return ReplayOtherGame;
    if (replay.assetDigest != SoundLengthsDigest()) return ReplayOtherAssets;
    return ReplayAccepted;
}

ReplayRefusal StartGamePlayback(const ReplayFile& replay) {
    const ReplayRefusal refusal = ReplayPlayableHere(replay);
    if (refusal != ReplayAccepted) return refusal;
    // The recording takes startState relative to its start-up state, so it fits only on an
    // identical one; the comparison must come before the next line changes game.
    if (replay.startupDigest != GameStateDigest()) return ReplayOtherStartup;
    if (!PutStateWords(replay.startState, game)) return ReplayStateIndex;
    SeedRandom(replay.seed);
    // Seeding first and then skipping brings the generator to the recorded position.
    SkipRandom(replay.randomPosition);
    PlayKeyAnswers(replay.keyRuns);
    passesLeft = replay.passes;
    firstPass = true;
    rankingSeen = false;
    score = 0;
    return ReplayAccepted;
}

bool PlaybackBeforePass() {
    if (passesLeft <= 0) {
        StopKeyAnswers();
        return false;
    }
    // Called between passes only: a replay of 3 passes makes 2 calls.
    if (!firstPass) BeginKeyAnswerPass();
    firstPass = false;
    passesLeft -= 1;
    return true;
}

void PlaybackAfterPass() {
    // The score is noted on each ranking pass, so PlaybackScore does not depend on what game.score
    // becomes after the ranking is left.
    if (game.scene != SceneRanking) return;
    rankingSeen = true;
    score = game.score;
}

int32_t PlaybackScore() { return rankingSeen ? score : game.score; }
