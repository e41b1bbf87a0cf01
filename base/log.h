// The diagnostic log of the kit and the file layer: "Log.txt" in the working directory, UTF-8,
// appended to, and only while enabled (the game switches it off).
#pragma once

void SetLogEnabled(bool enabled);
void LogMessage(const char* message);
