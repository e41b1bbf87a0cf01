// The stretches of drawn pixels in each row of an image whose opacities are all 0 or 255,
// found once at load so that a draw copies or blends whole runs without looking at opacities.
#pragma once

#include <cstdint>
#include <vector>

struct OpaqueRun {
    uint32_t begin = 0;  // first opaque column
    uint32_t end = 0;    // one past the last
    uint32_t row = 0;
};

struct OpaqueRuns {
    std::vector<uint32_t>
        rowStart;                 // row r's runs are runs[rowStart[r]] .. runs[rowStart[r + 1] - 1]
    std::vector<OpaqueRun> runs;  // left to right within each row
    bool solid = false;           // every pixel is opaque: each row is one run, end to end

    bool Empty() const { return rowStart.empty(); }
};

// The runs of opacity 255 in a width x height plane of opacities that are all 0 or 255.
OpaqueRuns FindOpaqueRuns(const uint8_t* opacity, int width, int height);
