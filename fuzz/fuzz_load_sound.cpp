// Fuzz target: arbitrary bytes as a sound file, loaded with LoadSoundFile and played.
#include <cstdint>
#include <string>

#include "fuzz/asset_scratch.h"
#include "kit/kit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = WriteScratchAsset("sound", "fuzz.wav", data, size);
    if (path.empty()) return 0;
    SetLogFileEnabled(0);  // as the game does: no Log.txt wherever the fuzzer runs
    const int32_t sound = LoadSoundFile(path.c_str(), 3);
    SetSoundVolume(51, sound);
    PlaySoundEffect(sound, 0, 1);
    SoundEffectPlaying(sound);
    ReleaseAllSounds();
    return 0;
}
