// The log file. Messages go to "Log.txt" only while the log is enabled.
#include "base/log.h"

#include <cstdio>

namespace {
bool logEnabled = true;
}

void SetLogEnabled(bool enabled) { logEnabled = enabled; }

void LogMessage(const char* message) {
    if (!logEnabled) return;
    if (FILE* file = std::fopen("Log.txt", "ab")) {
        std::fputs(message, file);
        std::fclose(file);
    }
}
