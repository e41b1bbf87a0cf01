// Fuzz target: arbitrary bytes as a song file, started with StartMusic (looping) and halted.
#include <cstdint>

#include "fuzz/asset_scratch.h"
#include "kit/kit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!WriteScratchAsset("bgm", "fuzz.mid", data, size)) return 0;
    StartMusic("bgm\\fuzz.mid", 3);
    HaltMusic();
    return 0;
}
