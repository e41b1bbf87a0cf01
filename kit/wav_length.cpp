// The playing time of a WAV file, read from its header: what a backend without a mixer of its
// own timing uses to know how long a voice sounds.
#include "kit/wav_length.h"

#include <cstring>

namespace {

uint32_t ReadLittle(const uint8_t* bytes, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[i];
    return value;
}

}  // namespace

// The length in microseconds of a RIFF WAVE file's sample data (bytes / bytes per second), or
// -1 when it is not a WAVE file with a format chunk and a data chunk. A data chunk that claims
// more bytes than the file holds counts only the bytes present.
int64_t WavLengthMicros(const std::vector<uint8_t>& bytes) {
    const size_t size = bytes.size();
    if (size < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return -1;
    uint64_t bytesPerSecond = 0;
    size_t at = 12;
    while (at + 8 <= size) {
        const uint8_t* chunk = bytes.data() + at;
        const uint64_t chunkSize = ReadLittle(chunk + 4, 4);
        const uint64_t available = size - at - 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0 && chunkSize >= 16 && available >= 16) {
            bytesPerSecond = ReadLittle(chunk + 16, 4);  // the format's average byte rate
            if (bytesPerSecond == 0)  // no average given: samples a second times block size
                bytesPerSecond = uint64_t{ReadLittle(chunk + 12, 4)} * ReadLittle(chunk + 20, 2);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (bytesPerSecond == 0) return -1;
            const uint64_t dataBytes = chunkSize < available ? chunkSize : available;
            return static_cast<int64_t>(dataBytes * 1000000 / bytesPerSecond);
        }
        at += 8 + chunkSize + (chunkSize & 1);  // chunks are padded to an even size
    }
    return -1;
}
