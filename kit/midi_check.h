// A cheap look at a Standard MIDI File's chunk structure before a sequencer is given it.
#pragma once

#include <cstdint>
#include <vector>

// True when the bytes start with a header chunk ("MThd", at least 6 bytes long) followed by as
// many whole track chunks ("MTrk") as the header counts; bytes after them are not looked at.
bool MidiChunksWhole(const std::vector<uint8_t>& bytes);
