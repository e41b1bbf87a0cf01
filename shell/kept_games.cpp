// The recorder around each pass, and the keeper behind it.
#include "shell/kept_games.h"

#include "screens/replay_keeper.h"
#include "shell/game_main.h"
#include "shell/game_replay.h"

void StartKeepingGames() { StartGameRecording(); }

bool RunKeptFrame() {
    RecordBeforePass();
    if (!RunFrame()) return false;
    RecordAfterPass();
    ReplayFile played;
    if (TakeRecordedGame(played)) KeepRecordedGame(played);
    return true;
}

void KeepGameUnderWay() {
    if (GameRecordUnderWay()) KeepRecordedGame(UnfinishedGameRecord());
}

std::string BestKeptGame(const std::string& directory, int32_t mode) {
    return BestKeptReplayIn(directory, mode);
}
