// Whole-file reads through the file layer, for the kit's image, sound and music loaders.
#include "kit/whole_file.h"

#include <cstddef>

#include "archive/file_layer.h"

namespace {

constexpr int32_t kSeekStart = 0;
constexpr int32_t kSeekEnd = 2;

// Size by seeking to the end, then back to the start; -1 when the stream will not tell.
int32_t StreamSize(StreamHandle stream) {
    if (SeekStream(stream, 0, kSeekEnd) != 0) return -1;
    int32_t size = TellStream(stream);
    if (SeekStream(stream, 0, kSeekStart) != 0) return -1;
    return size;
}

}  // namespace

bool ReadWholeFile(const char* path, std::vector<uint8_t>& bytes) {
    bytes.clear();
    if (path == nullptr) return false;
    StreamHandle stream = OpenStream(path, 0, 1, 0);
    if (stream == 0) return false;
    int32_t size = StreamSize(stream);
    bool whole = false;
    if (size > 0) {
        bytes.resize(static_cast<size_t>(size));
        whole = ReadStream(bytes.data(), size, 1, stream) == 1;
    }
    CloseStream(stream);
    if (!whole) bytes.clear();
    return whole;
}
