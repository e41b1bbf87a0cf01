// The start of every game.
#pragma once

// Puts the play and screen fields back to the start of a game (keeps the scene, the handles,
// the high-score table, rankRow, curtainClosing, warnRow and the pop-up's fields).
void ResetGame();
