// Handles of the loaded images and the conversion of decoded pixels into the drawn form.
#include "kit/image_table.h"

#include <cstddef>
#include <utility>

#include "kit/back_buffer.h"
#include "kit/raster_span.h"

namespace {
std::vector<KitImage> images;
int32_t firstHandle = 1;  // handle of images[0]; moves past every released handle

// Each 8-bit channel's nearest 5- or 6-bit level, already in place in RGB565.
struct LevelTables {
    uint16_t red[256];
    uint16_t green[256];
    uint16_t blue[256];
};

const LevelTables& Levels() {
    static const LevelTables tables = [] {
        LevelTables t{};
        for (uint32_t v = 0; v < 256; ++v) {
            t.red[v] = Rgb888To565(v, 0, 0);
            t.green[v] = Rgb888To565(0, v, 0);
            t.blue[v] = Rgb888To565(0, 0, v);
        }
        return t;
    }();
    return tables;
}

// A pixel's red, green and blue as one number, to compare with the key in one step.
uint32_t Rgb(const uint8_t* p) { return uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2]; }

// No 24-bit colour equals this, so with no key set nothing is keyed.
constexpr uint32_t kNoKey = 0xFFFFFFFF;

}  // namespace

// The key compares the file's 8-bit colour exactly, whatever its alpha. A pixel's opacity is
// the file's alpha (255 where the file has none); drawn with transparent = 1, a key-coloured
// pixel has opacity 0 whatever its alpha, so the key always wins over the alpha channel.
// One pass fills the colours and the plain plane; the keyed plane is made only when some pixel
// has the key colour.
KitImage ConvertPixels(const uint8_t* rgba, int rowBytes, int x, int y, int width, int height,
                       const ColourKey& key) {
    KitImage image;
    image.width = width;
    image.height = height;
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    image.colour.resize(count);
    image.plainOpacity.resize(count);
    const LevelTables& levels = Levels();
    const uint32_t keyRgb = key.set ? uint32_t{key.red} << 16 | uint32_t{key.green} << 8 | key.blue : kNoKey;
    const auto rowStart = [&](int row) {
        return rgba + static_cast<size_t>(y + row) * rowBytes + static_cast<size_t>(x) * 4;
    };
    bool keyed = false;
    bool binary = true;
    for (int row = 0; row < height; ++row) {
        const uint8_t* p = rowStart(row);
        uint16_t* colour = image.colour.data() + static_cast<size_t>(row) * width;
        uint8_t* opacity = image.plainOpacity.data() + static_cast<size_t>(row) * width;
        for (int column = 0; column < width; ++column, p += 4) {
            colour[column] = levels.red[p[0]] | levels.green[p[1]] | levels.blue[p[2]];
            opacity[column] = p[3];
            binary &= static_cast<uint8_t>(p[3] + 1) <= 1;  // 0 or 255
            keyed |= Rgb(p) == keyRgb;
        }
    }
    image.plainBinary = image.keyedBinary = binary;
    if (keyed) {
        image.keyedOpacity = image.plainOpacity;
        for (int row = 0; row < height; ++row) {
            const uint8_t* p = rowStart(row);
            uint8_t* opacity = image.keyedOpacity.data() + static_cast<size_t>(row) * width;
            for (int column = 0; column < width; ++column, p += 4) {
                if (Rgb(p) == keyRgb) opacity[column] = 0;
            }
        }
    }
    if (binary) {
        image.plainRuns = FindOpaqueRuns(image.plainOpacity.data(), width, height);
        if (keyed) image.keyedRuns = FindOpaqueRuns(image.keyedOpacity.data(), width, height);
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
