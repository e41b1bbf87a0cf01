// Walking an archive's tables: directory and file records checked against the table block,
// name matching by name key, and the lookup of a path from the root.
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include "archive/archive_reader.h"
#include "archive/little_endian.h"
#include "archive/name_key.h"

namespace {

// True when `size` bytes at `offset` of the table block lie inside it.
bool InTable(const ArchiveReader& reader, uint64_t offset, uint64_t size) {
    // The subtraction cannot wrap, as the offset is compared first. In a block of 100 bytes, 4
    // bytes at 96 fit and 4 bytes at 97 do not.
    return offset <= reader.tableSize && size <= reader.tableSize - offset;
}

// Compares an entry's stored name with a prepared key. The record at nameOffset is a 16-bit unit
// count, a 16-bit checksum, then four bytes for each unit, so the 4-byte head must be in range
// before the length of the rest is known.
bool NameMatches(const ArchiveReader& reader, const ArchiveEntry& entry, const NameKey& key) {
    if (!InTable(reader, entry.nameOffset, 4)) return false;
    const uint8_t* record = reader.tableBlock.get() + entry.nameOffset;
    // The unit count and the checksum reject most entries without comparing bytes.
    if (LoadLe16(record) != key.units || LoadLe16(record + 2) != key.checksum) return false;
    // The key's count must agree with its byte length (3 units mean 12 bytes), since that length
    // decides how much of the record is compared.
    if (uint64_t{key.units} * 4 != key.bytes.size()) return false;
    if (!InTable(reader, uint64_t{entry.nameOffset} + 4, key.bytes.size())) return false;
    return std::memcmp(record + 4, key.bytes.data(), key.bytes.size()) == 0;
}

// The first entry of the directory whose name matches and whose directory bit is as wanted.
std::optional<ArchiveEntry> FindInDirectory(const ArchiveReader& reader, uint32_t directory,
                                            const NameKey& key, bool wantDirectory) {
    uint32_t entryCount = 0;
    uint32_t firstEntryOffset = 0;
    // A directory record outside the block counts as one without a match.
    if (!DirectoryAt(reader, directory, entryCount, firstEntryOffset)) return std::nullopt;
    for (uint32_t i = 0; i < entryCount; ++i) {
        ArchiveEntry entry;
        // The entry count comes from the file, so the first record outside the block ends the
        // search, however large the count is.
        if (!EntryAt(reader, firstEntryOffset, i, entry)) return std::nullopt;
        const bool isDirectory = (entry.attributes & kDirectoryAttribute) != 0;
        // The directory bit is part of the match: a file cannot serve as a middle component, nor a
        // directory as the final name.
        if (isDirectory == wantDirectory && NameMatches(reader, entry, key)) return entry;
    }
    return std::nullopt;
}

// Resolves one component per round. For "A\B.TXT" the first key consumes 1 byte and stops at the
// separator, so A is sought as a directory; the path then advances by 2, and "B.TXT" runs to the
// terminator and is sought as a file.
std::optional<ArchiveEntry> WalkFrom(const ArchiveReader& reader, uint32_t directory,
                                     const char* path) {
    if (IsPathSeparator(path[0])) {  // a leading separator moves to the root
        directory = 0;
        ++path;
    }
    for (;;) {
        size_t consumed = 0;
        const NameKey key = MakeNameKey(path, reader.charsetRule, &consumed);
        if (path[consumed] == '\0') return FindInDirectory(reader, directory, key, false);
        const std::optional<ArchiveEntry> subdirectory =
            FindInDirectory(reader, directory, key, true);
        if (!subdirectory) return std::nullopt;
        // For a directory entry, dataOffset is not file data but the offset of its record in the
        // directory table, the form DirectoryAt expects.
        directory = subdirectory->dataOffset;
        path += consumed + 1;
    }
}

}  // namespace

bool DirectoryAt(const ArchiveReader& reader, uint32_t offset, uint32_t& entryCount,
                 uint32_t& firstEntryOffset) {
    // Summed in 64 bits, so a large offset from the file fails the range check instead of wrapping
    // to a low address.
    const uint64_t at = uint64_t{reader.directoryTableOffset} + offset;
    if (!InTable(reader, at, kDirectoryEntrySize)) return false;
    const uint8_t* record = reader.tableBlock.get() + at;
    entryCount = LoadLe32(record + 8);
    firstEntryOffset = LoadLe32(record + 12);
    return true;
}

