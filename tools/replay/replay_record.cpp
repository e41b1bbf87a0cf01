// Recording a headless run: the game's own passes with the recorder around each.
#include "tools/replay/replay_record.h"

#include <fstream>
#include <iterator>

#include "game/game_state.h"
#include "kit/headless/headless.h"
#include "kit/image_table.h"
#include "kit/key_answers.h"
#include "shell/game_main.h"
#include "shell/game_replay.h"
#include "shell/kept_games.h"
#include "shell/scene_pad_actions.h"

// Runs the game pass by pass with recording around it, and moves replay bytes to and from disk.
// Both runs restart the image handles, start the game and begin recording before the assignments
// change its state. When the loop ends, a game still under way is collected before the shut-down.
int RunRecordedGame(const std::vector<FieldAssignment>& assignments, ReplayFile& replay,
                    bool& recorded) {
    recorded = false;
    RestartImageHandles();  // the start-up state a verifier reproduces has the handles from 1
    if (GameStart() != 0) return -1;
    StartGameRecording();  // the start-up state, before any assignment
    ApplyFieldAssignments(assignments, game);
    while (HeadlessBeginPass()) {
        RecordBeforePass();
        // Leaving here skips RecordAfterPass for the last pass.
        if (!RunFrame()) break;
        RecordAfterPass();
        // Once a game is taken, later ones no longer overwrite it.
        if (!recorded) recorded = TakeRecordedGame(replay);
    }
    if (!recorded && GameRecordUnderWay()) {
        replay = UnfinishedGameRecord();
        recorded = true;
    }
    StopKeyAnswers();
    GameStop();
    return 0;
}

int RunKeptGames(const std::vector<FieldAssignment>& assignments) {
    RestartImageHandles();
    if (GameStart() != 0) return -1;
    StartKeepingGames();
    ApplyFieldAssignments(assignments, game);
    while (HeadlessBeginPass()) {
        // Repeated each pass, as the scene may have changed in the one before.
        SetPadActionsForScene();
        if (!RunKeptFrame()) break;
    }
    KeepGameUnderWay();
    StopKeyAnswers();
    GameStop();
    return 0;
}

bool WriteReplayFile(const std::string& path, const ReplayFile& replay) {
    const std::vector<uint8_t> bytes = EncodeReplay(replay);
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a late write error still shows in fail().
    file.close();
    return !file.fail();
}

bool ReadReplayBytes(const std::string& path, std::vector<uint8_t>& bytes) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}
