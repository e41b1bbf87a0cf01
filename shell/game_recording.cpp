// Recording a game: the state and generator position before the choosing pass, the key
// answers from it on, the table the ranking reads, and how the game ended.
#include <ctime>

#include "game/game_state.h"
#include "kit/key_answers.h"
#include "kit/random.h"
#include "kit/sound_lengths.h"
#include "screens/high_score_file.h"
#include "screens/screens.h"
#include "shell/game_replay.h"
#include "shell/replay_state.h"

namespace {

enum class Phase { Off, Watching, Recording };

Phase phase = Phase::Off;
GameState startupState;
GameState passStart;  // the state as the current title pass began
uint64_t passStartPosition = 0;
bool passStartOnMenu = false;
bool rankingSeen = false;
ReplayFile record;

bool OnOpenMenu() { return game.scene == SceneTitle && game.menuConfirmed == 0; }

// The menu's first two entries are the games; help (the third) confirms too, and quit ends.
constexpr int32_t kGameEntries = 2;

// The pass just run chose a game.
bool GameChosen() {
    return passStartOnMenu && game.scene == SceneTitle && game.menuConfirmed == 1 &&
           game.menuIndex >= 0 && game.menuIndex < kGameEntries;
}

// The ranking reads the table on its first pass, which may follow the result in one pass.
bool TableAboutToBeRead() {
    return game.scene == SceneResult || (game.scene == SceneRanking && game.rankResult == 0);
}

void NoteTable() {
    int32_t table[HighScoreEntries];
    record.tableRead = ReadHighScoreFile(HighScoreFileName(game.mode), table) == HighScoreLoaded;
    for (int32_t row = 0; row < HighScoreEntries; ++row)
        record.table[row] = record.tableRead ? table[row] : 0;
}

void BeginRecord() {
    record = ReplayFile{};
    record.gameDigest = GameLogicDigest();
    record.assetDigest = SoundLengthsDigest();
    record.startupDigest = ReplayDigest(&startupState, sizeof startupState);
    record.date = static_cast<int64_t>(std::time(nullptr));
    record.seed = RandomSeed();
    record.randomPosition = passStartPosition;
    record.mode = game.mode;
    record.startState = StateWordsBetween(startupState, passStart);
    rankingSeen = false;
    phase = Phase::Recording;
}

// The record as it stands: the key answers so far, the score and the state now.
ReplayFile CloseRecord(bool finished) {
    ReplayFile closed = record;
    closed.finished = finished;
    closed.keyRuns = KeyAnswerLog();
    closed.passes = 0;
    for (const KeyAnswerRun& run : closed.keyRuns) closed.passes += run.passes;
    if (!rankingSeen) closed.score = game.score;
    closed.finalDigest = GameStateDigest();
    return closed;
}

}  // namespace

void StartGameRecording() {
    startupState = game;
    phase = Phase::Watching;
}

void RecordBeforePass() {
    if (phase == Phase::Off) return;
    BeginKeyAnswerPass();
    if (phase == Phase::Recording) {
        if (TableAboutToBeRead()) NoteTable();
        return;
    }
    passStartOnMenu = OnOpenMenu();
    if (!passStartOnMenu) return;
    passStart = game;
    passStartPosition = RandomPosition();
    StartKeyAnswerLog();
}

void RecordAfterPass() {
    if (phase == Phase::Watching && GameChosen()) BeginRecord();
    if (phase != Phase::Recording) return;
    if (game.scene == SceneRanking) {
        rankingSeen = true;
        record.score = game.score;
    }
}

bool TakeRecordedGame(ReplayFile& replay) {
    if (phase != Phase::Recording || !rankingSeen || game.scene == SceneRanking) return false;
    replay = CloseRecord(true);
    phase = Phase::Watching;
    passStartOnMenu = false;
    return true;
}

bool GameRecordUnderWay() { return phase == Phase::Recording; }

ReplayFile UnfinishedGameRecord() { return CloseRecord(false); }
