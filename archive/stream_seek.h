// The seek target shared by loose and archived streams.
#pragma once

#include <cstdint>

// Target of a seek: offset from the start (origin 0), the position (1) or the end (2).
// False for any other origin.
inline bool StreamSeekTarget(int32_t position, int32_t size, int32_t offset, int32_t origin,
                             int64_t& target) {
    switch (origin) {
        case 0: target = offset; return true;
        case 1: target = int64_t{position} + offset; return true;
        case 2: target = int64_t{size} + offset; return true;
        default: return false;
    }
}
