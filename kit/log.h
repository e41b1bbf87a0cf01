// The kit's diagnostic log: "Log.txt" in the working directory, UTF-8, appended to, and only
// while enabled (the game switches it off).
#pragma once

void KitLog(const char* message);
