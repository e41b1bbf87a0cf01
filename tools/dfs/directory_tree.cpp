// Reading a directory tree for pack: regular files and directories, and symbolic links only
// where they lead to a regular file inside the tree, so that no link takes pack out of the tree
// or round a loop.
#include "tools/dfs/directory_tree.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "tools/dfs/printable_name.h"

namespace {

namespace fs = std::filesystem;

// State shared by the whole recursion. Either pointer may be null: Skip or SayWhy then drops its
// text and the walk goes on in the same way.
struct Walk {
    fs::path root;  // canonical
    std::string* error;
    std::vector<std::string>* skipped;
};

bool ReadWholeFile(const fs::path& path, std::vector<uint8_t>& bytes) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}

// A skip leaves the walk going, whereas after SayWhy the walk is given up.
void Skip(Walk& walk, const fs::path& path, const char* why) {
    if (walk.skipped)
        walk.skipped->push_back(PrintableName(path.string()) + ": " + why + ", skipped");
}

void SayWhy(Walk& walk, const fs::path& path, const std::string& why) {
    if (walk.error) *walk.error = PrintableName(path.string()) + ": " + why;
}

// Compares whole path components, so both paths must be canonical. With root /data/tree, the
// target /data/tree2/x first differs at tree against tree2, before the root is used up, and so
// lies outside; a plain text prefix test would let it in.
bool Inside(const fs::path& root, const fs::path& target) {
    auto [rootEnd, targetAt] =
        std::mismatch(root.begin(), root.end(), target.begin(), target.end());
    return rootEnd == root.end();
}

// Where a symbolic link leads: a regular file inside the tree is packed, anything else skipped.
// False only when a file to pack cannot be read.
bool AddLinkedFile(Walk& walk, const fs::directory_entry& entry, ArchiveNode& node) {
    std::error_code failure;
    const fs::path target = fs::canonical(entry.path(), failure);
    if (failure) {
        Skip(walk, entry.path(), "symbolic link that leads nowhere or round a loop");
        return true;
    }
    // If this query fails, the status is neither a directory nor a regular file, so the link is
    // skipped.
    const fs::file_status status = fs::status(target, failure);
    if (fs::is_directory(status)) {
        Skip(walk, entry.path(), "symbolic link to a directory, not followed");
    } else if (!fs::is_regular_file(status)) {
        Skip(walk, entry.path(), "symbolic link to something other than a regular file");
    } else if (!Inside(walk.root, target)) {
        Skip(walk, entry.path(), "symbolic link out of the tree");
    } else {
        // The node takes the link's own name but the target's bytes, so a file reached both
        // directly and through a link is stored twice.
        ArchiveNode file{entry.path().filename().string(), false, {}, {}};
        if (!ReadWholeFile(target, file.data)) {
            SayWhy(walk, entry.path(), "cannot be read");
            return false;
        }
        node.children.push_back(std::move(file));
    }
    return true;
}

std::optional<ArchiveNode> ReadTree(const fs::path& directory, Walk& walk) {
    std::error_code failure;
    std::vector<fs::directory_entry> entries;
    // An error part way through ends the loop and is reported below, so a half-read directory
    // never passes for a complete one.
    for (fs::directory_iterator it(directory, failure), end; !failure && it != end;
         it.increment(failure)) {
        entries.push_back(*it);
    }
    if (failure) {
        SayWhy(walk, directory, failure.message());
        return std::nullopt;
    }
    // The file system lists entries in no fixed order; sorting gives the children, and so the
    // archive's table, a repeatable one.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return a.path().filename() < b.path().filename();
    });
    ArchiveNode node{directory.filename().string(), true, {}, {}};
    for (const auto& entry : entries) {
        // Asks about the entry itself. Following links here would let a link to a parent directory
        // recurse without end.
        const fs::file_status status = entry.symlink_status(failure);
        if (failure) {
            SayWhy(walk, entry.path(), failure.message());
            return std::nullopt;
        }
        if (fs::is_symlink(status)) {
            if (!AddLinkedFile(walk, entry, node)) return std::nullopt;
        } else if (fs::is_directory(status)) {
            std::optional<ArchiveNode> child = ReadTree(entry.path(), walk);
            if (!child) return std::nullopt;
            node.children.push_back(std::move(*child));
        } else if (fs::is_regular_file(status)) {
            ArchiveNode file{entry.path().filename().string(), false, {}, {}};
            if (!ReadWholeFile(entry.path(), file.data)) {
                SayWhy(walk, entry.path(), "cannot be read");
                return std::nullopt;
            }
            node.children.push_back(std::move(file));
        } else {
            Skip(walk, entry.path(), "not a regular file or directory");
        }
    }
    return node;
}

}  // namespace

std::optional<ArchiveNode> ReadDirectoryTree(const fs::path& directory, std::string* error,
                                             std::vector<std::string>* skipped) {
    std::error_code failure;
    Walk walk{fs::canonical(directory, failure), error, skipped};
    // This check must come before the walk: canonical gives an empty path on failure, and Inside
    // accepts every target under an empty root.
    if (failure) {
        SayWhy(walk, directory, failure.message());
        return std::nullopt;
    }
    // Walks the path as the caller spelled it, so messages show that spelling; the canonical root
    // serves only Inside.
    return ReadTree(directory, walk);
}
