// A player that lives to time-up (time_up_player.h).
#include "bench/support/time_up_player.h"

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "kit/back_buffer.h"
#include "kit/kit.h"
#include "tools/replay/replay_record.h"

namespace {

struct Step {
    int32_t key, columnStep, rowStep;
};
constexpr Step kSteps[] = {{KeyLeft, -1, 0}, {KeyRight, 1, 0}, {KeyUp, 0, -1}, {KeyDown, 0, 1}};

// The bounds are tested before the array is read, so a step off the field's edge counts as not
// free instead of indexing outside cellKind.
bool FreeCell(int32_t column, int32_t row) {
    if (column < 0 || column >= FieldColumns || row < 0 || row >= FieldRows) return false;
    return game.cellKind[row * FieldColumns + column] == 0;
}

void DodgeAndBite(int32_t pass) {
    std::vector<int32_t> keys;
    if (game.scene == ScenePlay && game.endCounter == 0) {
        const int32_t cell = game.playerRow * FieldColumns + game.playerCol;
        if (game.cellKind[cell] >= 1) {
            // The steps are tried in table order and the first free one wins: with left blocked
            // and right and down free, only KeyRight is held. With no free neighbour the list
            // stays empty.
            for (const Step& step : kSteps) {
                if (!FreeCell(game.playerCol + step.columnStep, game.playerRow + step.rowStep))
                    continue;
                keys.push_back(step.key);
                break;
            }
        } else if (pass % 20 == 0) {
            keys.push_back(KeySpace);
        }
    }
    HeadlessHoldKeys(keys);
}

}  // namespace

HeadlessSetup PlayToTheEnd(bool longGame, int32_t from, int32_t frames, uint32_t seed) {
    HeadlessSetup setup;
    setup.seed = seed;
    setup.frames = frames;
    if (longGame) setup.keys.push_back({1, 1, {KeyDown}});
    setup.keys.push_back({10, 10, {KeyEnter}});
    // A tap is added only if its whole span fits in the run: from 100 with 310 frames gives taps
    // at 100, 200 and 300, but with 304 frames the one at 300 is left out.
    for (int32_t pass = from; pass + 5 <= frames; pass += 100)
        setup.keys.push_back({pass, pass + 5, {KeyEnter}});
    return setup;
}

ReplayFile RecordDodgingGame(const HeadlessSetup& setup, bool& timeUp) {
    const std::filesystem::path previous = std::filesystem::current_path();
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("bench-replay-rec-" + std::to_string(getpid()));
    // A leftover directory of the same name would make the copy fail, since copy without an
    // overwrite option reports an error for a file that exists.
    std::filesystem::remove_all(dir);
    std::filesystem::copy(BRUMBLOX_GAME_DIR, dir, std::filesystem::copy_options::recursive);
    std::filesystem::current_path(dir);
    std::memset(&game, 0, sizeof game);
    HeadlessConfigure(setup);
    SkipDrawing(true);  // the game logic never reads a pixel
    timeUp = false;
    HeadlessOnPassStart([&](int32_t pass) {
        DodgeAndBite(pass);
        // Once set, the flag stays set, even if game.timeUp changes in a later pass.
        timeUp = timeUp || game.timeUp == 1;
    });
    ReplayFile replay;
    bool recorded = false;
    RunRecordedGame({}, replay, recorded);
    SkipDrawing(false);
    // Leave the copy before deleting it, so the process is not left in a directory that is gone.
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(dir);
    if (!recorded) replay.finished = false;
    return replay;
}
