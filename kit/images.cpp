// Image loading: the colour key, PNG pictures read through the file layer, strips of cells.
#include "kit/images.h"

#include <algorithm>
#include <string>

#include "base/log.h"
#include "kit/back_buffer.h"
#include "kit/image_table.h"
#include "kit/kit.h"
#include "kit/load_report.h"
#include "kit/png_decode.h"
#include "kit/whole_file.h"

namespace {

ColourKey colourKey;

bool LoadPicture(const char* path, DecodedPicture& picture) {
    std::vector<uint8_t> bytes;
    std::string failure;
    if (ReadWholeFile(path, bytes, failure)) {
        if (DecodePng(bytes, picture)) return true;
        failure = "cannot be decoded";
    }
    ReportLoadFailure(path, failure);
    LogMessage((std::string("cannot load the picture ") + (path ? path : "(null)") + "\n").c_str());
    return false;
}

// A strip is usable when its cells are real and every one of them lies inside the picture.
bool StripFits(const DecodedPicture& picture, int64_t count, int64_t across, int64_t down,
               int64_t cellWidth, int64_t cellHeight) {
    return count >= 1 && across >= 1 && down >= 1 && cellWidth >= 1 && cellHeight >= 1 &&
           count <= across * down && across * cellWidth <= picture.width &&
           down * cellHeight <= picture.height;
}

// Without drawing only the handle and the size are needed: the pixels are never converted, and
// such an image is never drawn (see ImageHasPixels).
int32_t AddPictureArea(const DecodedPicture& picture, int x, int y, int width, int height) {
    if (DrawingSkipped()) {
        KitImage sizeOnly;
        sizeOnly.width = width;
        sizeOnly.height = height;
        return AddImage(std::move(sizeOnly));
    }
    return AddImage(ConvertPixels(picture.pixels.get(), picture.channels, picture.RowBytes(), x, y,
                                  width, height, colourKey));
}

}  // namespace

int32_t SetColorKey(int32_t r, int32_t g, int32_t b) {
    colourKey.set = true;
    colourKey.red = static_cast<uint8_t>(std::clamp(r, 0, 255));
    colourKey.green = static_cast<uint8_t>(std::clamp(g, 0, 255));
    colourKey.blue = static_cast<uint8_t>(std::clamp(b, 0, 255));
    return 0;
}

int32_t AddImageFromPixels(int width, int height, const uint8_t* rgba) {
    if (width <= 0 || height <= 0 || rgba == nullptr) return -1;
    return AddImage(ConvertPixels(rgba, 4, width * 4, 0, 0, width, height, colourKey));
}

int32_t LoadImageFile(const char* path) {
    DecodedPicture picture;
    if (!LoadPicture(path, picture)) return -1;
    CountLoadedPicture();
    return AddPictureArea(picture, 0, 0, picture.width, picture.height);
}

// Cells are taken row by row, left to right: cell k is the area at
// (cellWidth x (k mod across), cellHeight x (k div across)). On failure no handle is written.
int32_t LoadImageStrip(const char* path, int32_t count, int32_t across, int32_t down,
                       int32_t cellWidth, int32_t cellHeight, int32_t* handles) {
    if (handles == nullptr) return -1;
    DecodedPicture picture;
    if (!LoadPicture(path, picture)) return -1;
    if (!StripFits(picture, count, across, down, cellWidth, cellHeight)) {
        ReportLoadFailure(path, "too small for its cells");
        return -1;
    }
    CountLoadedPicture();
    for (int32_t k = 0; k < count; ++k) {
        handles[k] = AddPictureArea(picture, cellWidth * (k % across), cellHeight * (k / across),
                                    cellWidth, cellHeight);
    }
    return 0;
}
