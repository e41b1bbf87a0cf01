// Finding the opaque runs of an image's rows.
#include "kit/opaque_runs.h"

#include <cstddef>

OpaqueRuns FindOpaqueRuns(const uint8_t* opacity, int width, int height) {
    OpaqueRuns found;
    found.rowStart.reserve(static_cast<size_t>(height) + 1);
    for (int row = 0; row < height; ++row) {
        found.rowStart.push_back(static_cast<uint32_t>(found.runs.size()));
        const uint8_t* p = opacity + static_cast<size_t>(row) * width;
        uint32_t column = 0;
        while (column < static_cast<uint32_t>(width)) {
            while (column < static_cast<uint32_t>(width) && p[column] == 0) ++column;
            const uint32_t begin = column;
            while (column < static_cast<uint32_t>(width) && p[column] != 0) ++column;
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
