// The chunk walk of a Standard MIDI File: big-endian lengths, every chunk inside the file.
#include "kit/midi_check.h"

#include <cstring>

namespace {

constexpr size_t kChunkHead = 8;  // four letters, then the length

uint32_t BigEndian32(const uint8_t* p) {
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

}  // namespace

bool MidiChunksWhole(const std::vector<uint8_t>& bytes) {
    const size_t size = bytes.size();
    if (size < kChunkHead + 6 || std::memcmp(bytes.data(), "MThd", 4) != 0) return false;
    const uint32_t headerLength = BigEndian32(bytes.data() + 4);
    if (headerLength < 6 || headerLength > size - kChunkHead) return false;
    const uint32_t tracks = uint32_t{bytes[10]} << 8 | bytes[11];
    size_t at = kChunkHead + headerLength;
    uint32_t found = 0;
    while (found < tracks) {
        if (size - at < kChunkHead) return false;
        const uint32_t length = BigEndian32(bytes.data() + at + 4);
        if (length > size - at - kChunkHead) return false;
        if (std::memcmp(bytes.data() + at, "MTrk", 4) == 0) ++found;
        at += kChunkHead + length;
    }
    return true;
}
