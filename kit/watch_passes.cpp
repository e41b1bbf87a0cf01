// The quick and silent switches; the music's part of silence is in music.cpp.
#include "kit/watch_passes.h"

#include "kit/back_buffer.h"

namespace {
bool quick = false;
}  // namespace

void SetQuickPasses(bool on) {
    quick = on;
    SkipDrawing(on);
}

bool QuickPasses() { return quick; }
