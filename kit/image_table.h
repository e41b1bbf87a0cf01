// The loaded images, kept in the form the blitters draw fastest from, and their handles.
#pragma once

#include <cstdint>
#include <vector>

#include "kit/opaque_runs.h"

// An image as the blitters see it: RGB565 colours and two opacity planes, row after row. A
// picture with no key-coloured pixel needs only one plane: keyedOpacity and keyedRuns are then
// left empty and the plain ones serve both ways.
struct KitImage {
    int width = 0;
    int height = 0;
    std::vector<uint16_t> colour;
    std::vector<uint8_t> keyedOpacity;  // drawn with transparent = 1: key-coloured pixels are 0
    std::vector<uint8_t> plainOpacity;  // drawn with transparent = 0: the file's alpha only
    bool keyedBinary = true;            // every keyedOpacity is 0 or 255
    bool plainBinary = true;            // every plainOpacity is 0 or 255
    OpaqueRuns keyedRuns;               // of keyedOpacity, when keyedBinary
    OpaqueRuns plainRuns;               // of plainOpacity, when plainBinary
    // Filled by the first bilinear stretched draw of a binary image: every pixel in the form
    // that sampling works on, for transparent = 0 and 1 (see stretch_keyed.h).
    mutable std::vector<uint64_t> sampleLanes[2];

    const std::vector<uint8_t>& Opacity(bool transparent) const {
        return transparent && !keyedOpacity.empty() ? keyedOpacity : plainOpacity;
    }
    bool BinaryOpacity(bool transparent) const { return transparent ? keyedBinary : plainBinary; }
    // The opaque runs of the plane, or null when its opacities are not all 0 or 255.
    const OpaqueRuns* Runs(bool transparent) const {
        const OpaqueRuns& runs = transparent && !keyedOpacity.empty() ? keyedRuns : plainRuns;
        return runs.Empty() ? nullptr : &runs;
    }
};

struct ColourKey {
    bool set = false;  // no key until SetColorKey: nothing is keyed
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
};

// Converts the width x height area at (x, y) of an 8-bit picture of channels bytes a pixel
// (4: RGBA, 3: RGB) and rows rowBytes apart into a KitImage, resolving the key. The area must
// lie inside the picture.
KitImage ConvertPixels(const uint8_t* pixels, int channels, int rowBytes, int x, int y, int width,
                       int height, const ColourKey& key);

// False for an image loaded while drawing was skipped: it holds its size only and draws nothing.
inline bool ImageHasPixels(const KitImage& image) {
    return !image.colour.empty() || image.width <= 0 || image.height <= 0;
}

// A new live handle for the image (never 0, never reused until RestartImageHandles).
int32_t AddImage(KitImage&& image);
// The image of a live handle, or null.
const KitImage* FindImage(int32_t handle);

// Handles start again from 1, as at program load, for a front end that starts the game afresh
// in the same process (a replay verifier: the handles are part of the game's state). Only while
// no image is loaded (after PlatformShutdown); otherwise nothing changes.
void RestartImageHandles();
