// Writing archives in the game's format: a tree of files and directories, laid out as header,
// data area and table block, the whole file scrambled with one key.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "archive/archive_key.h"

struct ArchiveNode {
    std::string name;  // one component, in the letter case to keep
    bool isDirectory = false;
    std::vector<uint8_t> data;          // a file's bytes
    std::vector<ArchiveNode> children;  // a directory's entries, in table order
};

enum class Packing {
    Plain,              // every file stored as it is
    PackedWhenSmaller,  // packed where that saves bytes
    AlwaysPacked,       // packed even when it does not (fixtures of the decoder)
};

struct ArchiveWriteOptions {
    ArchiveKey key = DeriveArchiveKey(nullptr);
    uint16_t version = 4;  // 0 to 4; packing needs 2 or more
    Packing packing = Packing::PackedWhenSmaller;
    uint32_t codePage = 65001;  // written by version 4 only
};

// The archive file's bytes for a root directory node.
std::vector<uint8_t> WriteArchive(const ArchiveNode& root, const ArchiveWriteOptions& options);

// Convenience for fixtures: a file node and a directory node.
ArchiveNode FileNode(std::string name, std::vector<uint8_t> data);
ArchiveNode DirectoryNode(std::string name, std::vector<ArchiveNode> children);
