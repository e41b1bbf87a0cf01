// ResetGame: every game starts from the state this leaves.
#include "game/reset_game.h"

#include "game/game_state.h"
#include "kit/kit.h"

namespace {

// Writes a game's starting values into the shared record in three groups, screens, character and
// field. No field is in two groups, so the groups do not depend on each other's order.
void ResetScreenFields() {
    game.mode = ModeNormal;
    game.fadeCounter = 0;
    game.resultPhase = 0;
    game.menuConfirmed = 0;
    game.cursorFrame = 0;
    game.menuIndex = 0;
    game.menuRepeat = 0;
    game.menuGlow = 0;
    game.menuGlowStep = 2;
    game.blinkAlpha = 0;
    game.blinkStep = 1;
    game.resultPromptAlpha = 0;
    game.resultPromptStep = 1;
    game.rankingPromptAlpha = 0;
    game.rankingPromptStep = 1;
    game.timerFrames = 0;
    // Goes with ModeNormal above; a long game needs both mode and timeLeft changed after this
    // reset.
    game.timeLeft = NormalGameTicks;
    game.timeUp = 0;
    game.rankResult = 0;
    game.rankingFrames = 0;
    game.helpPage = 0;
    game.helpRepeat = 0;
}

void ResetCharacter() {
    // cell (4, 5) stands at x = 30 + 30c, y = 20 + 30r
    game.facing = FaceDown;
    // Column 4 gives 30 + 30 * 4 = 150 and row 5 gives 20 + 30 * 5 = 170; change pixels and cell
    // together.
    game.playerX = 150;
    game.playerY = 170;
    game.playerCol = 4;
    game.playerRow = 5;
    game.moveDx = 0;
    game.moveDy = 0;
    game.biteOffset = 0;
    game.shakeX = 0;
    game.moveAnim = 0;
    game.biteAnim = 0;
    game.score = 0;
    game.popupDigits = 3;
    game.comboTimer = 0;
    game.comboBonus = 0;
}

void ResetField() {
    for (int32_t& slot : game.stock) slot = 0;
    game.discardTimer = 0;
    game.warnBlink = 0;
    // 0 is a real cell, so "no warning" needs a value outside 0..99.
    game.warnCell = NoWarningCell;
    game.endCounter = 0;
    game.spawnCooldown = 0;
    for (int32_t cell = 0; cell < CellCount; ++cell) {
        game.cellY[cell] = 0;
        game.cellFall[cell] = 0;
        game.cellKind[cell] = 0;
        // 0 is PhaseFalling, which an empty cell also holds.
        game.cellPhase[cell] = 0;
        game.cellAlpha[cell] = 0;
        game.cellMelt[cell] = 0;
        game.cellHp[cell] = 0;
    }
}

}  // namespace

void ResetGame() {
    ResetScreenFields();
    // ResetDrawingState leaves nearest filtering, so the mode is set again for each game.
    SetFilterMode(1);  // every scaled draw of the game is bilinear
    ResetCharacter();
    ResetField();
}
