// Fuzz target: arbitrary bytes as a picture file, loaded whole with LoadImageFile and drawn.
#include <cstdint>
#include <string>

#include "fuzz/asset_scratch.h"
#include "kit/back_buffer.h"
#include "kit/kit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = WriteScratchAsset("graphic", "fuzz.png", data, size);
    if (path.empty()) return 0;
    SetLogFileEnabled(0);  // as the game does: no Log.txt wherever the fuzzer runs
    SetColorKey(0, 255, 0);
    const int32_t image = LoadImageFile(path.c_str());
    BlitImage(0, 0, image, 1);
    BlitImageRectStretched(-7, -7, 300, 20, 0, 0, 40, 40, image, 1);
    ReleaseAllImages();
    return 0;
}
