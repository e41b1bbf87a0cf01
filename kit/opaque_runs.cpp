// Finding the opaque runs of an image's rows.
#include "kit/opaque_runs.h"

#include <cstddef>
#include <cstring>

namespace {

// The first column from `column` on whose opacity is not `value`, or end; eight at a time
// where the plane is uniform.
uint32_t SkipWhile(const uint8_t* p, uint32_t column, uint32_t end, uint8_t value) {
    const uint64_t eight = 0x0101010101010101ull * value;
    for (; column + 8 <= end; column += 8) {
        uint64_t word;
        std::memcpy(&word, p + column, 8);
        if (word != eight) break;
    }
    while (column < end && p[column] == value) ++column;
    return column;
}

}  // namespace

OpaqueRuns FindOpaqueRuns(const uint8_t* opacity, int width, int height) {
    OpaqueRuns found;
    found.rowStart.reserve(static_cast<size_t>(height) + 1);
    for (int row = 0; row < height; ++row) {
        found.rowStart.push_back(static_cast<uint32_t>(found.runs.size()));
        const uint8_t* p = opacity + static_cast<size_t>(row) * width;
        uint32_t column = 0;
        const uint32_t end = static_cast<uint32_t>(width);
        while (column < end) {
            column = SkipWhile(p, column, end, 0);
            const uint32_t begin = column;
            column = SkipWhile(p, column, end, 255);
            if (column > begin) found.runs.push_back({begin, column, static_cast<uint32_t>(row)});
        }
    }
    found.rowStart.push_back(static_cast<uint32_t>(found.runs.size()));
    found.solid = found.runs.size() == static_cast<size_t>(height);
    for (const OpaqueRun& run : found.runs) {
        found.solid = found.solid && run.begin == 0 && run.end == static_cast<uint32_t>(width);
    }
    return found;
}
