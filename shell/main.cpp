// The game binary: the game on the SDL kit, which paces each pass itself. It reads no command
// line. 0 after a normal end, -1 when the kit cannot start, 1 when not one picture loaded. An
// installed game first moves into the player's own directory, where it keeps the scores and sees
// the archives. Every game played is recorded and kept in replays/ there (screens/replay_keeper.h).
#include "desktop/player_directory.h"
#include "kit/load_report.h"
#include "screens/replay_keeper.h"
#include "shell/game_main.h"
#include "shell/game_replay.h"
#include "shell/scene_pad_actions.h"

int main() {
    StartInPlayerDirectory();
    if (GameStart() != 0) return -1;
    // Without a single picture the window would stay black: refuse, and say where we looked.
    if (LoadedPictureCount() == 0) {
        ReportNoPictureLoaded("graphic\\Field2.png");
        GameStop();
        return 1;
    }
    StartGameRecording();
    // Each frame starts with the pad's buttons named for the scene the game is in.
    for (;;) {
        SetPadActionsForScene();
        RecordBeforePass();
        if (!RunFrame()) break;
        RecordAfterPass();
        ReplayFile played;
        if (TakeRecordedGame(played)) KeepRecordedGame(played);
    }
    // The window closed mid-game: what was played is kept all the same, marked unfinished.
    if (GameRecordUnderWay()) KeepRecordedGame(UnfinishedGameRecord());
    GameStop();
    return 0;
}
