// The reader of one archive file: its header, its unscrambled table block in memory, the walk
// from the root to an entry, and the entry streams that deliver an entry's bytes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "archive/archive_file.h"
#include "archive/archive_key.h"
#include "archive/charset_rule.h"

constexpr uint16_t kArchiveMagic = 0x5844;  // "DX"
constexpr uint16_t kNewestArchiveVersion = 4;
constexpr uint32_t kDirectoryAttribute = 16;
constexpr uint32_t kPlainEntry = 0xFFFFFFFFu;  // packedSize of an entry stored plain
constexpr uint32_t kNoParentDirectory = 0xFFFFFFFFu;
constexpr uint32_t kDirectoryEntrySize = 16;

constexpr uint32_t FileEntrySize(uint16_t version) { return version >= 2 ? 44 : 40; }
constexpr uint32_t ArchiveHeaderSize(uint16_t version) { return version >= 4 ? 28 : 24; }

struct ArchiveReader {
    std::unique_ptr<ArchiveFile> file;
    uint16_t version = 0;
    uint32_t tableSize = 0;
    uint32_t dataAreaOffset = 0;
    uint32_t tableOffset = 0;
    uint32_t fileTableOffset = 0;
    uint32_t directoryTableOffset = 0;
    uint32_t codePage = 0;
    CharsetRule charsetRule = ShiftJisRule;
    std::unique_ptr<uint8_t[]> tableBlock;
    uint32_t currentDirectory = 0;  // offset in the directory table; the root between walks
    ArchiveKey key{};
};

// A file entry of the table block, its fields decoded.
struct ArchiveEntry {
    uint32_t nameOffset = 0;
    uint32_t attributes = 0;
    uint32_t dataOffset = 0;
    uint32_t dataSize = 0;
    uint32_t packedSize = kPlainEntry;
};

// Opens an archive with the key of the key string (or of none), falling back to the fallback
// key; nullptr when the file is missing, not an archive under either key, of a version above 4,
// or its tables lie outside the file. Why it failed goes to *why when given.
std::unique_ptr<ArchiveReader> OpenArchiveReader(const char* path, const char* keyString,
                                                 OpenFailure* why = nullptr);
void CloseArchiveReader(std::unique_ptr<ArchiveReader>& reader);

// The file (not directory) that a path relative to the root names, or none.
std::optional<ArchiveEntry> FindArchiveEntry(ArchiveReader& reader, const char* path);

// Calls visit(path, entry) for every file of the archive, depth first in table order; the path
// has backslashes between components and the names in the letter case the writer kept.
// Directories that loop back are not entered twice.
void ForEachArchiveFile(const ArchiveReader& reader,
                        const std::function<void(const std::string&, const ArchiveEntry&)>& visit);

// Table helpers shared by the walk and the listing; each checks its record lies in the block.
bool DirectoryAt(const ArchiveReader& reader, uint32_t offset, uint32_t& entryCount,
                 uint32_t& firstEntryOffset);
bool EntryAt(const ArchiveReader& reader, uint32_t firstEntryOffset, uint32_t index,
             ArchiveEntry& entry);
// The entry's name as the writer kept it, or its upper-case name when that is missing.
std::string EntryDisplayName(const ArchiveReader& reader, const ArchiveEntry& entry);
