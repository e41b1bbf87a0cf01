// Fuzz target: a working directory and a path (split at the first zero byte) through path
// normalisation and name keys; the result must be absolute, backslash-separated and free of
// empty, "." and ".." directory components.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "archive/name_key.h"
#include "archive/path_normalize.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('\0');
    if (split == std::string::npos) return 0;
    const std::string workingDirectory = "/" + input.substr(0, split);
    const std::string path = input.substr(split + 1);  // c_str() ends it at the next zero byte
    if (workingDirectory.find_first_of("\\.") != std::string::npos) return 0;  // kept clean: "/a/b"
    const std::string result = NormalizePathIn(workingDirectory, path.c_str());
    if (result.find('/') != std::string::npos) std::abort();
    if (!result.empty() && result[0] != '\\') std::abort();
    // Directory components (all but the file name) are never empty, "." or "..".
    const size_t last = result.rfind('\\');
    for (size_t start = 1; last != std::string::npos && start <= last;) {
        const size_t end = result.find('\\', start);
        if (end == std::string::npos || end > last) break;
        const std::string component = result.substr(start, end - start);
        if (component.empty() || component == "." || component == "..") std::abort();
        start = end + 1;
    }
    for (const CharsetRule rule : {ShiftJisRule, HighBitRule, Utf8Rule}) {
        size_t consumed = 0;
        const NameKey key = MakeNameKey(path.c_str(), rule, &consumed);
        if (key.bytes.size() % 4 != 0 || key.bytes.empty() || consumed > path.size()) std::abort();
    }
    return 0;
}
