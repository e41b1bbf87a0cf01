// Fuzz target: arbitrary replay files. The first input byte picks whether the checksum is made
// right before decoding (odd) or left as it comes (even), so the fuzzer reaches the fields
// behind it; a file that decodes must encode to one that decodes to the same replay.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <zlib.h>

#include "archive/little_endian.h"
#include "kit/replay_file.h"

namespace {

void Reseal(std::vector<uint8_t>& bytes) {
    if (bytes.size() < 4) return;
    const size_t body = bytes.size() - 4;
    StoreLe32(&bytes[body], static_cast<uint32_t>(crc32(0, bytes.data(), static_cast<uInt>(body))));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::vector<uint8_t> bytes(data + 1, data + size);
    if ((data[0] & 1) != 0) Reseal(bytes);
    ReplayFile replay;
    if (DecodeReplay(bytes.data(), bytes.size(), replay) != ReplayAccepted) return 0;
    const std::vector<uint8_t> again = EncodeReplay(replay);
    ReplayFile reread;
    if (DecodeReplay(again.data(), again.size(), reread) != ReplayAccepted) std::abort();
    if (EncodeReplay(reread) != again) std::abort();
    return 0;
}
