// The kit's log file. Messages go to "Log.txt" only while the log is enabled.
#include "kit/log.h"

#include <cstdio>

#include "kit/kit.h"

namespace {
bool logEnabled = true;
}

int32_t SetLogFileEnabled(int32_t enabled) {
    logEnabled = enabled != 0;
    return 0;
}

void KitLog(const char* message) {
    if (!logEnabled) return;
    if (FILE* file = std::fopen("Log.txt", "ab")) {
        std::fputs(message, file);
        std::fclose(file);
    }
}
