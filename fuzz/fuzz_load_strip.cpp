// Fuzz target: a strip of cells cut from a picture file. The first five bytes give the count,
// the cells across and down and the cell size; the rest is the picture file.
#include <cstdint>
#include <string>

#include "fuzz/asset_scratch.h"
#include "kit/back_buffer.h"
#include "kit/kit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 5) return 0;
    const int32_t count = data[0] % 20;
    const int32_t across = data[1] % 16;
    const int32_t down = data[2] % 4;
    const int32_t cellWidth = data[3];
    const int32_t cellHeight = data[4];
    const std::string path = WriteScratchAsset("graphic", "strip.png", data + 5, size - 5);
    if (path.empty()) return 0;
    SetLogFileEnabled(0);  // as the game does: no Log.txt wherever the fuzzer runs
    int32_t handles[20] = {};
    if (LoadImageStrip(path.c_str(), count, across, down, cellWidth, cellHeight, handles) == 0) {
        for (int32_t k = 0; k < count; ++k) BlitImage(k * 3, 10, handles[k], 1);
    }
    ReleaseAllImages();
    return 0;
}
