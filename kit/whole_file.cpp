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

// Why the file layer could not open it, naming the archive when one was at fault.
std::string OpenFailureOf(const char* path) {
    const StreamOpenFailure& last = LastStreamOpenFailure();
    std::string text = OpenFailureText(last.reason);
    if (!last.file.empty() && last.file != path) text += " (" + last.file + ")";
    return text;
}

}  // namespace

bool ReadWholeFile(const char* path, std::vector<uint8_t>& bytes, std::string& failure) {
    bytes.clear();
    failure.clear();
    if (path == nullptr) {
        failure = OpenFailureText(OpenFailure::NotFound);
        return false;
    }
    StreamHandle stream = OpenStreamUpTo(path, kMaxAssetBytes);
    if (stream == 0) {
        failure = OpenFailureOf(path);
        return false;
    }
    int32_t size = StreamSize(stream);
    bool whole = false;
    if (size > 0) {
        bytes.resize(static_cast<size_t>(size));
        whole = ReadStream(bytes.data(), size, 1, stream) == 1;
    }
    CloseStream(stream);
    if (!whole) {
        bytes.clear();
        failure = size == 0 ? "empty" : OpenFailureText(OpenFailure::CannotRead);
    }
    return whole;
}
