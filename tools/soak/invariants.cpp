// The soak run's invariants: every field in its range, no character alive inside a block, the
// stock filled from its first slot without gaps, and high-score files as the game writes them.
#include "tools/soak/invariants.h"

#include <string>

#include "game/game_state.h"
#include "screens/high_score_file.h"

namespace {

// Holds a reference to the caller's list. A failed check adds its line and returns normally, so
// the checks after it still run and one pass can report several broken invariants.
struct Check {
    std::vector<std::string>& broken;
    void InRange(const char* name, int32_t value, int32_t low, int32_t high) {
        if (value < low || value > high)
            broken.push_back(std::string(name) + " " + std::to_string(value));
    }
    void InRange(const char* name, int32_t index, int32_t value, int32_t low, int32_t high) {
        if (value < low || value > high) {
            broken.push_back(std::string(name) + "[" + std::to_string(index) + "] " +
                             std::to_string(value));
        }
    }
    void That(bool holds, const std::string& what) {
        if (!holds) broken.push_back(what);
    }
};

// A block rests 30 px a row down; while it falls it is up to 360 px above that, and it lands
// 5 px below it.
void CheckCells(Check& check) {
    for (int32_t cell = 0; cell < CellCount; ++cell) {
        check.InRange("cellKind", cell, game.cellKind[cell], 0, 5);
        check.InRange("cellPhase", cell, game.cellPhase[cell], PhaseFalling, PhaseResting);
        check.InRange("cellHp", cell, game.cellHp[cell], 0, 10);
        check.InRange("cellAlpha", cell, game.cellAlpha[cell], 0, 255);
        check.InRange("cellMelt", cell, game.cellMelt[cell], 0, 900);
        check.InRange("cellFall", cell, game.cellFall[cell], 0, 74);
        // Kind 0 is an empty cell; its height is not held to any range.
        if (game.cellKind[cell] == 0) continue;
        // Integer division gives the row: cell 37 is in row 3 and rests at 90, so its cellY may
        // run from -270 to 95.
        int32_t rest = 30 * (cell / 10);
        check.InRange("cellY", cell, game.cellY[cell], rest - 360, rest + 5);
    }
}

void CheckCharacter(Check& check) {
    check.InRange("playerCol", game.playerCol, 0, 9);
    check.InRange("playerRow", game.playerRow, 0, 9);
    // InRange only records a bad position, so it is tested again here before it becomes an index.
    // Column 10 in row 3 would otherwise read as cell 40, which belongs to row 4.
    if (game.scene != ScenePlay || game.endCounter != 0 || game.playerCol < 0 ||
        game.playerCol > 9 || game.playerRow < 0 || game.playerRow > 9) {
        return;
    }
    int32_t cell = game.playerRow * 10 + game.playerCol;
    // Sharing a cell with a block that is still falling is allowed; any other phase there breaks
    // the rule.
    check.That(game.cellKind[cell] == 0 || game.cellPhase[cell] == PhaseFalling,
               "character alive inside the block of cell " + std::to_string(cell));
}

void CheckStock(Check& check) {
    bool gap = false;
    for (int32_t slot = 0; slot < 4; ++slot) {
        check.InRange("stock", slot, game.stock[slot], 0, 4);
        // Tested before this slot can set the gap itself, so a slot is held only against earlier
        // ones. With a stock of 2, 0, 3, 0, slot 1 opens the gap and slot 2 is reported; the
        // trailing 0 is fine.
        check.That(!(gap && game.stock[slot] != 0),
                   "stock has a gap before slot " + std::to_string(slot));
        if (game.stock[slot] == 0) gap = true;
    }
}

void CheckHighScoreFile(Check& check, const char* path) {
    int32_t table[HighScoreEntries] = {};
    HighScoreRead read = ReadHighScoreFile(path, table);
    // A missing file passes; any other result than loaded or missing is reported.
    check.That(read == HighScoreLoaded || read == HighScoreMissing,
               std::string(path) + " is not a valid table");
}

}  // namespace

std::vector<std::string> BrokenInvariants() {
    std::vector<std::string> broken;
    Check check{broken};
    check.InRange("scene", game.scene, SceneTitle, SceneQuit);
    check.InRange("mode", game.mode, ModeNormal, ModeLong);
    check.InRange("score", game.score, 0, HighScoreLimit);
    check.InRange("timeLeft", game.timeLeft, 0, 999);
    check.InRange("menuIndex", game.menuIndex, 0, 3);
    check.InRange("helpPage", game.helpPage, 0, 4);
    CheckCells(check);
    CheckCharacter(check);
    CheckStock(check);
    // Both names are relative, so the game's working directory must be the current one during the
    // call.
    CheckHighScoreFile(check, "hs.dat");
    CheckHighScoreFile(check, "hs2.dat");
    return broken;
}