bool EntryAt(const ArchiveReader& reader, uint32_t firstEntryOffset, uint32_t index,
             ArchiveEntry& entry) {
    const uint32_t width = FileEntrySize(reader.version);
    // Entries of a directory lie consecutively, with firstEntryOffset counted in bytes from the
    // file table. From version 2 on, index 3 starts 3 * 44 = 132 bytes further on.
    const uint64_t at =
        uint64_t{reader.fileTableOffset} + firstEntryOffset + uint64_t{index} * width;
    if (!InTable(reader, at, width)) return false;
    const uint8_t* record = reader.tableBlock.get() + at;
    entry.nameOffset = LoadLe32(record);
    entry.attributes = LoadLe32(record + 4);
    entry.dataOffset = LoadLe32(record + 32);
    entry.dataSize = LoadLe32(record + 36);
    // Older records are 40 bytes long and end before this field; reading it there would take bytes
    // beyond the record.
    entry.packedSize = reader.version >= 2 ? LoadLe32(record + 40) : kPlainEntry;
    return true;
}

// The display name follows the upper-case name in the same record. With nameOffset 100 and 2
// units, the upper-case name fills bytes 104 to 111 and the display name starts at 112.
std::string EntryDisplayName(const ArchiveReader& reader, const ArchiveEntry& entry) {
    if (!InTable(reader, entry.nameOffset, 4)) return {};
    const uint8_t* record = reader.tableBlock.get() + entry.nameOffset;
    const uint64_t upperSize = uint64_t{LoadLe16(record)} * 4;
    const uint64_t displayAt = uint64_t{entry.nameOffset} + 4 + upperSize;
    const auto* block = reinterpret_cast<const char*>(reader.tableBlock.get());
    if (InTable(reader, displayAt, 1)) {
        const size_t room = static_cast<size_t>(reader.tableSize - displayAt);
        const size_t length = strnlen(block + displayAt, room);
        // A length equal to the room means no terminator was found before the end of the block, so
        // that text is rejected, as an empty one is.
        if (length > 0 && length < room) return std::string(block + displayAt, length);
    }
    if (!InTable(reader, uint64_t{entry.nameOffset} + 4, upperSize)) return {};
    // The upper-case name ends at its first zero byte, or after upperSize bytes if it has none.
    return std::string(block + entry.nameOffset + 4,
                       strnlen(block + entry.nameOffset + 4, upperSize));
}

std::optional<ArchiveEntry> FindArchiveEntry(ArchiveReader& reader, const char* path) {
    const uint32_t noted = reader.currentDirectory;
    // A path without a leading separator is resolved from currentDirectory.
    const std::optional<ArchiveEntry> found = WalkFrom(reader, reader.currentDirectory, path);
    reader.currentDirectory = noted;
    return found;
}

// Uses an explicit stack instead of recursion, so deep nesting does not consume call stack. A
// directory's own files are visited before anything in its subdirectories.
void ForEachArchiveFile(const ArchiveReader& reader,
                        const std::function<void(const std::string&, const ArchiveEntry&)>& visit) {
    struct Pending {
        uint32_t directory;
        std::string prefix;
    };
    std::vector<Pending> pending{{0, ""}};
    // The root is marked from the start, so an entry pointing back to offset 0 is not listed
    // again.
    std::unordered_set<uint32_t> visited{0};
    while (!pending.empty()) {
        // Copied, because pop_back destroys the element while its prefix is still needed.
        const Pending current = pending.back();
        pending.pop_back();
        uint32_t entryCount = 0;
        uint32_t firstEntryOffset = 0;
        if (!DirectoryAt(reader, current.directory, entryCount, firstEntryOffset)) continue;
        std::vector<Pending> subdirectories;
        for (uint32_t i = 0; i < entryCount; ++i) {
            ArchiveEntry entry;
            // Only the rest of this directory is given up; subdirectories gathered so far are
            // still pushed below.
            if (!EntryAt(reader, firstEntryOffset, i, entry)) break;
            const std::string path = current.prefix + EntryDisplayName(reader, entry);
            if ((entry.attributes & kDirectoryAttribute) == 0) {
                visit(path, entry);
            } else if (visited.insert(entry.dataOffset).second) {
                // Directories are identified by record offset, not by name, so one reached through
                // two entries is listed only under the path met first.
                subdirectories.push_back({entry.dataOffset, path + "\\"});
            }
        }
        // Pushed in reverse so that subdirectories are listed in table order.
        pending.insert(pending.end(), subdirectories.rbegin(), subdirectories.rend());
    }
}
