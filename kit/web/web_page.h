// What the browser front end asks of the browser backend beyond the kit's own calls: whether the
// game is held (not started by a click yet, paused, or the page out of focus), and saving the
// high-score files to the browser's storage after the game wrote them.
#pragma once

// True while frames must not run: before the player's first click, while paused with P, and
// while the page is hidden or out of focus. The page shows why.
bool WebGameHeld();

// Copies the working directory's high-score files into the browser's storage when they changed
// since the last call.
void WebSaveChangedScores();

// Puts the high-score files the browser's storage keeps into the working directory; called once
// before the game starts.
void WebRestoreScores();
