// The playing time of a WAV file from its header.
#pragma once

#include <cstdint>
#include <vector>

// The length in microseconds of a RIFF WAVE file's sample data (bytes / bytes per second), or
// -1 when it is not a WAVE file with a format chunk and a data chunk. A data chunk that claims
// more bytes than the file holds counts only the bytes present.
int64_t WavLengthMicros(const std::vector<uint8_t>& bytes);
