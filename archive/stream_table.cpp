// The stream table: 512 slots of open streams behind the kit's stream operations, each over a
// loose file or an archive entry. A handle is the slot index with the top four bits set.
#include <array>
#include <memory>
#include <new>

#include "archive/archive_lookup.h"
#include "archive/archive_table.h"
#include "archive/entry_stream.h"
#include "archive/file_layer.h"
#include "archive/loose_stream.h"
#include "archive/open_failure.h"
#include "base/log.h"
#include "base/platform_file.h"

namespace {

constexpr int32_t kStreamSlots = 512;
constexpr StreamHandle kHandleTag = 0xF0000000u;
constexpr StreamHandle kSlotMask = 0x0FFFFFFFu;

enum StreamKind : int32_t { StreamLoose = 0, StreamArchived = 1 };

struct StreamRecord {
    StreamKind kind = StreamLoose;
    LooseStream looseFile;
    int32_t archiveIndex = -1;
    EntryStream entryStream;
};

struct StreamTable {
    std::array<std::unique_ptr<StreamRecord>, kStreamSlots> slots;
    int32_t count = 0;
};

StreamTable streamTable;

// The record behind a handle, or nullptr when the handle is not open. The value 0 never
// names a stream, even though its low bits would name slot 0.
StreamRecord* RecordOf(StreamHandle handle) {
    if (handle == 0) return nullptr;
    const StreamHandle slot = handle & kSlotMask;
    if (slot >= kStreamSlots) return nullptr;
    return streamTable.slots[slot].get();
}

int32_t LowestEmptySlot() {
    for (int32_t slot = 0; slot < kStreamSlots; ++slot) {
        if (!streamTable.slots[slot]) return slot;
    }
    return -1;
}

std::string PathText(const char* path) { return path != nullptr ? path : ""; }

// Opens the record's entry or loose file; on failure notes why, with the file it is about.
bool OpenRecord(const char* path, int32_t async, int32_t maxBytes, StreamRecord& record) {
    OpenFailure failure = OpenFailure::None;
    const ArchiveLookup archive = FindArchiveForPath(path);
    if (archive.slot >= 0) {
        // An archive that covers the path must hold the file: the loose file is not tried.
        record.kind = StreamArchived;
        record.archiveIndex = archive.slot;
        if (OpenEntryStream(*ArchiveReaderAt(archive.slot), archive.entryPath.c_str(), async,
                            record.entryStream, maxBytes, &failure)) {
            return true;
        }
        NoteStreamOpenFailure(failure, PlatformPathText(ArchivePathAt(archive.slot)));
        DropArchiveReference(archive.slot);
        return false;
    }
    record.kind = StreamLoose;
    if (OpenLooseStream(path, record.looseFile, maxBytes, &failure)) return true;
    NoteStreamOpenFailure(failure, PathText(path));
    return false;
}

StreamHandle OpenStreamWithin(const char* path, int32_t async, int32_t maxBytes) {
    ForgetStreamOpenFailure();
    const int32_t slot = streamTable.count < kStreamSlots ? LowestEmptySlot() : -1;
    if (slot < 0) {
        LogMessage("同時に開けるファイルの数が限界を超えました\n");
        NoteStreamOpenFailure(OpenFailure::CannotRead, PathText(path));
        return 0;
    }
    std::unique_ptr<StreamRecord> record(new (std::nothrow) StreamRecord);
    if (!record) {
        LogMessage("ファイルの情報を格納するメモリの確保に失敗しました\n");
        NoteStreamOpenFailure(OpenFailure::CannotRead, PathText(path));
        return 0;
    }
    if (!OpenRecord(path, async, maxBytes, *record)) return 0;
    streamTable.slots[slot] = std::move(record);
    ++streamTable.count;
    return static_cast<StreamHandle>(slot) | kHandleTag;
}

}  // namespace

StreamHandle OpenStream(const char* path, int32_t /*readAhead*/, int32_t /*unused*/,
                        int32_t async) {
    return OpenStreamWithin(path, async, kAnyStreamSize);
}

StreamHandle OpenStreamUpTo(const char* path, int32_t maxBytes) {
    return OpenStreamWithin(path, 0, maxBytes);
}

int32_t CloseStream(StreamHandle handle) {
    StreamRecord* record = RecordOf(handle);
    if (record == nullptr) return -1;
    if (record->kind == StreamLoose) {
        CloseLooseStream(record->looseFile);
    } else {
        DropArchiveReference(record->archiveIndex);
        CloseEntryStream(record->entryStream);
    }
    streamTable.slots[handle & kSlotMask].reset();
    --streamTable.count;
    return 0;
}

int32_t TellStream(StreamHandle handle) {
    const StreamRecord* record = RecordOf(handle);
    if (record == nullptr) return -1;
    return record->kind == StreamLoose ? record->looseFile.position : record->entryStream.position;
}

int32_t SeekStream(StreamHandle handle, int32_t offset, int32_t origin) {
    StreamRecord* record = RecordOf(handle);
    if (record == nullptr) return -1;
    if (record->kind == StreamLoose) return SeekLooseStream(record->looseFile, offset, origin);
    return SeekEntryStream(record->entryStream, offset, origin);
}

int32_t ReadStream(void* buffer, int32_t size, int32_t count, StreamHandle handle) {
    StreamRecord* record = RecordOf(handle);
    if (record == nullptr) return -1;
    if (record->kind == StreamLoose) return ReadLooseStream(record->looseFile, buffer, size, count);
    return ReadEntryStream(record->entryStream, buffer, size, count);
}

int32_t StreamAtEnd(StreamHandle handle) {
    const StreamRecord* record = RecordOf(handle);
    if (record == nullptr) return -1;
    const bool atEnd =
        record->kind == StreamLoose ? record->looseFile.atEnd : record->entryStream.atEnd;
    return atEnd ? -1 : 0;
}

int32_t StreamIdle(StreamHandle handle) {
    // Every operation has finished when it returns, so an open stream is always idle.
    return RecordOf(handle) == nullptr ? -1 : 1;
}
