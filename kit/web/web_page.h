// What the browser front end asks of the browser backend beyond the kit's own calls: whether the
// game is held (not started by a click yet, paused, or the page out of focus).
#pragma once

// True while frames must not run: before the player's first click, while paused with P, and
// while the page is hidden or out of focus. The page shows why.
bool WebGameHeld();
