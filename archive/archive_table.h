// The table of open archives: 512 slots, each with its reader, its path and the number of open
// streams reading from it. Archives stay open until ReleaseIdleArchives.
#pragma once

#include <cstdint>
#include <string>

#include "archive/archive_reader.h"

constexpr int32_t kArchiveSlots = 512;

// The slot of the archive at this path (normalised, extension included), opened if need be,
// with its reference count raised; -1 when it is missing, invalid or the table is full.
// hint: a slot to try first, or -1.
int32_t FindOrOpenArchive(const std::string& archivePath, int32_t hint);
// One stream fewer reads from the archive (the count never falls below 0).
void DropArchiveReference(int32_t slot);
ArchiveReader* ArchiveReaderAt(int32_t slot);
const std::string& ArchivePathAt(int32_t slot);  // empty for an empty slot
int32_t ArchiveReferenceCount(int32_t slot);     // -1 for an empty slot
int32_t OpenArchiveCount();
