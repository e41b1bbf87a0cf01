// Reading a directory tree of the file system into the archive writer's tree, for pack.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/dfs/archive_writer.h"

// The tree under a directory, names sorted; nullopt when it cannot be read (the reason in
// *error). Symbolic links to directories are never followed; a symbolic link to a regular
// file is packed as that file when the file lies inside the tree, and skipped otherwise; pipes,
// devices and sockets are skipped. Each skipped name gets a line in *skipped.
std::optional<ArchiveNode> ReadDirectoryTree(const std::filesystem::path& directory,
                                             std::string* error,
                                             std::vector<std::string>* skipped = nullptr);
