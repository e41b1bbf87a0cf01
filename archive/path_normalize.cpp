// Path normalisation: components ".", ".." and empty ones resolved, separators unified, the
// file name kept as given. Characters of several bytes are stepped over whole.
#include "archive/path_normalize.h"

#include "archive/charset_rule.h"
#include "archive/platform_file.h"

namespace {

// Paths on this system are UTF-8.
constexpr CharsetRule kPathRule = Utf8Rule;

std::string WithBackslashes(const std::string& path) {
    std::string result = path;
    for (char& c : result) {
        if (c == '/') c = '\\';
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

void AppendComponent(std::string& result, const std::string& component, bool isFileName) {
    if (isFileName) {
        result += '\\';
        result += component;
    } else if (component.empty() || component == ".") {
        return;
    } else if (component == "..") {
        DropLastComponent(result);
    } else {
        result += '\\';
        result += component;
    }
}

}  // namespace

bool EqualIgnoringCase(const char* a, const char* b, size_t length) {
    for (size_t i = 0; i < length; ++i) {
        if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
    }
    return true;
}

std::string NormalizePathIn(const std::string& workingDirectory, const char* path) {
    std::string result = WithBackslashes(workingDirectory);
    if (path == nullptr || path[0] == '\0') return result;
    // A leading separator starts at the root; otherwise the path continues the working
    // directory, without its trailing separator.
    if (IsPathSeparator(path[0])) {
        result.clear();
        while (IsPathSeparator(*path)) ++path;
    } else if (!result.empty() && result.back() == '\\') {
        result.pop_back();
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
