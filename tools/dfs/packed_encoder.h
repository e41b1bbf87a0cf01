// The packer: a greedy LZ matcher over hash chains that writes packed blocks the game decodes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A whole packed block (9-byte head and tokens) for the data. The escape byte is the data's
// least frequent byte value, so that literal escapes, which cost two bytes, stay rare.
std::vector<uint8_t> PackBlock(const uint8_t* data, size_t size);
