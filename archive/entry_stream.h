// The bytes of one archive entry as a stream: packed entries are decoded whole at open, plain
// entries are read from the archive file on demand.
#pragma once

#include <cstdint>
#include <memory>

#include "archive/archive_reader.h"
#include "archive/file_layer.h"
#include "base/open_failure.h"

struct EntryStream {
    ArchiveReader* reader = nullptr;
    ArchiveEntry entry;
    std::unique_ptr<uint8_t[]> unpacked;  // the whole decoded data of a packed entry
    int32_t position = 0;
    bool atEnd = false;
};

// Opens the file a path names inside the archive; false when there is none, when it holds more
// than maxBytes (checked before anything is read), when its bytes lie outside the archive file,
// or when its packed data is corrupt. Why it failed goes to *why when given.
bool OpenEntryStream(ArchiveReader& reader, const char* path, int32_t async, EntryStream& stream,
                     int32_t maxBytes = kAnyStreamSize, OpenFailure* why = nullptr);
// The same for an entry already found (as a listing of the archive gives them).
bool OpenFoundEntry(ArchiveReader& reader, const ArchiveEntry& entry, EntryStream& stream,
                    int32_t maxBytes = kAnyStreamSize, OpenFailure* why = nullptr);
void CloseEntryStream(EntryStream& stream);
// The archived-stream rules: a read may end in part of an element, seeks are clamped.
int32_t ReadEntryStream(EntryStream& stream, void* buffer, int32_t size, int32_t count);
int32_t SeekEntryStream(EntryStream& stream, int32_t offset, int32_t origin);
int32_t EntryStreamSize(const EntryStream& stream);
