// Path normalisation: components ".", ".." and empty ones resolved, separators unified, the
// file name kept as given. Characters of several bytes are stepped over whole.
#include "archive/path_normalize.h"

#include "archive/charset_rule.h"
#include "base/platform_file.h"

namespace {

// Paths on this system are UTF-8.
constexpr CharsetRule kPathRule = Utf8Rule;

// The working directory with backslashes and without empty components (a doubled or trailing
// separator), so that every directory of a result is a real name.
std::string DirectoryWithBackslashes(const std::string& directory) {
    std::string result;
    size_t start = 0;
    while (start <= directory.size()) {
        size_t end = start;
        while (end < directory.size() && !IsPathSeparator(directory[end])) ++end;
        if (end > start) {
            result += '\\';
            result.append(directory, start, end - start);
        }
        start = end + 1;
    }
    return result;
}

// Removes the last component of the result back to its separator; at the root nothing goes.
// The scan runs forward over whole characters so that no inner byte is taken for a separator.
void DropLastComponent(std::string& result) {
    size_t lastSeparator = std::string::npos;
    for (size_t at = 0; at < result.size(); at += CharacterLength(result.c_str() + at, kPathRule)) {
        if (result[at] == '\\') lastSeparator = at;
    }
    if (lastSeparator != std::string::npos) result.erase(lastSeparator);
}

// A directory component "." or empty is skipped and ".." goes up; the file name is kept as given.
void AppendComponent(std::string& result, const std::string& component, bool isFileName) {
    if (!isFileName) {
        if (component.empty() || component == ".") return;
        if (component == "..") {
            DropLastComponent(result);
            return;
        }
    }
    result += '\\';
    result += component;
}

}  // namespace

bool EqualIgnoringCase(const char* a, const char* b, size_t length) {
    for (size_t i = 0; i < length; ++i) {
        if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
    }
    return true;
}

std::string NormalizePathIn(const std::string& workingDirectory, const char* path) {
    std::string result = DirectoryWithBackslashes(workingDirectory);
    if (path == nullptr || path[0] == '\0') return result.empty() ? "\\" : result;
    // A leading separator starts at the root; otherwise the path continues the working
    // directory.
    if (IsPathSeparator(path[0])) {
        result.clear();
        while (IsPathSeparator(*path)) ++path;
    }
    std::string component;
    while (*path != '\0') {
        if (IsPathSeparator(*path)) {
            AppendComponent(result, component, false);
            component.clear();
            ++path;
            continue;
        }
        const size_t length = CharacterLength(path, kPathRule);
        component.append(path, length);
        path += length;
    }
    AppendComponent(result, component, true);
    return result;
}

std::string NormalizePath(const char* path) {
    return NormalizePathIn(PlatformCurrentDirectory(), path);
}
