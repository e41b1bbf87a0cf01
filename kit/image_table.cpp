// Handles of the loaded images and the conversion of decoded pixels into the drawn form.
#include "kit/image_table.h"

#include <cstddef>
#include <utility>

#include "kit/back_buffer.h"
#include "kit/pixel_rows.h"

namespace {
std::vector<KitImage> images;
int32_t firstHandle = 1;  // handle of images[0]; moves past every released handle

// No 24-bit colour equals this, so with no key set nothing is keyed.
constexpr uint32_t kNoKey = 0xFFFFFFFF;

}  // namespace

// The key compares the file's 8-bit colour exactly, whatever its alpha. A pixel's opacity is
// the file's alpha (255 where the file has none); drawn with transparent = 1, a key-coloured
// pixel has opacity 0 whatever its alpha, so the key always wins over the alpha channel.
// One pass over the rows fills the colours and both planes; the keyed plane is kept only when
// some pixel has the key colour.
KitImage ConvertPixels(const uint8_t* pixels, int channels, int rowBytes, int x, int y, int width,
                       int height, const ColourKey& key) {
    KitImage image;
    image.width = width;
    image.height = height;
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    image.colour.resize(count);
    image.plainOpacity.resize(count);
    image.keyedOpacity.resize(count);
    const uint32_t keyRgb =
        key.set ? uint32_t{key.red} | uint32_t{key.green} << 8 | uint32_t{key.blue} << 16 : kNoKey;
    RowFindings findings;
    for (int row = 0; row < height; ++row) {
        const size_t at = static_cast<size_t>(row) * width;
        const uint8_t* from = pixels + static_cast<size_t>(y + row) * rowBytes +
                              static_cast<size_t>(x) * static_cast<size_t>(channels);
        ConvertPixelRow(from, channels, width, keyRgb, image.colour.data() + at,
                        image.plainOpacity.data() + at, image.keyedOpacity.data() + at, findings);
    }
    image.plainBinary = image.keyedBinary = !findings.nonBinary;
    if (!findings.keyed) std::vector<uint8_t>().swap(image.keyedOpacity);
    if (image.plainBinary) {
        image.plainRuns = FindOpaqueRuns(image.plainOpacity.data(), width, height);
        if (findings.keyed)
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

void RestartImageHandles() {
    if (images.empty()) firstHandle = 1;
}
