// Opening an archive: the header under the string's key or the fallback key, the version rules,
// and the table block read and unscrambled once.
#include "archive/archive_reader.h"

#include <new>

#include "archive/little_endian.h"

namespace {

// The header starts with the magic, the version and the table size; the four offsets (and, from
// version 4, the code page) follow as its tail.
constexpr uint32_t kHeadSize = 8;

// Reads the head under a key; true when it starts with the magic.
bool ReadHeadUnderKey(ArchiveFile& file, const ArchiveKey& key, uint8_t (&head)[kHeadSize]) {
    if (!file.ReadAt(0, head, sizeof head)) return false;
    UnscrambleBytes(head, sizeof head, 0, key);
    return LoadLe16(head) == kArchiveMagic;
}

bool ReadHeader(ArchiveReader& reader, const char* keyString) {
    uint8_t head[kHeadSize];
    reader.key = DeriveArchiveKey(keyString);
    if (!ReadHeadUnderKey(*reader.file, reader.key, head)) {
        reader.key = FallbackArchiveKey();
        if (!ReadHeadUnderKey(*reader.file, reader.key, head)) return false;
    }
    reader.version = LoadLe16(head + 2);
    reader.tableSize = LoadLe32(head + 4);
    if (reader.version > kNewestArchiveVersion) return false;

    uint8_t tail[ArchiveHeaderSize(kNewestArchiveVersion) - kHeadSize];
    const uint32_t tailSize = ArchiveHeaderSize(reader.version) - kHeadSize;
    if (!reader.file->ReadAt(kHeadSize, tail, tailSize)) return false;
    UnscrambleBytes(tail, tailSize, kHeadSize, reader.key);
    reader.dataAreaOffset = LoadLe32(tail);
    reader.tableOffset = LoadLe32(tail + 4);
    reader.fileTableOffset = LoadLe32(tail + 8);
    reader.directoryTableOffset = LoadLe32(tail + 12);
    reader.codePage = reader.version == 4 ? LoadLe32(tail + 16) : 0;
    reader.charsetRule =
        reader.version == 4 ? CharsetRuleOfCodePage(reader.codePage) : ShiftJisRule;
    return true;
}

// The table block must lie inside the file and its two tables inside the block, and the root
// directory record must be there.
bool TablesInRange(const ArchiveReader& reader) {
    const uint64_t fileSize = static_cast<uint64_t>(reader.file->Size());
    if (uint64_t{reader.tableOffset} + reader.tableSize > fileSize) return false;
    if (reader.dataAreaOffset > fileSize) return false;
    if (reader.fileTableOffset > reader.tableSize) return false;
    return uint64_t{reader.directoryTableOffset} + kDirectoryEntrySize <= reader.tableSize;
}

bool ReadTableBlock(ArchiveReader& reader) {
    reader.tableBlock.reset(new (std::nothrow) uint8_t[reader.tableSize]);
    if (!reader.tableBlock) return false;
    if (!reader.file->ReadAt(reader.tableOffset, reader.tableBlock.get(), reader.tableSize)) {
        return false;
    }
    UnscrambleBytes(reader.tableBlock.get(), reader.tableSize, reader.tableOffset, reader.key);
    return true;
}

std::unique_ptr<ArchiveReader> Refused(OpenFailure failure, OpenFailure* why) {
    *why = failure;
    return nullptr;
}

}  // namespace

std::unique_ptr<ArchiveReader> OpenArchiveReader(const char* path, const char* keyString,
                                                 OpenFailure* why) {
    OpenFailure ignored = OpenFailure::None;
    if (why == nullptr) why = &ignored;
    std::unique_ptr<ArchiveReader> reader(new (std::nothrow) ArchiveReader);
    if (!reader) return Refused(OpenFailure::CannotRead, why);
    reader->file = ArchiveFile::Open(path, why);
    if (!reader->file) return nullptr;
    // Every failure below closes the file and frees the memory as the reader goes out of scope.
    if (!ReadHeader(*reader, keyString)) return Refused(OpenFailure::NotAnArchive, why);
    if (!TablesInRange(*reader)) return Refused(OpenFailure::CannotDecode, why);
    if (!ReadTableBlock(*reader)) return Refused(OpenFailure::CannotRead, why);
    reader->currentDirectory = 0;
    return reader;
}

void CloseArchiveReader(std::unique_ptr<ArchiveReader>& reader) { reader.reset(); }
