// Fuzz target: arbitrary bytes as a song file, started with StartMusic (looping) and halted.
#include <cstdint>
#include <string>

#include "fuzz/asset_scratch.h"
#include "kit/kit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = WriteScratchAsset("bgm", "fuzz.mid", data, size);
    if (path.empty()) return 0;
    SetLogFileEnabled(0);  // as the game does: no Log.txt wherever the fuzzer runs
    StartMusic(path.c_str(), 3);
    HaltMusic();
    return 0;
}
