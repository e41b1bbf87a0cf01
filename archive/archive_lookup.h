// Which archive, if any, covers a path: the one-entry cache, then the search from the shortest
// directory prefix of the absolute path to the longest.
#pragma once

#include <cstdint>
#include <string>

constexpr size_t kMaxArchivePath = 255;

struct ArchiveLookup {
    int32_t slot = -1;      // ArchiveTable slot, with its reference count raised; -1: none
    std::string entryPath;  // the path inside the archive, upper-case, relative to its root
};

ArchiveLookup FindArchiveForPath(const char* path);
// Empties the cache of the last archive found, as at program start.
void ForgetLastArchive();
