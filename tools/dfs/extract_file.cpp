// Extracted files go only where their names say, below the target: a symbolic link already in
// the target (to a directory elsewhere, or in place of a file) is never written through.
#include "tools/dfs/extract_file.h"

#include <fstream>

namespace {

namespace fs = std::filesystem;

// A step that exists must be what the name says, and never a link to it.
std::string CheckStep(const fs::path& step, bool directory) {
    std::error_code failure;
    const fs::file_status status = fs::symlink_status(step, failure);
    if (failure && failure != std::errc::no_such_file_or_directory) return failure.message();
    if (!fs::exists(status)) return {};
    if (fs::is_symlink(status)) return "a symbolic link is in the way, not written through";
    if (directory && !fs::is_directory(status))
        return "something other than a directory is in the way";
    if (!directory && !fs::is_regular_file(status))
        return "something other than a regular file is in the way";
    return {};
}

}  // namespace

std::string WriteExtractedFile(const fs::path& target, const fs::path& relative,
                               const std::vector<uint8_t>& bytes) {
    fs::path step = target;
    for (auto component = relative.begin(); component != relative.end(); ++component) {
        step /= *component;
        const bool last = std::next(component) == relative.end();
        std::string problem = CheckStep(step, !last);
        if (!problem.empty()) return problem;
        if (last) break;
        std::error_code failure;
        fs::create_directory(step, failure);
        if (failure) return failure.message();
    }
    std::ofstream out(step, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return out.flush() ? std::string() : "cannot be written";
}
