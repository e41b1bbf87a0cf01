// Loose-file streams: reads deliver only whole elements, and only a seek clears the end flag.
#include "archive/loose_stream.h"

#include <cstdint>
#include <limits>

#include "archive/stream_seek.h"

bool OpenLooseStream(const char* path, LooseStream& stream, int32_t maxBytes, OpenFailure* why) {
    const PlatformFileId file = PlatformOpenRead(path, why);
    if (file == kNoPlatformFile) return false;
    const int64_t size = PlatformFileSize(file);
    if (size < 0 || size > maxBytes) {
        PlatformClose(file);
        if (why != nullptr) *why = size < 0 ? OpenFailure::CannotRead : OpenFailure::TooLarge;
        return false;
    }
    stream = LooseStream{file, static_cast<int32_t>(size), 0, false};
    return true;
}

void CloseLooseStream(LooseStream& stream) {
    PlatformClose(stream.file);
    stream.file = kNoPlatformFile;
}

int32_t ReadLooseStream(LooseStream& stream, void* buffer, int32_t size, int32_t count) {
    if (size <= 0 || count < 0) return 0;
    // A seek may have left the position at or past the end: nothing more to read.
    if (stream.position >= stream.size) {
        stream.atEnd = true;
        return 0;
    }
    const int64_t left = int64_t{stream.size} - stream.position;
    if (int64_t{size} * count > left) {
        count = static_cast<int32_t>(left / size);  // whole elements only
        if (count == 0) {
            stream.atEnd = true;
            return 0;
        }
    }
    const int64_t got = PlatformRead(stream.file, buffer, int64_t{size} * count);
    if (got <= 0) return 0;
    // The position follows the bytes really read, so it stays where the file pointer is.
    stream.position += static_cast<int32_t>(got);
    return static_cast<int32_t>(got / size);
}

int32_t SeekLooseStream(LooseStream& stream, int32_t offset, int32_t origin) {
    int64_t target = 0;
    if (!StreamSeekTarget(stream.position, stream.size, offset, origin, target)) return -1;
    // Not clamped: the system refuses a target before the start, a position past the end
    // is allowed and reads nothing.
    if (target > std::numeric_limits<int32_t>::max()) return -1;
    if (!PlatformSeek(stream.file, target)) return -1;
    stream.position = static_cast<int32_t>(target);
    stream.atEnd = false;
    return 0;
}
