// Handles of the loaded images and the conversion of decoded pixels into the drawn form.
#include "kit/image_table.h"

#include <cstddef>
#include <utility>

#include "kit/back_buffer.h"
#include "kit/raster_span.h"

namespace {
std::vector<KitImage> images;
int32_t firstHandle = 1;  // handle of images[0]; moves past every released handle
}  // namespace

// The key compares the file's 8-bit colour exactly, whatever its alpha. A pixel's opacity is
// the file's alpha (255 where the file has none); drawn with transparent = 1, a key-coloured
// pixel has opacity 0 whatever its alpha, so the key always wins over the alpha channel.
KitImage ConvertPixels(const uint8_t* rgba, int rowBytes, int x, int y, int width, int height,
                       const ColourKey& key) {
    KitImage image;
    image.width = width;
    image.height = height;
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    image.colour.resize(count);
    image.keyedOpacity.resize(count);
    image.plainOpacity.resize(count);
    size_t i = 0;
    for (int row = 0; row < height; ++row) {
        const uint8_t* p = rgba + static_cast<size_t>(y + row) * rowBytes + static_cast<size_t>(x) * 4;
        for (int column = 0; column < width; ++column, p += 4, ++i) {
            const bool keyed = key.set && p[0] == key.red && p[1] == key.green && p[2] == key.blue;
            image.colour[i] = Rgb888To565(p[0], p[1], p[2]);
            image.plainOpacity[i] = p[3];
            image.keyedOpacity[i] = keyed ? 0 : p[3];
            image.plainBinary = image.plainBinary && (p[3] == 0 || p[3] == 255);
        }
    }
    image.keyedBinary = image.plainBinary;
    if (image.plainBinary) {
        image.plainRuns = FindOpaqueRuns(image.plainOpacity.data(), width, height);
        image.keyedRuns = FindOpaqueRuns(image.keyedOpacity.data(), width, height);
    }
    return image;
}

int32_t AddImage(KitImage&& image) {
    images.push_back(std::move(image));
    return firstHandle + static_cast<int32_t>(images.size()) - 1;
}

const KitImage* FindImage(int32_t handle) {
    if (handle < firstHandle) return nullptr;
    const auto index = static_cast<size_t>(handle - firstHandle);
    return index < images.size() ? &images[index] : nullptr;
}

void ReleaseAllImages() {
    firstHandle += static_cast<int32_t>(images.size());
    images.clear();
}
