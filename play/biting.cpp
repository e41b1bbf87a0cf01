// The bite: Space bites the cell in front of the character; a block breaks on the bite that
// takes its hit points below 0, scores, goes to the stock and shows its pop-up.
#include <algorithm>

#include "game/game_state.h"
#include "play/play_internal.h"

namespace {

struct BrokenBlockValue {
    int32_t score;
    int32_t popupGlyphs;
};

// Indexed by kind; kinds 1..4 go to the stock, kind 5 costs points.
constexpr BrokenBlockValue ValueOfKind[6] = {{0, 0},   {50, 3},  {100, 4},
                                             {350, 4}, {600, 4}, {-500, 4}};

// A kind the game never spawns (a state set from outside) is worth nothing.
const BrokenBlockValue& ValueOf(int32_t kind) {
    return kind >= 1 && kind <= SteelKind ? ValueOfKind[kind] : ValueOfKind[0];
}

void ScoreBrokenBlock(int32_t kind) {
    const BrokenBlockValue& value = ValueOf(kind);
    AddToScore(game.score, value.score);
    game.popupDigits = value.popupGlyphs;
}

void BreakBlock(int32_t cell) {
    int32_t kind = game.cellKind[cell];
    ScoreBrokenBlock(kind);
    if (kind >= 1 && kind < SteelKind) StockKind(kind);
    game.popupCell = cell;
    game.popupKind = kind;
    game.popupTimer = 0;
    EmptyCell(cell);
}

// Only a block that has reached its cell can be bitten; one that is still falling cannot.
void BiteCell(int32_t cell) {
    if (!BlockSettled(cell)) return;
    // a block never holds fewer than 0 hit points (only a state set from outside does), and
    // from there one bite breaks it
    game.cellHp[cell] = std::max(game.cellHp[cell], 0) - 1;
    // a slurp that is still sounding is not restarted
    if (SoundEffectPlaying(game.sndSuction) == 0) PlaySound(game.sndSuction);
    if (game.cellHp[cell] < 0) BreakBlock(cell);
}

}  // namespace

// The bite animation runs whether or not anything is there; facing out of the field, nothing
// at all happens.
void TryBite() {
    if (game.moveAnim != 0 || KeyHeld(KeySpace) != 1 || game.biteAnim != 0 ||
        game.endCounter != 0) {
        return;
    }
    FaceHeldArrows();
    // no cell lies in front of a facing the game never sets (a state set from outside)
    if (game.facing < 0 || game.facing > FaceUp) return;
    const ArrowKey& front = ArrowKeys[game.facing];
    if (!InsideField(game.playerCol + front.columnStep, game.playerRow + front.rowStep)) return;
    game.biteOffset = front.rowStep * FieldColumns + front.columnStep;
    game.biteAnim = 1;
    BiteCell(game.playerRow * FieldColumns + game.playerCol + game.biteOffset);
}
