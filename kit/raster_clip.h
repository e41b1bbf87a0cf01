// Ranges of screen pixels and their clipping, done once per draw before any loop runs.
#pragma once

#include <algorithm>
#include <cstdint>

// The pixels begin, begin + 1, ..., end - 1 of a row or column. 64-bit, so that no sum of
// 32-bit coordinates and sizes can overflow.
struct PixelRange {
    int64_t begin = 0;
    int64_t end = 0;

    bool Empty() const { return end <= begin; }
    int64_t Size() const { return end - begin; }
    PixelRange Within(PixelRange other) const {
        return {std::max(begin, other.begin), std::min(end, other.end)};
    }
};
