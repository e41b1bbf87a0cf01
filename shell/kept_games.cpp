// The recorder around each pass, and the keeper behind it.
#include "shell/kept_games.h"

#include "screens/replay_keeper.h"
#include "shell/game_main.h"
#include "shell/game_replay.h"

namespace {

// Puts the recording calls on both sides of a pass, hands a record that is ready to the keeper,
// and then tells one optional listener.
GameFinished whenFinished = nullptr;

}  // namespace

void WhenGameFinished(GameFinished finished) { whenFinished = finished; }

void StartKeepingGames() { StartGameRecording(); }

bool RunKeptFrame() {
    RecordBeforePass();
    // The pass that ends the loop skips the take below, so a game under way is left for
    // KeepGameUnderWay.
    if (!RunFrame()) return false;
    RecordAfterPass();
    ReplayFile played;
    if (!TakeRecordedGame(played)) return true;
    KeepRecordedGame(played);
    if (whenFinished != nullptr && played.finished) whenFinished(played);
    return true;
}

void KeepGameUnderWay() {
    if (GameRecordUnderWay()) KeepRecordedGame(UnfinishedGameRecord());
}

std::string BestKeptGame(const std::string& directory, int32_t mode) {
    return BestKeptReplayIn(directory, mode);
}
