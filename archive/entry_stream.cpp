// Entry streams: opening (with the whole decode of a packed entry), reads and clamped seeks.
#include "archive/entry_stream.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

#include "archive/packed_block.h"
#include "archive/stream_seek.h"

namespace {

uint64_t StoredAt(const ArchiveReader& reader, const ArchiveEntry& entry) {
    return uint64_t{reader.dataAreaOffset} + entry.dataOffset;
}

bool IsPacked(const ArchiveReader& reader, const ArchiveEntry& entry) {
    return reader.version >= 2 && entry.packedSize != kPlainEntry;
}

// Reads the packed block, unscrambles it from its absolute offset and decodes it whole.
bool UnpackEntry(ArchiveReader& reader, EntryStream& stream) {
    const ArchiveEntry& entry = stream.entry;
    if (entry.dataSize > PackedOutputBound(entry.packedSize)) return false;
    std::unique_ptr<uint8_t[]> packed(new (std::nothrow) uint8_t[entry.packedSize]);
    stream.unpacked.reset(new (std::nothrow) uint8_t[std::max<uint32_t>(entry.dataSize, 1)]);
    if (!packed || !stream.unpacked) return false;
    const uint64_t at = StoredAt(reader, entry);
    if (!reader.file->ReadAt(at, packed.get(), entry.packedSize)) return false;
    UnscrambleBytes(packed.get(), entry.packedSize, at, reader.key);
    // A block whose rawSize differs from the entry's size is corrupt too.
    const int64_t decoded =
        DecodePackedBlock(packed.get(), entry.packedSize, stream.unpacked.get(), entry.dataSize);
    return decoded == int64_t{entry.dataSize};
}

bool Refused(OpenFailure failure, OpenFailure* why) {
    if (why != nullptr) *why = failure;
    return false;
}

}  // namespace

bool OpenEntryStream(ArchiveReader& reader, const char* path, int32_t /*async*/,
                     EntryStream& stream, int32_t maxBytes, OpenFailure* why) {
    const std::optional<ArchiveEntry> entry = FindArchiveEntry(reader, path);
    if (!entry) return Refused(OpenFailure::NotFound, why);
    return OpenFoundEntry(reader, *entry, stream, maxBytes, why);
}

bool OpenFoundEntry(ArchiveReader& reader, const ArchiveEntry& entry, EntryStream& stream,
                    int32_t maxBytes, OpenFailure* why) {
    // Positions are 32-bit signed; a packed entry is decoded whole, so the size is checked
    // before anything is allocated.
    if (entry.dataSize > static_cast<uint32_t>(std::max(maxBytes, 0))) {
        return Refused(OpenFailure::TooLarge, why);
    }
    // The stored bytes must lie inside the archive file.
    const uint64_t storedSize = IsPacked(reader, entry) ? entry.packedSize : entry.dataSize;
    if (StoredAt(reader, entry) + storedSize > static_cast<uint64_t>(reader.file->Size())) {
        return Refused(OpenFailure::CannotDecode, why);
    }
    stream.reader = &reader;
    stream.entry = entry;
    stream.position = 0;
    stream.atEnd = false;
    stream.unpacked.reset();
    if (IsPacked(reader, entry) && !UnpackEntry(reader, stream)) {
        stream.unpacked.reset();
        return Refused(OpenFailure::CannotDecode, why);
    }
    return true;
}

void CloseEntryStream(EntryStream& stream) {
    stream.unpacked.reset();
    stream.reader = nullptr;
}

int32_t EntryStreamSize(const EntryStream& stream) {
    return static_cast<int32_t>(stream.entry.dataSize);
}

int32_t ReadEntryStream(EntryStream& stream, void* buffer, int32_t size, int32_t count) {
    if (size <= 0 || count < 0) return 0;
    if (stream.atEnd) return 0;
    const int32_t entrySize = EntryStreamSize(stream);
    if (stream.position >= entrySize) {
        stream.atEnd = true;
        return 0;
    }
    const int64_t wanted = int64_t{size} * count;
    const int64_t n = std::min<int64_t>(wanted, entrySize - stream.position);
    if (stream.unpacked) {
        std::memcpy(buffer, stream.unpacked.get() + stream.position, static_cast<size_t>(n));
    } else {
        const uint64_t at =
            StoredAt(*stream.reader, stream.entry) + static_cast<uint64_t>(stream.position);
        if (!stream.reader->file->ReadAt(at, buffer, static_cast<uint64_t>(n))) return 0;
        UnscrambleBytes(static_cast<uint8_t*>(buffer), static_cast<size_t>(n), at,
                        stream.reader->key);
    }
    stream.position += static_cast<int32_t>(n);
    stream.atEnd = false;
    // The last read may take part of an element: whole elements are counted.
    return static_cast<int32_t>(n / size);
}

int32_t SeekEntryStream(EntryStream& stream, int32_t offset, int32_t origin) {
    int64_t target = 0;
    if (!StreamSeekTarget(stream.position, EntryStreamSize(stream), offset, origin, target)) {
        return -1;
    }
    stream.position = static_cast<int32_t>(std::clamp<int64_t>(target, 0, EntryStreamSize(stream)));
    stream.atEnd = false;
    return 0;
}
