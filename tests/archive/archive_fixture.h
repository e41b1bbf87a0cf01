// Archive fixtures made by the archive tool's writer, written into a scratch directory.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "archive/archive_key.h"
#include "archive/archive_lookup.h"
#include "archive/file_layer.h"
#include "archive/little_endian.h"
#include "tools/dfs/archive_writer.h"

inline void SaveBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

inline ArchiveWriteOptions OptionsWithKey(const char* keyString, uint16_t version = 4,
                                          Packing packing = Packing::AlwaysPacked) {
    ArchiveWriteOptions options;
    options.key = DeriveArchiveKey(keyString);
    options.version = version;
    options.packing = packing;
    return options;
}

// Rewrites a 16-bit header field of a scrambled archive (the field must not cross a key group).
inline void PatchHeader16(std::vector<uint8_t>& archive, size_t offset, uint16_t value,
                          const ArchiveKey& key) {
    UnscrambleBytes(archive.data(), 24, 0, key);
    StoreLe16(archive.data() + offset, value);
    UnscrambleBytes(archive.data(), 24, 0, key);
}

// The game's archive settings, no archive open and an empty lookup cache: how a stream test
// starts and ends.
inline void StartWithNoArchiveOpen() {
    UseArchiveExtension("dfs");
    UseArchiveKeyString("toque");
    ForgetLastArchive();
    ReleaseIdleArchives();
}
