// The archive table: lookup by path (ASCII case ignored), opening with the current key string,
// reference counting, and the release of archives no stream reads any more.
#include "archive/archive_table.h"

#include <array>
#include <memory>
#include <new>

#include "archive/archive_settings.h"
#include "archive/file_layer.h"
#include "archive/open_failure.h"
#include "archive/path_normalize.h"
#include "base/platform_file.h"

namespace {

struct ArchiveSlot {
    int32_t refCount = 0;
    std::unique_ptr<ArchiveReader> reader;
    std::string path;
};

struct ArchiveTable {
    std::array<std::unique_ptr<ArchiveSlot>, kArchiveSlots> slots;
    int32_t count = 0;
};

ArchiveTable archiveTable;

// The slot's contents, or null for an empty slot or a number out of range.
ArchiveSlot* SlotAt(int32_t slot) {
    if (slot < 0 || slot >= kArchiveSlots) return nullptr;
    return archiveTable.slots[slot].get();
}

bool SlotHoldsPath(int32_t slot, const std::string& path) {
    const ArchiveSlot* held = SlotAt(slot);
    if (held == nullptr) return false;
    return held->path.size() == path.size() &&
           EqualIgnoringCase(held->path.c_str(), path.c_str(), path.size());
}

int32_t FindOpenArchive(const std::string& archivePath, int32_t hint) {
    if (SlotHoldsPath(hint, archivePath)) return hint;
    for (int32_t slot = 0; slot < kArchiveSlots; ++slot) {
        if (SlotHoldsPath(slot, archivePath)) return slot;
    }
    return -1;
}

int32_t LowestEmptySlot() {
    for (int32_t slot = 0; slot < kArchiveSlots; ++slot) {
        if (!archiveTable.slots[slot]) return slot;
    }
    return -1;
}

}  // namespace

int32_t FindOrOpenArchive(const std::string& archivePath, int32_t hint) {
    const int32_t open = FindOpenArchive(archivePath, hint);
    if (open >= 0) {
        ++archiveTable.slots[open]->refCount;
        return open;
    }
    if (archiveTable.count >= kArchiveSlots) ReleaseIdleArchives();
    if (archiveTable.count >= kArchiveSlots) return -1;

    OpenFailure failure = OpenFailure::None;
    std::unique_ptr<ArchiveReader> reader =
        OpenArchiveReader(archivePath.c_str(), ArchiveKeyString(), &failure);
    if (!reader) {
        // A missing candidate is the usual case; anything else is worth telling the player,
        // since the files it holds are then looked for as loose files.
        if (failure != OpenFailure::NotFound) {
            NoteStreamOpenFailure(failure, PlatformPathText(archivePath));
        }
        return -1;
    }
    std::unique_ptr<ArchiveSlot> slot(new (std::nothrow) ArchiveSlot);
    const int32_t index = LowestEmptySlot();
    if (!slot || index < 0) return -1;  // the reader closes as it goes out of scope
    slot->refCount = 1;
    slot->reader = std::move(reader);
    slot->path = archivePath;
    archiveTable.slots[index] = std::move(slot);
    ++archiveTable.count;
    return index;
}

void DropArchiveReference(int32_t slot) {
    ArchiveSlot* held = SlotAt(slot);
    if (held != nullptr && held->refCount > 0) --held->refCount;
}

ArchiveReader* ArchiveReaderAt(int32_t slot) {
    ArchiveSlot* held = SlotAt(slot);
    return held != nullptr ? held->reader.get() : nullptr;
}

const std::string& ArchivePathAt(int32_t slot) {
    static const std::string none;
    const ArchiveSlot* held = SlotAt(slot);
    return held != nullptr ? held->path : none;
}

int32_t ArchiveReferenceCount(int32_t slot) {
    const ArchiveSlot* held = SlotAt(slot);
    return held != nullptr ? held->refCount : -1;
}

int32_t OpenArchiveCount() { return archiveTable.count; }

void ReleaseIdleArchives() {
    for (auto& slot : archiveTable.slots) {
        if (slot && slot->refCount <= 0) {
            CloseArchiveReader(slot->reader);
            slot.reset();
            --archiveTable.count;
        }
    }
}
